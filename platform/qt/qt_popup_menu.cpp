// The popup menu on the Qt desktop: a QMenu made afresh from the actions each time it opens.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <limits>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_form.h"
#include "platform/window/action.h"
#include "platform/window/control.h"
#include "platform/window/popup_menu.h"

namespace platform::qt {

namespace {

int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
}

class QtPopupMenu : public PopupMenuPeer {
 public:
  explicit QtPopupMenu(TPopupMenu& menu) : menu_(menu) {}

  // The menu is modal while it is open; the chosen action runs once it has closed.
  void Popup(const TControl& control, TPoint at) override {
    QWidget& client = QtFormOf(control.Owner()).ClientArea();
    QMenu menu(&client);
    menu.setObjectName("PopupMenu");
    const auto& items = menu_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      QAction* item = menu.addAction(QString::fromStdString(items[i]->Caption()));
      item->setShortcut(QKeySequence(QString::fromStdString(items[i]->ShortCut())));
      item->setEnabled(items[i]->Enabled());
      item->setCheckable(items[i]->AllowChecked());
      item->setChecked(items[i]->Checked());
      item->setData(static_cast<qulonglong>(i));
    }
    const QAction* chosen = menu.exec(client.mapToGlobal(QPoint(ToInt(at.X), ToInt(at.Y))));
    if (chosen) menu_.Choose(static_cast<std::size_t>(chosen->data().toULongLong()));
  }

 private:
  TPopupMenu& menu_;
};

}  // namespace

}  // namespace platform::qt

namespace platform {

std::unique_ptr<PopupMenuPeer> MakePopupMenuPeer(ApplicationPeer&, TPopupMenu& menu) {
  return std::make_unique<qt::QtPopupMenu>(menu);
}

}  // namespace platform
