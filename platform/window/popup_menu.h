#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/window/action.h"
#include "platform/window/notify_event.h"

namespace platform {

class ApplicationPeer;
class PopupMenuPeer;
class TControl;
class TForm;

// A menu of actions that opens at a point of a control: a right click, a long press on a touch
// screen, or Shift+F10 and the menu key while the control has the keyboard focus. Its items are
// the window's actions, shown with their captions, shortcuts and states as they are when it
// opens; choosing one runs it. The window owns the menu, and the menu its actions.
class TPopupMenu : public TObject {
 public:
  explicit TPopupMenu(TForm& owner);
  ~TPopupMenu() override;
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  // A new item, last: an action the menu makes once, keeps and shows at every opening; the
  // window gives it its handler (OnExecute).
  TAction& Add(std::string caption, std::string shortCut = {});
  // Runs just before the menu opens: the window sets its actions' states there.
  TNotifyEvent OnPopup;
  const std::vector<std::unique_ptr<TAction>>& Items() const { return items_; }

  // Opens the menu at `at`, a point of `control` in the control's own pixels; without a point
  // (the keyboard asked), near the top-left corner of the part of the control in view.
  void Popup(const TControl& control, std::optional<TPoint> at = std::nullopt);
  // Called by the home: the user chose item `index` (an enabled one); it runs once the menu is
  // closed.
  void Choose(std::size_t index);
  // Keys pressed while the control that opens the menu has the focus ("Ctrl+C"): the item whose
  // shortcut they are runs, its state set by OnPopup as when the menu opens. True when an item
  // has that shortcut, enabled or not: the keys were the menu's.
  bool RunShortCut(const std::string& keys);

  // Where the keyboard opens the menu, in the control's pixels: a little inside the top-left
  // corner of its part in view, so that the menu covers neither the control's edge nor its
  // first pixels.
  static TPoint KeyboardPoint(const TControl& control);

  PopupMenuPeer& Peer() const { return *peer_; }

 private:
  std::vector<std::unique_ptr<TAction>> items_;
  std::unique_ptr<PopupMenuPeer> peer_;
};

// What a home shows a popup menu with, made by the home (its file of the menu defines
// MakePopupMenuPeer). Popup opens it with its items as they are now (TPopupMenu::Items:
// captions, shortcuts, states) with its top-left corner at `at` in the view of the control's
// window; a choice comes back through TPopupMenu::Choose, once the menu is closed.
class PopupMenuPeer {
 public:
  virtual ~PopupMenuPeer() = default;
  virtual void Popup(const TControl& control, TPoint at) = 0;
};
std::unique_ptr<PopupMenuPeer> MakePopupMenuPeer(ApplicationPeer& application, TPopupMenu& menu);

}  // namespace platform
