#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>

#include "platform/web/event.h"

namespace platform::web {

// The program's event loop in the page: one C++ thread dispatches the page's events one at a
// time, in the order they came, as on the desktop. Whenever it waits, sleeps or lets the
// browser paint, Asyncify suspends the thread and the browser runs; events that arrive
// meanwhile wait in the page's queue until the program takes them.
//
// There is one loop per program: it listens to the page from its construction to its end.
class EventLoop {
 public:
  using Handler = std::function<void(const Event&)>;
  // Receives every exception that a handler lets escape; it must not throw itself.
  using ErrorHook = std::function<void(std::exception_ptr)>;
  // Runs just before the browser gets its turn while events may be waiting: when the loop waits
  // for events, opens a message box, waits with one open, or lets the browser paint during
  // ProcessMessages(). What the program shows should reach the page there.
  using TurnHook = std::function<void()>;

  EventLoop(Handler handler, ErrorHook onError, TurnHook beforeTurn = {});
  ~EventLoop();

  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Waits for events and dispatches them until Quit() has been called. Between two events
  // queued together it lets the browser deliver input and paint when a display frame has gone
  // by since it last could: a burst of events (those that came while the program started) does
  // not freeze the page.
  void Run();

  // Dispatches every queued event, letting the browser deliver input and paint first when a
  // display frame has gone by since it last could. Otherwise, with nothing queued, it costs a
  // read of the browser's clock: a run calls it once a pass of thousands of tosses at least, and
  // a pass on two cores lasts milliseconds, so that a read every so many calls would show a
  // frame only every so many passes.
  void ProcessMessages();
  // Whether the next ProcessMessages() lets the browser paint.
  bool TurnDue() const;

  // Makes Run() return once the event being dispatched, and every one it is nested in, is done.
  void Quit() { quitting_ = true; }

  // Runs `action` once the event being dispatched is over, as an event of its own: before the
  // page's next event, by Run() or ProcessMessages(); a message box on the screen holds it back
  // until it closes. What it throws goes to the error hook.
  void Post(std::function<void()> action);

  // Queues a paint request for the handle `target`, unless one is queued already.
  void RequestPaint(std::int32_t target);

  // Shows a modal message box with its caption, its text and an OK button, and returns once it
  // is closed. Meanwhile the page ignores the user's input; paint requests are still dispatched.
  void ShowMessage(const std::string& caption, const std::string& text);

 private:
  enum class Filter : int { kAll = 0, kPaintOnly = 1 };

  bool DispatchNext(Filter filter);
  bool RunPosted();
  void Dispatch(const std::function<void()>& work) noexcept;
  void BeforeTurn();
  // Lets the browser run, BeforeTurn() first, when a display frame has gone by since it last could.
  void TurnWhenDue();

  Handler handler_;
  ErrorHook onError_;
  TurnHook beforeTurn_;
  std::deque<std::function<void()>> posted_;
  // The page's count of queued events, written by its script between two calls.
  volatile std::int32_t queued_ = 0;
  double lastTurn_ = 0;  // when the browser last had its turn, in milliseconds
  bool quitting_ = false;
};

// Lets the browser run its own tasks (input, painting) and resumes as soon as it has, without
// the 4 ms clamping of timers.
void YieldToBrowser();

// Suspends the program for `milliseconds` while the browser goes on; returns at once for 0 or
// less. Events arriving meanwhile wait in the queue.
void Sleep(std::int32_t milliseconds);

}  // namespace platform::web
