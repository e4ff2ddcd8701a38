// Runs the window layer's tests inside the application object, on the home that records what
// the layer asks of it (no display).
#include <gtest/gtest.h>

#include "platform/window/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::TApplication application(argc, argv);
  application.Initialize();
  return RUN_ALL_TESTS();
}
