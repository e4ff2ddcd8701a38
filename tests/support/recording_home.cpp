#include "tests/support/recording_home.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/label.h"
#include "platform/window/paint_box.h"
#include "platform/window/action.h"
#include "platform/window/popup_menu.h"
#include "platform/view/rectangles.h"
#include "platform/runtime/errors.h"

namespace test_support {

namespace {

using platform::HeldState;
using platform::TControl;

// What every recording peer of a control shows.
class ControlRecord {
 public:
  ShownControl shown;

 protected:
  ~ControlRecord() = default;
};

// A control's place, size and text (as `text` reads it) are "shown" as the frames allow: at
// once, or when the next frame comes while the frames hold.
template <class Peer>
class RecordingControl : public Peer, public ControlRecord, protected HeldState {
 public:
  RecordingControl(platform::Frames& frames, TControl& control, std::function<std::string()> text = {})
      : HeldState(frames), control_(control), text_(std::move(text)) {}

  void BoundsChanged() override { Schedule(kBounds); }
  void AppearanceChanged() override {}
  void AccessibleNameChanged() override {}
  void EnabledChanged() override { shown.enabled = control_.Enabled(); }
  void Repaint() override { ShowHeld(); }

 protected:
  void Show(unsigned what) override {
    if (what & kBounds) {
      shown.left = control_.Bounds().Left;
      shown.top = control_.Top();
      shown.width = control_.Width();
      shown.height = control_.Height();
    }
    if ((what & kText) && text_) shown.text = text_();
  }

 private:
  TControl& control_;
  std::function<std::string()> text_;
};

class RecordingLabel : public RecordingControl<platform::LabelPeer> {
 public:
  using RecordingControl::RecordingControl;
  void CaptionChanged() override { Schedule(kText); }
};

// An edit field shows its text as TEdit::ShownText tells it; its frame and margins take 4
// pixels on each side.
class RecordingEdit : public RecordingControl<platform::EditPeer> {
 public:
  RecordingEdit(platform::Frames& frames, platform::TEdit& edit) : RecordingControl(frames, edit), edit_(edit) {}
  void TextChanged() override { Schedule(kText); }
  int TextRoom(const platform::TFont&) const override { return static_cast<int>(edit_.Width()) - 8; }

 protected:
  void Show(unsigned what) override {
    RecordingControl::Show(what);
    if (what & kText) {
      platform::FieldText field = edit_.ShownText();
      shown.text = std::move(field.text);
      shown.font = field.font;
      shown.whole = field.whole;
    }
  }

 private:
  platform::TEdit& edit_;
};

class RecordingButton : public RecordingControl<platform::ButtonPeer> {
 public:
  RecordingButton(platform::Frames& frames, platform::TButton& button)
      : RecordingControl(frames, button, [&button] { return button.Caption(); }), button_(button) {}
  void CaptionChanged() override { Schedule(kText); }
  void DownChanged() override { shown.down = button_.Down(); }

 private:
  platform::TButton& button_;
};

// A paint box repaints through OnPaint at once when refreshed.
class RecordingPaintBox : public RecordingControl<platform::PaintBoxPeer> {
 public:
  RecordingPaintBox(platform::Frames& frames, platform::TPaintBox& box) : RecordingControl(frames, box), box_(box) {}
  platform::TCanvas& Canvas() override { return canvas; }
  // Like the accessible name, the description is read from the box itself.
  void AccessibleDescriptionChanged(bool) override {}
  // The part in view at one device pixel to the box's, in the box's colour: the lines are the
  // screen homes' to show.
  const platform::BoxPicture& ShownPicture() override {
    picture_.Follow(box_.VisiblePart(), 1, box_.Color());
    return picture_;
  }
  void Repaint() override {
    ShowHeld();
    Paint();
  }
  // Repainted through OnPaint when the frame comes, once however often asked, clipped to the
  // rectangle that holds every part asked for since.
  void Invalidate(const platform::TRect& part) override {
    invalid_ = platform::Union(invalid_, part);
    Schedule(kRepaintBit);
  }

  RecordingCanvas canvas;
  int repaints = 0;

 protected:
  void Show(unsigned what) override {
    RecordingControl::Show(what);
    if (what & kRepaintBit) Paint(std::exchange(invalid_, {}));
  }

 private:
  static constexpr unsigned kRepaintBit = kFirstHomeBit;

