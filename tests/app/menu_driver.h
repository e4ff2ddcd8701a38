#pragma once

// Driving the desktop's menus and dialogs from a test: they run loops of their own, from which
// the test acts as the user would.
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <string>

// Calls `act` on the widget `find` gives, once it is on the screen.
class WhenShown {
 public:
  WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [this, find, act] {
      QWidget* widget = find();
      if (!widget || !widget->isVisible()) return;
      timer_.stop();
      act(*widget);
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

inline QWidget* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
inline QWidget* OpenDialog() {
  return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

// Opens `chart`'s menu with Shift+F10, goes down to item `item` (1 for the first) with the arrow
// key and chooses it with Enter, then answers the file dialog with `answer` (empty: cancel).
// Returns the name the dialog suggested.
inline std::string ChooseAndSaveAs(QWidget& chart, int item, const QString& answer) {
  std::string suggested;
  WhenShown dialog(OpenDialog, [&](QWidget& widget) {
    auto& files = static_cast<QFileDialog&>(widget);
    suggested = files.selectedFiles().value(0).toStdString();
    if (answer.isEmpty()) {
      files.reject();
    } else {
      files.selectFile(answer);
      QMetaObject::invokeMethod(&files, "accept");
    }
  });
  WhenShown menu(OpenMenu, [item](QWidget& widget) {
    for (int i = 0; i < item; ++i) QTest::keyClick(&widget, Qt::Key_Down);
    QTest::keyClick(&widget, Qt::Key_Return);
  });
  chart.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&chart, Qt::Key_F10, Qt::ShiftModifier);
  return suggested;
}
