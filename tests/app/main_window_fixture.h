#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/runtime/random.h"
#include "platform/runtime/sleep.h"
#include "platform/window/application.h"
#include "tests/qt_support/screen.h"

// A freshly created main window, as at program start (generator state 0), with the error box
// replaced by a record of what it would show and with pauses recorded instead of slept.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RandSeed = 0;
    platform::Application->SetErrorBox(
        [this](const std::string&, const std::string& text) { errors.push_back(text); });
    window = std::make_unique<TForm1>();
    window->DoCreate();
  }
  void TearDown() override {
    window.reset();
    platform::Application->SetErrorBox(nullptr);
  }

  void ShowWindow() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    test_support::Settle();
  }

  // Presses "Départ" with the given count and delay.
  void Run(const std::string& count, const std::string& delay = "0") {
    window->Edit1->SetText(count);
    window->Edit2->SetText(delay);
    window->Button1->click();
  }

  platform::ScopedSleepRecorder pauses;
  std::unique_ptr<TForm1> window;
  std::vector<std::string> errors;
};