  void Paint(const platform::TRect& part) {
    ++repaints;
    canvas.SetClipRect(platform::Intersect(part, box_.VisiblePart()));
    box_.Paint();
  }
  void Paint() { Paint(box_.VisiblePart()); }

  platform::TPaintBox& box_;
  platform::TRect invalid_;
  platform::BoxPicture picture_{platform::PixelOrder::RgbaBytes};
};

class RecordingForm : public platform::FormPeer {
 public:
  explicit RecordingForm(platform::TForm& form) : form_(form) {}

  void CaptionChanged() override { shown.caption = form_.Caption(); }
  void BoundsChanged() override {}
  void AppearanceChanged() override {}
  void IconChanged() override {}
  void ControlAdded(TControl& control) override { shown.controls.push_back(control.Name()); }
  void ScrollChanged() override {
    shown.contentWidth = form_.ContentWidth();
    shown.contentHeight = form_.ContentHeight();
    shown.view = form_.View();
    // As the screen homes do, the controls take their places again: one kept in view moves.
    for (const auto& control : form_.Controls()) control->Peer().BoundsChanged();
  }
  void TabOrderChanged(const std::vector<platform::TControl*>& order) override {
    shown.tabOrder.clear();
    for (const platform::TControl* control : order) shown.tabOrder.push_back(control->Name());
  }
  void Show() override { shown.visible = true; }
  void Close() override {
    if (!shown.visible || !form_.CloseRequested()) return;
    shown.visible = false;
    form_.Closed();
  }
  bool Visible() const override { return shown.visible; }

  ShownForm shown;

 private:
  platform::TForm& form_;
};

// A menu is recorded as it opens; the test chooses with TPopupMenu::Choose, as the user would.
class RecordingPopupMenu : public platform::PopupMenuPeer {
 public:
  RecordingPopupMenu(platform::TPopupMenu& menu, RecordingHome& home) : menu_(menu), home_(home) {}
  void Popup(const TControl& control, platform::TPoint at) override {
    ShownMenu opened{control.Name(), at, {}};
    for (const auto& action : menu_.Items()) {
      std::string item = action->Caption();
      if (!action->ShortCut().empty()) item += "\t" + action->ShortCut();
      if (action->AllowChecked() && action->Checked()) item += " (coché)";
      if (!action->Enabled()) item += " (grisé)";
      opened.items.push_back(std::move(item));
    }
    home_.RecordMenu(std::move(opened));
  }

 private:
  platform::TPopupMenu& menu_;
  RecordingHome& home_;
};

// A file kept in memory, its record in the home's list; the writes fail as the home was told.
class RecordingSaveFile : public platform::SaveFilePeer {
 public:
  RecordingSaveFile(std::vector<SavedFile>& files, std::size_t index, std::string failure, int failAfterParts)
      : files_(files), index_(index), failure_(std::move(failure)), failAfterParts_(failAfterParts) {}
  ~RecordingSaveFile() override {
    // Dropped before Commit: nothing stays.
    if (!files_[index_].committed) files_[index_].bytes.clear();
  }
  void Write(std::string_view bytes) override {
    SavedFile& file = files_[index_];
    if (!failure_.empty() && file.parts >= failAfterParts_) Refuse();
    file.bytes.append(bytes);
    ++file.parts;
  }
  void Commit() override {
    if (!failure_.empty()) Refuse();
    files_[index_].committed = true;
  }

 private:
  [[noreturn]] void Refuse() const {
    throw platform::Exception(platform::SaveFailedMessage(files_[index_].name, failure_));
  }

