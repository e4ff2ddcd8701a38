#pragma once

#include <memory>
#include <string>

#include "platform/window/control.h"

namespace platform {

class LabelPeer;

// A caption drawn by the window itself: opaque (its rectangle is filled with its colour) and
// sized to its caption whenever the caption or the font changes. A label without a caption is
// as wide as one blank. A width set afterwards is kept.
class TLabel : public TGraphicControl {
 public:
  TLabel(TForm& owner, std::string name);
  ~TLabel() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // The control this label names: assistive technologies announce the control by this caption
  // (after the captions of labels that named it before).
  void SetFocusControl(TControl& control);

  ControlPeer& Peer() const override;

 protected:
  void FontChanged() override;

 private:
  void AdjustSize();

  std::string caption_;
  std::unique_ptr<LabelPeer> peer_;
};

// What a home shows a label with, made by the home (its file of the label defines MakeLabelPeer).
class LabelPeer : public ControlPeer {
 public:
  virtual void CaptionChanged() = 0;
};
std::unique_ptr<LabelPeer> MakeLabelPeer(ApplicationPeer& application, TLabel& label);

}  // namespace platform
