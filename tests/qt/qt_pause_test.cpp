// The pause after a toss on the desktop: the thread sleeps, and nothing is handled meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

#include "platform/window/application.h"

namespace {

using platform::Application;

TEST(Pause, TheThreadSleepsAtLeastTheDelayAndHandlesNothingMeanwhile) {
  bool handled = false;
  QTimer::singleShot(0, [&handled] { handled = true; });
  const auto start = std::chrono::steady_clock::now();
  Application->Pause(5);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
  EXPECT_FALSE(handled) << "an event was handled during the pause";

  QCoreApplication::processEvents();
  EXPECT_TRUE(handled);
}

}  // namespace
