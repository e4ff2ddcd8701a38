#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/qt/test_hook.h"
#include "platform/runtime/random.h"
#include "platform/window/application.h"
#include "tests/qt/support/screen.h"
#include "tests/support/fake_memory.h"

using platform::qt::test_hook::ClientArea;
using platform::qt::test_hook::ScrollArea;
using platform::qt::test_hook::ShownPart;
using platform::qt::test_hook::Uncover;
using platform::qt::test_hook::VisibleRect;
using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

// The text an edit field shows on the screen now.
inline std::string ShownText(const TEdit& edit) {
  return static_cast<const QLineEdit&>(Widget(edit)).text().toStdString();
}

// A freshly created main window, as at program start (generator state 0), with the error box
// replaced by a record of what it would show, pauses recorded instead of slept, and the
// machine's memory as the test chooses it (the platform's unless told otherwise).
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RandSeed = 0;
    platform::Application->SetErrorBox(
        [this](const std::string&, const std::string& text) { errors.push_back(text); });
    platform::Application->SetPause([this](std::int32_t milliseconds) { pauses.push_back(milliseconds); });
    window = std::make_unique<TForm1>(memory);
    window->DoCreate();
  }
  void TearDown() override {
    window.reset();
    platform::Application->SetPause(nullptr);
    platform::Application->SetErrorBox(nullptr);
  }

  void ShowWindow() {
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(*window)));
    test_support::Settle();
  }

  // Presses "Départ" with the given count and delay.
  void Run(const std::string& count, const std::string& delay = "0") {
    window->Edit1->SetText(count);
    window->Edit2->SetText(delay);
    window->Button1->Click();
  }

  // Calls `action` with the tosses done so far (the run's, which the displays show only when a
  // frame comes) at every pass of the event handling that a run
  // makes, until StopWatching() or the end of the test. A run with a pause makes one after
  // every toss (the pauses are recorded, not slept); at delay 0 one after the tosses the
  // window lets go together.
  void DuringTheRun(std::function<void(int)> action) {
    everyCall_.emplace(*platform::Application);
    watch_ = std::make_unique<QTimer>();
    QObject::connect(watch_.get(), &QTimer::timeout,
                     [this, action] { action(window->runState.tosses.Done()); });
    watch_->start(0);
  }
  // The same, once per toss.
  void OnEveryToss(std::function<void(int)> action) {
    auto lastSeen = std::make_shared<int>(window->runState.tosses.Done());
    DuringTheRun([action, lastSeen](int n) {
      if (n != *lastSeen) action(*lastSeen = n);
    });
  }
  void StopWatching() {
    watch_.reset();
    everyCall_.reset();
  }

  std::vector<std::int32_t> pauses;
  test_support::FakeMemory memory;
  std::unique_ptr<TForm1> window;
  std::vector<std::string> errors;

 private:
  std::unique_ptr<QTimer> watch_;
  std::optional<platform::qt::test_hook::ScopedEventPassAtEveryCall> everyCall_;
};
