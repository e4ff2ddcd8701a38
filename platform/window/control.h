#pragma once

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/view/color.h"
#include "platform/window/font.h"
#include "platform/window/notify_event.h"

namespace platform {

inline QColor ToQColor(TColor c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The largest width or height the toolkit gives a widget.
inline constexpr int kMaxControlExtent = QWIDGETSIZE_MAX;

// Clamps a requested extent to what a widget placed at `origin` can really have, so that
// the whole control stays within the reach of its window's scroll range.
inline int ClampExtent(std::int64_t requested, int origin) {
  const std::int64_t limit = kMaxControlExtent - std::max(0, origin);
  return static_cast<int>(std::clamp<std::int64_t>(requested, 0, limit));
}

// What every control of a window has: a name, a place and size in its window's client area,
// a font and a colour. `Widget` is the toolkit widget the control is made of.
template <class Widget>
class TControl : public Widget, public TObject {
 public:
  explicit TControl(QWidget* parent) : Widget(parent) {}

  std::string Name() const { return this->objectName().toStdString(); }
  void SetName(const std::string& name) { this->setObjectName(QString::fromStdString(name)); }

  int Left() const { return this->x(); }
  int Top() const { return this->y(); }
  int Width() const { return this->width(); }
  int Height() const { return this->height(); }

  void SetBounds(int left, int top, std::int64_t width, std::int64_t height) {
    this->setGeometry(left, top, ClampExtent(width, left), ClampExtent(height, top));
  }
  void SetWidth(std::int64_t width) { this->resize(ClampExtent(width, Left()), Height()); }
  void SetHeight(std::int64_t height) { this->resize(Width(), ClampExtent(height, Top())); }

  const TFont& Font() const { return font_; }
  virtual void SetFont(const TFont& font) {
    font_ = font;
    this->setFont(ToQFont(font));
    QPalette p = this->palette();
    p.setColor(QPalette::WindowText, ToQColor(font.Color));
    p.setColor(QPalette::Text, ToQColor(font.Color));
    p.setColor(QPalette::ButtonText, ToQColor(font.Color));
    this->setPalette(p);
  }

  TColor Color() const { return color_; }
  virtual void SetColor(TColor color) {
    color_ = color;
    QPalette p = this->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    p.setColor(QPalette::Base, ToQColor(color));
    this->setPalette(p);
  }

  // Repaints the control at once.
  virtual void Refresh() { this->repaint(); }

 private:
  TFont font_;
  TColor color_ = clBtnFace;
};

}  // namespace platform
