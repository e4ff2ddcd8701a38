#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform::qt {

class Announcer;
class QtClientArea;

// A window on the Qt desktop: a top-level widget over its client area, which scrolls.
class QtForm : public QWidget, public FormPeer {
 public:
  explicit QtForm(TForm& form);
  ~QtForm() override;

  void CaptionChanged() override;
  void BoundsChanged() override;
  void AppearanceChanged() override;
  void IconChanged() override;
  void ControlAdded(TControl& control) override;
  void ScrollChanged() override;
  void TabOrderChanged(const std::vector<TControl*>& order) override;
  void Show() override;
  void Close() override;
  bool Visible() const override;

  // The parent of the controls' widgets: the view of the client area.
  QWidget& ClientArea() const;
  QAbstractScrollArea& ScrollArea() const;
  // Has assistive technologies say `message` at once, as a status message of the window.
  void Announce(const std::string& message);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitOuterSizeToFrame();
  void InvalidatePaintBoxes();

  TForm& form_;
  QtClientArea* client_;
  Announcer* announcer_;
  QWidget* firstWindowedControl_ = nullptr;
  QWidget* firstTabStop_ = nullptr;
  bool watchingWindow_ = false;
  bool fittedToFrame_ = false;
};

// The Qt window of a form, and the widget of a control (every peer of this home is a widget).
QtForm& QtFormOf(const TForm& form);
QWidget& WidgetOf(const TControl& control);

}  // namespace platform::qt
