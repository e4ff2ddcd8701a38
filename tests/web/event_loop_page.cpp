// A page to try the event loop in Chromium (event_loop_test.py): "Départ" runs a loop of
// "tosses" like the program's run, each toss pausing for the delay and then calling
// ProcessMessages(); "Stop" ends it; "Erreur" throws from its handler; "Mesure" times the
// yields to the browser; "Plus tard" posts an action; a click on the canvas asks twice for its
// repaint. What the page sees is recorded in window.testResults, the posted actions among the
// events with kind 0, and the browser's turns (the loop's hook before each) are counted. The
// events reach the page's elements by their handles, as the window layer's do.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/web/event_loop.h"

namespace {

EM_JS(void, Record, (const char* key, double value), {
  window.testResults = window.testResults || {events : []};
  window.testResults[UTF8ToString(key)] = value;
});

// The elements whose events reach the program, each by its handle: its place here, plus one. Only
// the two fields take typing.
constexpr std::array<const char*, 8> kTargets = {"count", "delay",   "start", "stop",
                                                 "fail",  "measure", "later", "canvas"};

EM_JS(void, AddTarget, (const char* id, int handle, int typed), {
  const read = function(element) {
    return element.value;
  };
  QuildraPage.addTarget(document.getElementById(UTF8ToString(id)), handle, typed ? read : null);
});

std::int32_t HandleOf(const std::string& id) {
  return static_cast<std::int32_t>(std::find(kTargets.begin(), kTargets.end(), id) - kTargets.begin()) + 1;
}

const char* IdOf(std::int32_t handle) {
  return handle >= 1 && handle <= static_cast<std::int32_t>(kTargets.size()) ? kTargets[handle - 1] : "";
}

// The kind is recorded by its name in the page's scripts (QuildraProtocol, from page_protocol.h).
EM_JS(void, RecordEvent, (int kind, const char* target, const char* text), {
  window.testResults = window.testResults || {events : []};
  const kinds = QuildraProtocol.eventKind;
  let name = kind == 0 ? "posted" : String(kind);
  for (const key in kinds) {
    if (kinds[key] == kind) name = key;
  }
  window.testResults.events.push({kind : name, target : UTF8ToString(target), text : UTF8ToString(text)});
});

EM_JS(void, RecordLanguage, (), {
  window.testResults = window.testResults || {events : []};
  window.testResults.language = navigator.language;
});

EM_JS(void, PaintCanvasGreen, (), {
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  context.fillStyle = 'rgb(0, 128, 0)';
  context.fillRect(0, 0, canvas.width, canvas.height);
});

using platform::web::Event;
using platform::web::EventKind;
using platform::web::EventLoop;

class TestPage {
 public:
  void Run() {
    for (std::int32_t handle = 1; handle <= static_cast<std::int32_t>(kTargets.size()); ++handle) {
      const std::string id = IdOf(handle);
      AddTarget(id.c_str(), handle, id == "count" || id == "delay" ? 1 : 0);
    }
    RecordLanguage();
    Record("ready", 1);
    loop_.Run();
    Record("finished", 1);
  }

 private:
  // How many of its handlers are under way: 1 inside a handler, 2 inside a handler run by
  // ProcessMessages() from another handler, and so on.
  class Nested {
   public:
    explicit Nested(int& depth) : count_(++depth) {}
    ~Nested() { --count_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    int& count_;
  };

  void Handle(const Event& event) {
    const Nested nested(depth_);
    const std::string target = IdOf(event.target);
    RecordEvent(static_cast<int>(event.kind), target.c_str(), event.text.c_str());
    switch (event.kind) {
      case EventKind::kClick: return Click(target);
      case EventKind::kInput:
        if (target == "count") countText_ = event.text;
        if (target == "delay") delayText_ = event.text;
        return;
      case EventKind::kPaint: Record("paints", ++paints_); return PaintCanvasGreen();
      case EventKind::kClose: return loop_.Quit();
      default: return;
    }
  }

  void Click(const std::string& id) {
    if (id == "start") return Start();
    if (id == "stop") {
      stop_ = true;
      Record("stoppedAt", tosses_);
    }
    if (id == "fail") throw std::runtime_error("Échec voulu");
    if (id == "measure") MeasureYields();
    if (id == "later") loop_.Post([] { RecordEvent(0, "later", ""); });
    if (id == "canvas") {
      loop_.RequestPaint(HandleOf("canvas"));
      loop_.RequestPaint(HandleOf("canvas"));
    }
  }

  void Start() {
    if (running_) {
      Record("refusedAtDepth", depth_);
      return;
    }
    running_ = true;
    stop_ = false;
    tosses_ = 0;
    const int count = std::stoi(countText_);
    const int delay = std::stoi(delayText_);
    Record("runsStarted", runs_ + 1);
    const int turnsBefore = turns_;
    const double start = emscripten_get_now();
    for (int n = 1; n <= count && !stop_; ++n) {
      ++tosses_;
      platform::web::Sleep(delay);
      loop_.ProcessMessages();
    }
    Record("seconds", (emscripten_get_now() - start) / 1000);
    Record("turnsDuringRun", turns_ - turnsBefore);
    Record("tosses", tosses_);
    Record("runs", ++runs_);
    running_ = false;
  }

  void MeasureYields() {
    constexpr int kYields = 1000;
    const double start = emscripten_get_now();
    for (int i = 0; i < kYields; ++i) platform::web::YieldToBrowser();
    Record("yieldMicroseconds", (emscripten_get_now() - start) * 1000 / kYields);
  }

  void Report(std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      loop_.ShowMessage("Essai", e.what());
    }
    Record("messagesClosed", ++messagesClosed_);
  }

  EventLoop loop_{[this](const Event& event) { Handle(event); },
                  [this](std::exception_ptr error) { Report(error); }, [this] { Record("turns", ++turns_); }};
  std::string countText_ = "1000000";
  std::string delayText_ = "0";
  bool running_ = false;
  bool stop_ = false;
  int tosses_ = 0;
  int runs_ = 0;
  int paints_ = 0;
  int messagesClosed_ = 0;
  int turns_ = 0;
  int depth_ = 0;
};

}  // namespace

int main() {
  TestPage page;
  page.Run();
}
