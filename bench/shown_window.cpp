/*
 * Opens main windows for the benchmarks and waits until each is exposed, polling the event loop,
 * so that the drawing they time really paints.
 */
#include "bench/shown_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>

#include "platform/qt/test_hook.h"

namespace bench {

std::unique_ptr<TForm1> ShownWindow() {
  auto window = std::make_unique<TForm1>();
  window->DoCreate();
  window->Show();
  const QWidget& shown = platform::qt::test_hook::Window(*window);
  QElapsedTimer waited;
  waited.start();
  // Polls the event loop in slices of up to 10 ms; after 10 s without exposure it throws rather
  // than hand back a window that draws nothing.
  while (!shown.windowHandle() || !shown.windowHandle()->isExposed()) {
    if (waited.elapsed() > 10'000) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // One more full pass handles the events the exposure queued, such as its first paint, before any
  // timing starts.
  QCoreApplication::processEvents();
  return window;
}

std::unique_ptr<TForm1> WindowReadyFor(std::int64_t tosses) {
  auto window = ShownWindow();
  window->Edit1->SetText(std::to_string(tosses));
  window->Edit2->SetText("0");
  return window;
}

}  // namespace bench
