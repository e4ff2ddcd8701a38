#include "bench/shown_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/qt/test_hook.h"

namespace bench {

std::unique_ptr<TForm1> ShownWindow() {
  auto window = std::make_unique<TForm1>();
  window->DoCreate();
  window->Show();
  const QWidget& shown = platform::qt::test_hook::Window(*window);
  QElapsedTimer waited;
  waited.start();
  while (!shown.windowHandle() || !shown.windowHandle()->isExposed()) {
    if (waited.elapsed() > 10'000) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::processEvents();
  return window;
}

}  // namespace bench
