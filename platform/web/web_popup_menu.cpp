// The popup menu in the page: an element with role="menu" (page_menu.js); the choice comes
// back as an event aimed at the menu's handle.
#include <algorithm>
#include <limits>
#include <string>

#include "platform/web/page_boundary.h"
#include "platform/web/web_application.h"
#include "platform/web/web_control.h"
#include "platform/web/web_form.h"
#include "platform/window/action.h"
#include "platform/window/form.h"
#include "platform/window/popup_menu.h"

namespace platform::web {

namespace {

// Clamps before narrowing to int, so a point at 2^30 in a wide box reaches the page as 16777216.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24));
}

class WebPopupMenu : public PopupMenuPeer, private PageTarget {
 public:
  // Names count up across all menus, the first being "PopupMenu1"; the handle is registered as a
  // target before any popup can send a choice.
  WebPopupMenu(WebApplication& application, TPopupMenu& menu)
      : application_(application),
        menu_(menu),
        handle_(quildra_menu_create(("PopupMenu" + std::to_string(++made_)).c_str())) {
    application_.AddTarget(handle_, *this);
  }
  // Unregisters the handle first, then destroys the page's menu.
  ~WebPopupMenu() override {
    application_.RemoveTarget(handle_);
    quildra_menu_destroy(handle_);
  }
  WebPopupMenu(const WebPopupMenu&) = delete;
  WebPopupMenu& operator=(const WebPopupMenu&) = delete;

  // One line per action, fields split by tabs: caption, shortcut, 1 or 0 for enabled, and a
  // checked flag only for a switch; an enabled, checked "Copy" with "Ctrl+C" gives
  // "Copy\tCtrl+C\t1\t1\n". Items are read at each popup, so the latest states show.
  void Popup(const TControl& control, TPoint at) override {
    std::string items;
    for (const auto& action : menu_.Items()) {
      items.append(action->Caption()).append("\t").append(action->ShortCut());
      items.append(action->Enabled() ? "\t1" : "\t0");
      if (action->AllowChecked()) items.append(action->Checked() ? "\t1" : "\t0");
      items.append("\n");
    }
    // The reference dynamic_cast throws std::bad_cast if the owner form's peer is not a WebForm.
    const auto& form = dynamic_cast<const WebForm&>(control.Owner().Peer());
    quildra_menu_popup(handle_, form.Handle(), ElementOf(control), ToInt(at.X), ToInt(at.Y), items.c_str());
  }

 private:
  void ItemChosen(int index) override {
    // A negative index chooses nothing; otherwise it is the item's place in Items(), as sent.
    if (index >= 0) menu_.Choose(static_cast<std::size_t>(index));
  }

  static inline int made_ = 0;
  WebApplication& application_;
  TPopupMenu& menu_;
  int handle_;
};

}  // namespace

}  // namespace platform::web

namespace platform {

std::unique_ptr<PopupMenuPeer> MakePopupMenuPeer(ApplicationPeer& application, TPopupMenu& menu) {
  return std::make_unique<web::WebPopupMenu>(web::WebApplicationOf(application), menu);
}

}  // namespace platform
