#pragma once

#include <cstdint>

#include "chart/toss_scale.h"

namespace chart {

// The way the user chose to look at the chart, kept by the window from one run to the next
// until changed:
// - « Taille réelle » (the first view): 10 pixels a toss, the chart scrolls;
// - « Vue d'ensemble »: the whole run fitted into the chart's visible width, no scrolling
//   sideways;
// - zoomed: between the two, a factor times the visible width, the chart scrolls;
// and « Échelle logarithmique », a switch of the overview's and the zoom's toss axis.
// The largest zoom, on either axis, makes the chart as wide as at 10 pixels a toss (10·N + 10
// pixels): the widest chart whose every part the window's scroll bars reach.
class ChartViewChoice {
 public:
  enum class Kind { RealSize, Overview, Zoomed };

  // One step of « Zoom avant » (and, divided by, « Zoom arrière »), of + and −.
  static constexpr double kZoomStep = 2.0;

  Kind View() const { return view_; }
  bool Logarithmic() const { return logarithmic_; }
  // How many times the visible width the zoomed chart is asked to be (1 in the overview).
  double ZoomFactor() const { return view_ == Kind::Zoomed ? zoom_ : 1.0; }

  // « Taille réelle » has no logarithmic axis: it switches the logarithmic axis off.
  void ShowRealSize() {
    view_ = Kind::RealSize;
    logarithmic_ = false;
  }
  void ShowOverview() { view_ = Kind::Overview; }
  // The logarithmic axis has no 10 pixels a toss: switched on in « Taille réelle », it shows
  // the overview. Switched off, the view stays the overview or the zoom it was.
  void SetLogarithmic(bool on);

  // The chart's width for N tosses when `visibleWidth` pixels of it can be seen: 10·N in
  // « Taille réelle » (the chart the design draws), the visible width in the overview, and
  // the zoom's width, between the two extremes, when zoomed.
  std::int64_t Width(std::int32_t N, std::int64_t visibleWidth) const;
  // The toss axis of a chart of N tosses, `width` pixels wide as the chart area really is.
  TossScale Scale(std::int32_t N, std::int64_t width) const;

  // Where the chart stands after a zoom: its new width, and the chart's abscissa that then
  // lies at the left edge of the visible part (the window scrolls by newLeft − oldLeft).
  struct Place {
    std::int64_t width = 0;
    std::int64_t left = 0;
    friend bool operator==(const Place&, const Place&) = default;
  };
  // What the window knows when it zooms: the tosses count, the visible part's width, the
  // chart's present width and the chart's abscissa at the visible part's left edge.
  struct Sight {
    std::int32_t N = 0;
    std::int64_t visibleWidth = 0;
    std::int64_t width = 0;
    std::int64_t left = 0;
  };
  // Zooms by `factor` (> 1 in, < 1 out: kZoomStep and its inverse for a button or a key, a
  // wheel's or a pinch's own factor) keeping the toss under `anchor` (an abscissa of the
  // visible part, from its left edge: the pointer, or the middle) where it is. Clamped to the
  // overview and to the largest zoom; zooming out of « Taille réelle » leaves it for the zoom.
  // Becomes the zoom (or the overview, reached) and tells the new place.
  Place Zoom(double factor, const Sight& sight, std::int64_t anchor);

  // The commands that do something now, for enabling buttons and menu items.
  bool CanZoomIn(std::int32_t N, std::int64_t visibleWidth) const;
  bool CanZoomOut(std::int32_t N, std::int64_t visibleWidth) const;
  bool CanShowOverview() const { return view_ != Kind::Overview; }
  bool CanShowRealSize() const { return view_ != Kind::RealSize; }

  friend bool operator==(const ChartViewChoice&, const ChartViewChoice&) = default;

 private:
  Kind view_ = Kind::RealSize;
  bool logarithmic_ = false;
  double zoom_ = 1.0;
};

// The widest chart a zoom makes for N tosses: as wide as at 10 pixels a toss, and room for
// the last toss's column.
std::int64_t LargestZoomWidth(std::int32_t N);

}  // namespace chart
