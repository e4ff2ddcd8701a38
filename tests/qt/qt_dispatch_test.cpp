// The boundary at which handlers' exceptions are caught, shown, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/qt/test_hook.h"
#include "platform/runtime/errors.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "tests/qt/support/screen.h"

namespace {

using platform::Application;
using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

// One call of the error box, with the caption and the text it was given.
struct Shown {
  std::string caption;
  std::string text;
};

// SetUp puts a recorder in place of the error box, so a handler's exception is noted and no modal
// box blocks the test. TearDown gives the box back with nullptr, the same call the real-box test
// makes.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds `this`, which is why TearDown must clear it before the fixture goes away.
    Application->SetErrorBox([this](const std::string& caption, const std::string& text) {
      shown.push_back({caption, text});
    });
    form.SetBounds(0, 0, 400, 300);
    button = form.CreateControl<platform::TButton>("Button1");
    button->SetBounds(10, 10, 80, 24);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
  }
  void TearDown() override { Application->SetErrorBox(nullptr); }

  platform::TForm form;
  platform::TButton* button = nullptr;
  std::vector<Shown> shown;
};

// Each click throws. A count of 2 shows that the second click still reaches the handler after the
// first exception was caught. The text comes out with a full stop added: "…correcte" is shown as
// "…correcte.".
TEST_F(DispatchTest, HandlerErrorIsShownWithTheTitleAndTheProgramGoesOn) {
  int clicks = 0;
  button->OnClick = [&](platform::TObject*) {
    ++clicks;
    throw platform::EConvertError("'abc' n'est pas une valeur entière correcte");
  };
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);

  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, Application->Title());
  EXPECT_EQ(shown[0].text, "'abc' n'est pas une valeur entière correcte.");
}

// The zero timer queues the inner click. The outer handler's ProcessMessages runs it, so the inner
// exception is caught and shown there. The outer handler then carries on to set outerFinished, and
// exactly one report means nothing escaped from the outer handler.
TEST_F(DispatchTest, ErrorInAHandlerRunDuringAnotherIsShownAndTheOuterGoesOn) {
  platform::TButton* inner = form.CreateControl<platform::TButton>("Button2");
  inner->SetBounds(100, 10, 80, 24);
  inner->OnClick = [](platform::TObject*) { throw platform::ERangeError(); };
  bool outerFinished = false;
  platform::qt::test_hook::ScopedEventPassAtEveryCall everyCall(*Application);
  button->OnClick = [&](platform::TObject*) {
    QTimer::singleShot(0, &Widget(*inner), [inner] { inner->Click(); });
    Application->ProcessMessages();
    outerFinished = true;
  };
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);

  EXPECT_TRUE(outerFinished);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Erreur de vérification d'étendue.");
}

TEST_F(DispatchTest, KeyboardClicksRunTheHandler) {
  int clicks = 0;
  button->OnClick = [&](platform::TObject*) { ++clicks; };
  Widget(*button).setFocus();
  QTest::keyClick(&Widget(*button), Qt::Key_Space);
  QTest::keyClick(&Widget(*button), Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
}

// The timer fires while the message box's modal loop runs inside the click. It records the box's
// properties and accepts the box, so that mouseClick returns. A failed ASSERT there only leaves
// the lambda.
TEST_F(DispatchTest, RealBoxIsCriticalWithOneOkButtonAndTheTitleAsCaption) {
  Application->SetErrorBox(nullptr);
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->accept();
  });
  button->OnClick = [](platform::TObject*) { throw platform::EOutOfMemory(); };
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);

  EXPECT_EQ(caption.toStdString(), Application->Title());
  EXPECT_EQ(text.toStdString(), "Mémoire insuffisante.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

// The first letter is kept and the rest is lowercased, so "QUILDRA.EXE" gives "Quildra" while
// "quildra" stays as it is. The name is cut at its first dot, so "PROJET.Final.exe" gives
// "Projet". A dot in a directory is ignored, and ".hidden" gives "".
TEST(Title, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/Quildra", "Quildra"}, {"/opt/QUILDRA.EXE", "Quildra"}, {"C:/x/PROJET.Final.exe", "Projet"},
      {"quildra", "quildra"},          {"/a.b/ÉCOLE.bin", "École"},     {"/bin/.hidden", ""},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(platform::TitleFromExecutablePath(path), title) << path;
  }
}

}  // namespace
