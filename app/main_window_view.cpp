// How the chart is looked at: « Vue d'ensemble », « Taille réelle », « Échelle logarithmique »,
// « Zoom avant » and « Zoom arrière » (menu items and buttons alike), the keys of the focused
// chart, and zooming with Ctrl + wheel and the fingers around the pointer.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/main_window.h"
#include "chart/chart_summary.h"
#include "platform/window/application.h"

namespace {

// A key's move of the view, in tenths of the view's width or height.
struct ViewMove {
  const char* keys;
  int tenthsAcross;
  int tenthsDown;
};
constexpr ViewMove kViewMoves[] = {
    {"Left", -1, 0}, {"Right", 1, 0}, {"PgUp", -9, 0}, {"PgDown", 9, 0}, {"Up", 0, -1}, {"Down", 0, 1},
};

}  // namespace

void TForm1::BuildViewActions() {
  overview_ = &chartMenu_.Add("Vue d'ensemble");
  overview_->OnExecute = [this](TObject*) {
    view_.ShowOverview();
    ViewChanged(0);
  };
  actualSize_ = &chartMenu_.Add("Taille réelle");
  actualSize_->OnExecute = [this](TObject*) {
    // The toss that stood at the left edge of the part in view stays there.
    const chart::TossScale before = chart::ShownScale(runState, view_);
    const double toss = before.TossAt(static_cast<double>(BoiteDessin->VisiblePart().Left));
    view_.ShowRealSize();
    ViewChanged(static_cast<std::int64_t>(chart::TossScale::RealSize().XAt(toss)));
  };
  logarithmic_ = &chartMenu_.Add("Échelle logarithmique");
  logarithmic_->SetAllowChecked(true);
  logarithmic_->OnExecute = [this](TObject*) {
    view_.SetLogarithmic(!view_.Logarithmic());
    ViewChanged(0);
  };
  zoomIn_ = &chartMenu_.Add("Zoom avant", "+");
  zoomIn_->OnExecute = [this](TObject*) { ZoomChart(chart::ChartViewChoice::kZoomStep, std::nullopt); };
  zoomOut_ = &chartMenu_.Add("Zoom arrière", "-");
  zoomOut_->OnExecute = [this](TObject*) { ZoomChart(1 / chart::ChartViewChoice::kZoomStep, std::nullopt); };
  BoiteDessin->OnZoom = [this](double factor, std::int64_t x) { ZoomChart(factor, x); };
}

// What the view's commands can do now, on the menu's items and on their buttons: a command that
// would change nothing is disabled (« Vue d'ensemble » in the overview, « Taille réelle » at the
// real size, « Zoom avant » at 10 pixels a toss, « Zoom arrière » when the whole run is in
// view). Before any toss they stay as the view allows: the view chosen then is the next run's,
// the way to watch its funnel grow.
void TForm1::ShowViewState() {
  const std::int32_t N = runState.nombre_lancers;
  const std::int64_t visible = FitWidth();
  overview_->SetEnabled(view_.CanShowOverview());
  actualSize_->SetEnabled(view_.CanShowRealSize());
  logarithmic_->SetChecked(view_.Logarithmic());
  zoomIn_->SetEnabled(view_.CanZoomIn(N, visible));
  zoomOut_->SetEnabled(view_.CanZoomOut(N, visible));
  const std::pair<const platform::TAction*, TButton*> commands[] = {
      {overview_, BoutonVueEnsemble}, {actualSize_, BoutonTailleReelle}, {logarithmic_, BoutonLogarithme},
      {zoomIn_, BoutonZoomAvant},     {zoomOut_, BoutonZoomArriere}};
  // Those that come alive first: the focus leaving a button that goes dead moves on to the next
  // live one.
  for (const auto& [action, button] : commands) {
    if (action->Enabled()) button->SetEnabled(true);
  }
  for (const auto& [action, button] : commands) {
    if (!action->Enabled()) button->SetEnabled(false);
  }
  BoutonLogarithme->SetDown(view_.Logarithmic());
}

chart::ViewInWindow TForm1::ViewInWindow(bool runUnderWay) const {
  return {view_, FitWidth(), runUnderWay, liveColumnsFrom_};
}

// The width the chart has in view when the client area is scrolled to its left end: the view's
// width less the room left of the chart. The overview fits the chart into it.
std::int64_t TForm1::FitWidth() const {
  const platform::TRect view = View();
  return std::max<std::int64_t>(view.Right - view.Left - BoiteDessin->Left(), 0);
}

// The chart takes the new view's width and `left`, the chart's abscissa at the left edge of the
// part in view, is placed where that edge stood; the chart is then drawn and described anew.
void TForm1::ViewChanged(std::int64_t left) {
  const std::int64_t viewOffset = BoiteDessin->ToView(BoiteDessin->VisiblePart()).Left;
  BoiteDessin->SetWidth(view_.Width(runState.nombre_lancers, FitWidth()));
  ScrollTo(BoiteDessin->Left() + left - std::max<std::int64_t>(viewOffset, 0), ScrollPosition().Y);
  ShowViewState();
  BoiteDessin->Refresh();
  if (!run_.Running()) BoiteDessin->SetAccessibleDescription(ViewSentence(), true);
}

// Zooms by `factor` around the chart's abscissa `at` (the pointer's), or the middle of the part
// in view: the toss there stays where it is.
void TForm1::ZoomChart(double factor, std::optional<std::int64_t> at) {
  const platform::TRect part = BoiteDessin->VisiblePart();
  const chart::ChartViewChoice::Sight sight{runState.nombre_lancers, FitWidth(), BoiteDessin->Width(), part.Left};
  const std::int64_t anchor = at ? *at - part.Left : (part.Right - part.Left) / 2;
  ViewChanged(view_.Zoom(factor, sight, anchor).left);
}

std::string TForm1::ViewSentence() const {
  const platform::TRect part = BoiteDessin->VisiblePart();
  return chart::ViewSummary(runState, view_, chart::ShownScale(runState, view_).TossesIn(part.Left, part.Right));
}

// The arrows and Page Up / Page Down move the view over the chart; Home and End show its first
// and its last toss. The client area scrolls: the chart keeps its place in it.
bool TForm1::ChartKey(const std::string& keys) {
  const platform::TRect view = View();
  const platform::TPoint at = ScrollPosition();
  if (keys == "Home") {
    ScrollTo(0, at.Y);
    return true;
  }
  if (keys == "End") {
    ScrollTo(ContentWidth(), at.Y);
    return true;
  }
  for (const ViewMove& move : kViewMoves) {
    if (keys != move.keys) continue;
    const std::int64_t across = std::max<std::int64_t>((view.Right - view.Left) / 10, 1) * move.tenthsAcross;
    const std::int64_t down = std::max<std::int64_t>((view.Bottom - view.Top) / 10, 1) * move.tenthsDown;
    ScrollTo(at.X + across, at.Y + down);
    return true;
  }
  return false;
}
