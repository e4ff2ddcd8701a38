#include "platform/web/web_control.h"
#include "platform/window/button.h"

namespace platform {

namespace web {

namespace {

// A push button: the page clicks it for the mouse, the space bar and Enter alike.
class WebButton : public WebControl<ButtonPeer> {
 public:
  explicit WebButton(TButton& button) : WebControl(button, ElementKind::kButton), button_(button) {}

  void CaptionChanged() override { quildra_window_set_text(Element(), button_.Caption().c_str()); }

 protected:
  void Clicked() override { button_.Click(); }

 private:
  TButton& button_;
};

}  // namespace

}  // namespace web

std::unique_ptr<ButtonPeer> CreateButtonPeer(TButton& button) {
  return std::make_unique<web::WebButton>(button);
}

}  // namespace platform