  std::vector<SavedFile>& files_;
  std::size_t index_;
  std::string failure_;
  int failAfterParts_;
};

RecordingHome& HomeOf(platform::ApplicationPeer& application) {
  return static_cast<RecordingHome&>(application);
}

const RecordingPaintBox& PaintBoxPeerOf(const platform::TPaintBox& box) {
  return dynamic_cast<const RecordingPaintBox&>(box.Peer());
}

}  // namespace

RecordingHome::RecordingHome(platform::TApplication& application)
    : application_(application), frames_([this] { return now_; }) {}

RecordingHome::~RecordingHome() = default;

RecordingHome& RecordingHome::Of(platform::TApplication& application) {
  return dynamic_cast<RecordingHome&>(application.Peer());
}

void RecordingHome::Run(platform::TForm& mainForm) {
  mainForm.Show();
  while (!queued_.empty() || !posted_.empty()) ProcessMessages();
}

void RecordingHome::ProcessMessages() {
  ++passes_;
  frames_.Pass();
  for (auto& action : std::exchange(posted_, {})) application_.Dispatch(action);
  for (auto& event : std::exchange(queued_, {})) event();
  frames_.Hold();
}

void RecordingHome::HandlersReturned() {
  frames_.Release();
}

void RecordingHome::ShowErrorBox(const std::string& caption, const std::string& text) {
  frames_.Release();
  errorBoxes_.push_back(caption + ": " + text);
}

void RecordingHome::ChangeRegionalSettings(const std::string& separator) {
  separator_ = separator;
  if (settingsChanged_) settingsChanged_();
}

std::unique_ptr<platform::SaveFilePeer> RecordingHome::CreateSaveFile(const std::string& suggested,
                                                                      const platform::TFileKind& kind) {
  savedFiles_.push_back({suggested, kind, saveAnswer_, {}, 0, false});
  if (saveAnswer_.empty()) return nullptr;
  return std::make_unique<RecordingSaveFile>(savedFiles_, savedFiles_.size() - 1, failure_, failAfterParts_);
}

const ShownControl& RecordingHome::Shown(const TControl& control) const {
  return dynamic_cast<const ControlRecord&>(control.Peer()).shown;
}

const ShownForm& RecordingHome::Shown(const platform::TForm& form) const {
  return dynamic_cast<const RecordingForm&>(form.Peer()).shown;
}

RecordingCanvas& RecordingHome::CanvasOf(const platform::TPaintBox& box) const {
  return const_cast<RecordingPaintBox&>(PaintBoxPeerOf(box)).canvas;
}

int RecordingHome::Repaints(const platform::TPaintBox& box) const {
  return PaintBoxPeerOf(box).repaints;
}

}  // namespace test_support

namespace platform {

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication& application, int&, char**) {
  return std::make_unique<test_support::RecordingHome>(application);
}

// Each peer records into the home it is made with.
std::unique_ptr<FormPeer> MakeFormPeer(ApplicationPeer&, TForm& form) {
  return std::make_unique<test_support::RecordingForm>(form);
}

std::unique_ptr<LabelPeer> MakeLabelPeer(ApplicationPeer& application, TLabel& label) {
  return std::make_unique<test_support::RecordingLabel>(test_support::HomeOf(application).Frames(), label,
                                                        [&label] { return label.Caption(); });
}

std::unique_ptr<EditPeer> MakeEditPeer(ApplicationPeer& application, TEdit& edit) {
  return std::make_unique<test_support::RecordingEdit>(test_support::HomeOf(application).Frames(), edit);
}

std::unique_ptr<ButtonPeer> MakeButtonPeer(ApplicationPeer& application, TButton& button) {
  return std::make_unique<test_support::RecordingButton>(test_support::HomeOf(application).Frames(), button);
}

std::unique_ptr<PaintBoxPeer> MakePaintBoxPeer(ApplicationPeer& application, TPaintBox& box) {
  return std::make_unique<test_support::RecordingPaintBox>(test_support::HomeOf(application).Frames(), box);
}

std::unique_ptr<PopupMenuPeer> MakePopupMenuPeer(ApplicationPeer& application, TPopupMenu& menu) {
  return std::make_unique<test_support::RecordingPopupMenu>(menu, test_support::HomeOf(application));
}

// Every character is a third of the font's character height wide, at least a pixel (6 pixels at
// the default height, 19), a line 16 high.
TextExtent MeasureText(const TFont& font, const std::string& text) {
  int characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return {std::max(1, std::abs(font.Height) / 3) * characters, 16};
}

// A text's cell is filled with the font's colour, as MeasureText sizes it.
void WriteText(Raster& image, const DeviceMapping& mapping, TPoint at, const std::string& text, const TFont& font,
               TColor) {
  const TextExtent extent = MeasureText(font, text);
  image.Fill(mapping.ToDevice({at.X, at.Y, at.X + extent.Width, at.Y + extent.Height}), font.Color);
}

// ASCII and the Latin-1 letters (É, À, Ç …) are enough for the tests.
std::string LowerCase(const std::string& text) {
  std::string lower = text;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto& c = reinterpret_cast<unsigned char&>(lower[i]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c == 0xC3 && i + 1 < lower.size()) {
      auto& next = reinterpret_cast<unsigned char&>(lower[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) next += 0x20;
      ++i;
    }
  }
  return lower;
}

}  // namespace platform
