#include "platform/web/web_control.h"
#include "platform/web/web_application.h"
#include "platform/window/label.h"

namespace platform {

namespace web {

namespace {

// A label: its rectangle filled with its colour, then its caption, which the mouse goes through.
class WebLabel : public WebControl<LabelPeer> {
 public:
  WebLabel(WebApplication& application, TLabel& label)
      : WebControl(application, label, ElementKind::kLabel), label_(label) {}

  void CaptionChanged() override { quildra_window_set_text(Element(), label_.Caption().c_str()); }

 private:
  TLabel& label_;
};

}  // namespace

}  // namespace web

std::unique_ptr<LabelPeer> MakeLabelPeer(ApplicationPeer& application, TLabel& label) {
  return std::make_unique<web::WebLabel>(web::WebApplicationOf(application), label);
}

}  // namespace platform
