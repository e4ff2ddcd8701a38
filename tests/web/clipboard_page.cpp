// A page to try the clipboard of the page's home in Chromium (clipboard_test.py): "Texte" puts a
// text on the clipboard, "Image" a picture of two pixels, opaque red and half-transparent blue.
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"

namespace {

class ClipboardForm : public platform::TForm {
 public:
  ClipboardForm() {
    SetCaption("Presse-papiers");
    SetBounds(0, 0, 300, 120);
    auto* text = CreateControl<platform::TButton>("Texte");
    text->SetBounds(10, 10, 100, 30);
    text->SetCaption("Texte");
    text->OnClick = [](platform::TObject*) { platform::Application->CopyText("Après 100 lancers : 20 pièces sur 20"); };
    auto* image = CreateControl<platform::TButton>("Image");
    image->SetBounds(120, 10, 100, 30);
    image->SetCaption("Image");
    image->OnClick = [](platform::TObject*) {
      platform::Application->CopyImage({2, 1, 1.0, {255, 0, 0, 255, 0, 0, 255, 128}});
    };
  }
};

ClipboardForm* Form = nullptr;

}  // namespace

int main(int argc, char* argv[]) {
  platform::TApplication application(argc, argv);
  application.Initialize();
  application.CreateForm(Form);
  application.Run();
  return 0;
}
