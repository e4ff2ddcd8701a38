#include "platform/web/web_control.h"
#include "platform/web/web_application.h"
#include "platform/window/button.h"

namespace platform {

namespace web {

namespace {

// A push button: the page clicks it for the mouse, the space bar and Enter alike.
class WebButton : public WebControl<ButtonPeer> {
 public:
  WebButton(WebApplication& application, TButton& button)
      : WebControl(application, button, ElementKind::kButton), button_(button) {}

  void CaptionChanged() override { quildra_window_set_text(Element(), button_.Caption().c_str()); }
  void DownChanged() override {
    quildra_window_set_pressed(Element(), button_.AllowDown() ? (button_.Down() ? 1 : 0) : -1);
  }

 protected:
  void Clicked() override { button_.Click(); }

 private:
  TButton& button_;
};

}  // namespace

}  // namespace web

std::unique_ptr<ButtonPeer> MakeButtonPeer(ApplicationPeer& application, TButton& button) {
  return std::make_unique<web::WebButton>(web::WebApplicationOf(application), button);
}

}  // namespace platform
