/*
 * Runs the page's single event loop. Posted actions go before queued page events, and each item
 * passes through Dispatch, which hands any exception to the error hook. When nothing waits, Run
 * calls the turn hook and suspends in the page's wait. Between events, TurnWhenDue yields once a
 * display frame has passed. Construction opens the page's queue, which writes queued_, and
 * destruction closes it.
 */
#include "platform/web/event_loop.h"

#include <emscripten.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/web/page_boundary.h"
#include "platform/window/frames.h"

namespace platform::web {
namespace {

// The browser paints at most once per display frame: letting it run more often only slows
// the program down.
constexpr double kFrameMilliseconds = std::chrono::duration<double, std::milli>(kFrameInterval).count();
bool loopExists = false;

}  // namespace

EventLoop::EventLoop(Handler handler, ErrorHook onError, TurnHook beforeTurn)
    : handler_(std::move(handler)), onError_(std::move(onError)), beforeTurn_(std::move(beforeTurn)) {
  if (loopExists) throw std::logic_error("the page has one event loop only");
  loopExists = true;
  quildra_page_open(&queued_);
  lastTurn_ = emscripten_get_now();
}

EventLoop::~EventLoop() {
  quildra_page_close();
  loopExists = false;
}

void EventLoop::Run() {
  while (!quitting_) {
    // Each pass handles one item, posted actions first, so an action posted during an event runs
    // before the next queued event.
    if (RunPosted() || DispatchNext(Filter::kAll)) {
      // When the item just dispatched asked to quit, the turn is skipped and the loop ends at
      // once.
      if (!quitting_) TurnWhenDue();
      continue;
    }
    BeforeTurn();
    quildra_page_wait(static_cast<int>(Filter::kAll));
    lastTurn_ = emscripten_get_now();
  }
}

void EventLoop::ProcessMessages() {
  TurnWhenDue();
  while (!posted_.empty() || queued_ > 0) {
    // The break stops a count above zero that yields no event from spinning forever.
    if (!RunPosted() && !DispatchNext(Filter::kAll)) break;
  }
}

bool EventLoop::TurnDue() const {
  return emscripten_get_now() - lastTurn_ >= kFrameMilliseconds;
}

void EventLoop::Post(std::function<void()> action) {
  posted_.push_back(std::move(action));
}

void EventLoop::RequestPaint(std::int32_t target) {
  quildra_page_post_paint(target);
}

void EventLoop::ShowMessage(const std::string& caption, const std::string& text) {
  BeforeTurn();
  const int box = quildra_page_open_box(caption.c_str(), text.c_str());
  while (quildra_page_box_open(box)) {
    // Only paint events are taken, so clicks and posted actions wait until the box closes.
    if (DispatchNext(Filter::kPaintOnly)) continue;
    BeforeTurn();
    quildra_page_wait(static_cast<int>(Filter::kPaintOnly));
  }
  lastTurn_ = emscripten_get_now();
}

void EventLoop::TurnWhenDue() {
  if (emscripten_get_now() - lastTurn_ < kFrameMilliseconds) return;
  BeforeTurn();
  YieldToBrowser();
  lastTurn_ = emscripten_get_now();
}

void EventLoop::BeforeTurn() {
  if (beforeTurn_) beforeTurn_();
}

bool EventLoop::DispatchNext(Filter filter) {
  // the kind, the target, the point, the index, then the UTF-8 length of the text
  std::array<std::int32_t, 6> record{};
  if (quildra_page_take(record.data(), static_cast<int>(filter)) == 0) return false;
  Event event;
  event.kind = static_cast<EventKind>(record[0]);
  event.target = record[1];
  event.x = record[2];
  event.y = record[3];
  event.index = record[4];
  // The text is sized from record[5] before the page copies the taken event's bytes into it, so
  // the copy must follow the take.
  event.text.resize(static_cast<std::size_t>(record[5]));
  quildra_page_copy_taken(event.text.data());
  Dispatch([&] { handler_(event); });
  return true;
}

bool EventLoop::RunPosted() {
  if (posted_.empty()) return false;
  // The action is moved out and popped before it runs, so an action that posts again only appends
  // behind it.
  const std::function<void()> action = std::move(posted_.front());
  posted_.pop_front();
  Dispatch(action);
  return true;
}

// No exception goes back into the page's script: the hook gets them all, once the handler has
// been left.
void EventLoop::Dispatch(const std::function<void()>& work) noexcept {
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  // The hook runs outside the catch block; because Dispatch is noexcept, a hook that throws would
  // terminate the program.
  if (error) onError_(error);
}

void YieldToBrowser() {
  quildra_page_yield();
}

void Sleep(std::int32_t milliseconds) {
  if (milliseconds > 0) quildra_page_sleep(milliseconds);
}

}  // namespace platform::web
