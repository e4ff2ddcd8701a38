/*
 * Runs a context menu of actions that it owns. Popup lets OnPopup set the actions' states, then
 * hands the peer a point converted to the window's view. The home reports a choice through Choose,
 * and RunShortCut runs the first item whose shortcut text equals the keys.
 */
#include "platform/window/popup_menu.h"

#include <algorithm>

#include "platform/window/action.h"
#include "platform/window/application.h"
#include "platform/window/control.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

// How far inside the part in view the keyboard's menu opens.
constexpr std::int64_t kKeyboardInset = 8;

}  // namespace

TPopupMenu::TPopupMenu(TForm& owner) : peer_(MakePopupMenuPeer(owner.Owner().Peer(), *this)) {}

TPopupMenu::~TPopupMenu() = default;

TAction& TPopupMenu::Add(std::string caption, std::string shortCut) {
  // Each action lives on the heap, so the returned reference stays valid as more items are added.
  return *items_.emplace_back(std::make_unique<TAction>(std::move(caption), std::move(shortCut)));
}

TPoint TPopupMenu::KeyboardPoint(const TControl& control) {
  const TRect visible = control.VisiblePart();
  // With nothing in view, the menu opens at the control's origin.
  if (visible.IsEmpty()) return {0, 0};
  // Each inset is capped one pixel inside the far edge: a part in view from Left 0 to Right 5
  // gives X = min(8, 4) = 4.
  return {std::min(visible.Left + kKeyboardInset, visible.Right - 1),
          std::min(visible.Top + kKeyboardInset, visible.Bottom - 1)};
}

void TPopupMenu::Popup(const TControl& control, std::optional<TPoint> at) {
  // An empty menu neither opens nor calls OnPopup.
  if (items_.empty()) return;
  if (OnPopup) OnPopup(this);
  const TPoint point = at ? *at : KeyboardPoint(control);
  // Converting the zero-size rectangle at the point gives the point's place in the window's view.
  const TRect inView = control.ToView({point.X, point.Y, point.X, point.Y});
  peer_->Popup(control, {inView.Left, inView.Top});
}

void TPopupMenu::Choose(std::size_t index) {
  // An index past the items is ignored.
  if (index < items_.size()) items_[index]->Execute();
}

bool TPopupMenu::RunShortCut(const std::string& keys) {
  // Empty keys would equal the empty shortcut of items added without one, so they match nothing.
  if (keys.empty()) return false;
  for (const auto& action : items_) {
    if (action->ShortCut() != keys) continue;
    // OnPopup runs first so the action's enabled state is current, as when the menu opens.
    if (OnPopup) Application->Dispatch([this] { OnPopup(this); });
    action->Execute();
    return true;
  }
  return false;
}

}  // namespace platform
