#include <algorithm>
#include <string>
#include <utility>

#include "platform/web/web_control.h"
#include "platform/web/web_application.h"
#include "platform/window/edit.h"

namespace platform {

namespace web {

namespace {

// An edit field. What the user types comes back to the control at once; the program's texts are
// written when the next frame comes, and only if the field does not show them already, from
// their start, in the font that fits them (TEdit::ShownText); a text cut off shows whole on
// hover. The page's script selects the whole text when Tab brings the focus (page_window.js).
class WebEdit : public WebControl<EditPeer> {
 public:
  WebEdit(WebApplication& application, TEdit& edit)
      : WebControl(application, edit, ElementKind::kEdit), edit_(edit) {}

  void TextChanged() override {
    // What the user types is on the page already, and maybe more typed since: only the
    // program's own texts are written to the element.
    if (!typing_) programText_ = true;
    Schedule(kText);
  }

  void AppearanceChanged() override {
    WebControl::AppearanceChanged();
    shownFont_.clear();
    Schedule(kText);
  }

  // The element's content box, less a pixel for the caret, which the page keeps in view.
  int TextRoom(const TFont&) const override {
    if (insets_ < 0) insets_ = quildra_window_horizontal_insets(Element());
    return static_cast<int>(edit_.Width()) - std::max(insets_, 0) - 1;
  }

 protected:
  void ShowOwn(unsigned) override {
    const FieldText shown = edit_.ShownText();
    std::string font = CssFont(shown.font);
    const bool fontChanged = font != shownFont_;
    quildra_window_show_field(Element(), programText_ ? shown.text.c_str() : nullptr, fontChanged ? font.c_str() : "",
                              shown.whole ? 1 : 0);
    programText_ = false;
    if (fontChanged) shownFont_ = std::move(font);
  }
  void TextTyped(std::string text) override {
    typing_ = true;
    edit_.TextEditedByUser(std::move(text));
    typing_ = false;
  }

 private:
  TEdit& edit_;
  // The CSS font the element shows its text in; empty until shown.
  std::string shownFont_;
  // Whether the user's typing is being passed to the field, and whether the program has set a
  // text the element does not show yet.
  bool typing_ = false;
  bool programText_ = false;
    // The width of the element's border and padding, left and right; read once it is in the page.
  mutable int insets_ = -1;
};

}  // namespace

}  // namespace web

std::unique_ptr<EditPeer> MakeEditPeer(ApplicationPeer& application, TEdit& edit) {
  return std::make_unique<web::WebEdit>(web::WebApplicationOf(application), edit);
}

}  // namespace platform
