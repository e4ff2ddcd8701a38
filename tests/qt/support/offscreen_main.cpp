// Runs a test program's tests inside the application object, on Qt's offscreen platform
// unless another platform is asked for.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/window/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  return RUN_ALL_TESTS();
}
