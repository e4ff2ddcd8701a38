/*
 * Gives Announcer widgets a notification role and makes each message reach assistive technologies.
 * A factory installed with Qt's accessibility wraps each Announcer in that interface. Announce
 * sets the message as the accessible name, then raises an ObjectShow event.
 */
#include "platform/qt/qt_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform::qt {

namespace {

// What assistive technologies see of an announcer: a notification named by its message.
class AccessibleAnnouncer : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncer(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
  auto* announcer = dynamic_cast<Announcer*>(object);
  return announcer ? new AccessibleAnnouncer(announcer) : nullptr;  // owned by Qt's accessibility
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
  // The static's initializer runs only once, so the factory is installed a single time however
  // many announcers are made.
  static const bool installed = (QAccessible::installFactory(AnnouncerFactory), true);
  (void)installed;
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  show();
}

void Announcer::Announce(const QString& message) {
  setAccessibleName(message);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace platform::qt
