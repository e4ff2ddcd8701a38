// Time from start to the first painted window, for the program and for a bare Qt window of
// the same size showing one line of text (any window with text pays for loading the font
// database at its first paint), started alternately as child processes; medians and their
// ratio.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench/median.h"
#include "platform/window/application.h"

namespace {

// Tells the parent, through `fd`, that a window has painted, then ends at once.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(int fd) : fd_(fd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            const char done = 1;
            if (write(fd_, &done, 1) != 1) _exit(2);
            _exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  int fd_;
};

int Child(const std::string& mode, int fd, int argc, char** argv) {
  if (mode == "program") {
    platform::TApplication application(argc, argv);
    FirstPaint probe(fd);
    qApp->installEventFilter(&probe);
    platform::Application->Initialize();
    platform::Application->CreateForm(Form1);
    platform::Application->Run();
  } else {
    QApplication application(argc, argv);
    FirstPaint probe(fd);
    application.installEventFilter(&probe);
    QWidget window;
    window.resize(853, 608);
    QLabel text(QStringLiteral("Intervalle de fluctuation"), &window);
    window.show();
    QApplication::exec();
  }
  return 1;
}

double MillisecondsToFirstPaint(const char* self, const char* mode) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(self, self, "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
    _exit(3);
  }
  close(fds[1]);
  char done = 0;
  const bool painted = read(fds[0], &done, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return painted ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
    return Child(argv[2], std::stoi(argv[3]), argc, argv);
  setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
  constexpr int kRounds = 15;
  std::vector<double> program, bare;
  for (int i = 0; i < kRounds; ++i) {
    bare.push_back(MillisecondsToFirstPaint("/proc/self/exe", "bare"));
    program.push_back(MillisecondsToFirstPaint("/proc/self/exe", "program"));
  }
  if (std::min(*std::min_element(program.begin(), program.end()),
               *std::min_element(bare.begin(), bare.end())) < 0) {
    std::printf("startup: a child did not paint\n");
    return 1;
  }
  const double ratio = bench::Median(program) / bench::Median(bare);
  std::printf("startup: program_ms=%.1f bare_qt_ms=%.1f ratio=%.2f (goal <= 1.5)\n", bench::Median(program),
              bench::Median(bare), ratio);
  return 0;
}
