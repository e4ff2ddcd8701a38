#pragma once

#include <string>

#include "platform/view/text_field.h"
#include "platform/window/control.h"
#include "platform/window/held_value.h"

namespace platform {

// A caption drawn by the window itself: opaque (its rectangle is filled with its colour) and
// sized to its caption whenever the caption or the font changes. A label without a caption
// is as wide as one blank. Setting the width afterwards keeps the width set.
class TLabel : public TControl<QWidget>, public TSizable {
 public:
  static constexpr bool kDrawnByWindow = true;

  explicit TLabel(QWidget* parent);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetFont(const TFont& font) override;

  // The control this label names: assistive technologies announce the control by this
  // caption (after the captions of labels that named it before).
  void SetFocusControl(QWidget* control);

  // A width set while repaints are held applies at the next frame; Width() gives it at once.
  void SetWidth(std::int64_t width) override;
  int Width() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AdjustSize();
  std::string caption_;
  HeldValue<std::int64_t> heldWidth_;
};

}  // namespace platform
