#pragma once

#include <QString>
#include <QWidget>

namespace platform::qt {

// A window's spoken status messages: an object without a picture whose accessible role is a
// notification. A notification that shows is what screen readers say at once (Orca speaks it
// on the accessibility bus's "object:state-changed:showing"), as a browser says a page's
// status region; a description that changes on an object without the focus is not spoken.
// The object keeps the last message, as the page's region does.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window);

  // Says `message` now: the notification, holding it, shows again.
  void Announce(const QString& message);
};

}  // namespace platform::qt
