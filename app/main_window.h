#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "chart/chart_passes.h"
#include "chart/view_choice.h"

#include "experiment/run_state.h"
#include "experiment/run_view.h"
#include "experiment/toss_run.h"
#include "platform/runtime/memory.h"
#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/label.h"
#include "platform/window/paint_box.h"
#include "platform/window/popup_menu.h"

using platform::TButton;
using platform::TEdit;
using platform::TLabel;
using platform::TObject;
using platform::TPaintBox;

// The program's single window: the two inputs, the "Départ" and "Stop" buttons, coin 1's
// live displays and bar gauges, and the chart. It keeps the run state, whose storage comes
// from `memory`.
class TForm1 : public platform::TForm, private experiment::RunView {
 public:
  explicit TForm1(platform::MemorySource& memory = platform::PlatformMemory());

  // The controls, in creation order.
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label5;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label11;
  TLabel* TOTAL;
  TLabel* Label4;
  TLabel* Label6;
  TLabel* Labelp;
  TLabel* Labelf;
  TLabel* Label9;
  TLabel* Label10;
  TLabel* Label12;
  TLabel* Label13;
  TPaintBox* BoiteDessin;
  TLabel* Label14;
  TEdit* Edit1;
  TEdit* Edit2;
  TButton* Button1;
  TButton* Button2;
  TEdit* Edit3;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TEdit* Edit8;
  TEdit* Edit9;
  TEdit* Edit10;
  TEdit* Edit11;
  TEdit* Edit12;
  TButton* Button4;
  TButton* Button5;
  // The view's buttons, kept in view at the right end of the chart's part in view: they do
  // what the chart's menu items of the same names do.
  TButton* BoutonVueEnsemble;
  TButton* BoutonTailleReelle;
  TButton* BoutonLogarithme;
  TButton* BoutonZoomAvant;
  TButton* BoutonZoomArriere;

  // The run state: the stop request, the twenty coin series and the two interval series, the
  // tosses count, and what the chart drawing records.
  experiment::RunState runState;

  // The tosses a run at delay 0 makes between two passes of the event handling: a few
  // microseconds of tossing, far less than the event loop's shortest wait (a clock tick on
  // the desktop, a display frame in the page).
  static constexpr std::int32_t kTossesBetweenPasses = 4096;
  // The same where the run's record draws on two cores: as many as it draws together at most,
  // so that waking its worker costs little beside them, a millisecond or less of tossing.
  static constexpr std::int32_t kTossesBetweenPassesOnTwoCores = experiment::PassDraws::kMostTosses;

  // "Départ": a whole run.
  void experience_et_tableau_frequences(TObject* Sender);
  // "Stop": asks the run in progress to stop before its next toss.
  void arret_experiences(TObject* Sender);
  // Paint handler of the chart area.
  void dessine_axes_courbe(TObject* Sender);
  // Creation handler: first storage of the series, then the chart's creation pass.
  void initialisation(TObject* Sender);

 private:
  void BuildLayout();
  // The view's buttons, after the design's controls, running the menu's view actions
  // (main_window_layout.cpp).
  void BuildViewButtons();
  // The chart's menu and its actions (main_window_menu.cpp).
  void BuildChartMenu();
  // Gives the chart's accessible description what the chart shows: during a run, that a run is
  // under way; otherwise the summary of the last run.
  void DescribeChart();
  // How the chart is looked at (main_window_view.cpp): the view's actions in the chart's menu,
  // their states, the view as the chart's passes see it, the width the overview fits the chart
  // into, a new view shown and described, a zoom around a point of the chart or the middle of
  // its part in view, the view's sentence, and the keys of the focused chart that move the view
  // (whether `keys` were such keys).
  void BuildViewActions();
  void ShowViewState();
  chart::ViewInWindow ViewInWindow(bool runUnderWay) const;
  std::int64_t FitWidth() const;
  void ViewChanged(std::int64_t left);
  void ZoomChart(double factor, std::optional<std::int64_t> at);
  std::string ViewSentence() const;
  bool ChartKey(const std::string& keys);
  // Whether the chart is drawn afresh at every frame of a run: in a squeezed view.
  bool LiveChart() const;
  // The chart's hint at the abscissa x: the reading at the toss under the pointer.
  std::string ChartHint(std::int64_t x) const;

  // What a run uses of the window.
  std::string CountText() const override;
  std::string DelayText() const override;
  void SetDisplay(experiment::Display display, platform::DisplayText text) override;
  void SetPileBarWidth(int width) override;
  void SetFaceBarWidth(int width) override;
  void RefreshChart() override;
  void Pause(std::int32_t milliseconds) override;
  void ProcessMessages() override;
  bool FrameDue() const override;
  std::int32_t TossesBetweenPasses() const override;
  void DrawEndOfRun() override;

  experiment::TossRun run_{runState, *this};
  // How the chart is looked at (main_window_view.cpp): items of the chart's menu, which makes
  // and keeps them, and the view's buttons.
  platform::TAction* overview_ = nullptr;
  platform::TAction* actualSize_ = nullptr;
  platform::TAction* logarithmic_ = nullptr;
  platform::TAction* zoomIn_ = nullptr;
  platform::TAction* zoomOut_ = nullptr;
  // The view the user chose; it stays for later runs until changed.
  chart::ChartViewChoice view_;
  // The latest toss of a run at a pass: the live chart was told to draw its columns, and a repaint
  // during the run draws up to it.
  std::int32_t liveColumnsFrom_ = 0;
  platform::TPopupMenu chartMenu_{*this};
};

// The main window, created at start-up.
extern TForm1* Form1;
