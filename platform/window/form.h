#pragma once

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/view/color.h"
#include "platform/window/font.h"
#include "platform/window/notify_event.h"

class QScrollArea;

namespace platform {

// A top-level window. Its controls live in a client area that scrolls: when they reach
// beyond the visible part, scroll bars appear whose range reaches the right-most and the
// lowest control edge. Controls drawn by the window itself (labels, paint boxes) lie in
// creation order under the edit fields and buttons.
class TForm : public QWidget, public TObject {
 public:
  TForm();
  ~TForm() override;

  std::string Caption() const { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

  // Place and outer size: frame and caption bar included where a window manager draws them.
  void SetBounds(int left, int top, int width, int height);
  int OuterWidth() const { return outerWidth_; }
  int OuterHeight() const { return outerHeight_; }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  // The window's and the application's icon, as XPM image data.
  void SetIcon(const char* const* xpm);

  // Runs once the window and all its controls are built, before it is shown.
  TNotifyEvent OnCreate;
  void DoCreate();

  // Creates a control named `name` with the window's font and colour.
  template <class Control>
  Control* CreateControl(const std::string& name) {
    auto* control = new Control(client_);  // owned by the client area
    control->SetName(name);
    control->SetFont(font_);
    control->SetColor(color_);
    Adopt(control, Control::kDrawnByWindow);
    return control;
  }
  // Keyboard order of the controls that take the focus, from index 0.
  void SetTabOrder(QWidget* control, int index);

  QWidget* ClientArea() const { return client_; }
  QScrollArea* ScrollArea() const { return scroll_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Adopt(QWidget* control, bool drawnByWindow);
  void UpdateClientExtent();
  void ChainTabOrder();
  void FitOuterSizeToFrame();

  QScrollArea* scroll_;
  QWidget* client_;
  QWidget* firstWindowedControl_ = nullptr;
  std::vector<std::pair<int, QWidget*>> tabStops_;
  TColor color_ = clBtnFace;
  TFont font_;
  int outerWidth_ = 0;
  int outerHeight_ = 0;
  bool watchingWindow_ = false;
  bool fittedToFrame_ = false;
};

}  // namespace platform
