#include "platform/web/web_control.h"
#include "platform/web/web_application.h"
#include "platform/window/edit.h"

namespace platform {

namespace web {

namespace {

// An edit field. What the user types comes back to the control at once; the program's texts are
// written when the next frame comes, and only if the field does not show them already. The
// page's script selects the whole text when Tab brings the focus (page_window.js).
class WebEdit : public WebControl<EditPeer> {
 public:
  WebEdit(WebApplication& application, TEdit& edit)
      : WebControl(application, edit, ElementKind::kEdit), edit_(edit) {}

  void TextChanged() override { Schedule(kText); }

 protected:
  void ShowOwn(unsigned) override { quildra_window_set_text(Element(), edit_.Text().c_str()); }
  void TextTyped(std::string text) override { edit_.TextEditedByUser(std::move(text)); }

 private:
  TEdit& edit_;
};

}  // namespace

std::unique_ptr<EditPeer> WebApplication::CreateEditPeer(TEdit& edit) {
  return std::make_unique<WebEdit>(*this, edit);
}

}  // namespace web

}  // namespace platform
