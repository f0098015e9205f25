// The display walk of `scripts/screenshots --display DIR`: the real window along the steps a new user
// takes, one picture per step of what the display shows, in the scheme the walk is given (light or
// dark), written to DIR/window-<step>-<scheme>.png. It runs only when asked:
//   TarnwickWindowTests --gtest_also_run_disabled_tests --gtest_filter='*DisplayWalk*/light' --display-walk=DIR
// Each step is checked as the suite checks it; a failed check is reported, and the walk goes on.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/WindowFrames.h"
#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

QString pictureFolder() {
  static const QString flag = QStringLiteral("--display-walk=");
  for (const QString& argument : QCoreApplication::arguments())
    if (argument.startsWith(flag)) return argument.mid(flag.size());
  return {};
}

class DisplayWalk : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    folder = pictureFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the walk needs --display-walk=DIR";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Pictures look the same on every machine: dates and numbers in one locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    MainWindowTest::SetUp();
  }

  // What the display shows of `shown` (by default the main window) now, once it has drawn a frame.
  void picture(const char* step, QQuickWindow* shown = nullptr) {
    QQuickWindow* pictured = shown ? shown : window;
    ASSERT_NE(pictured, nullptr) << step;
    EXPECT_TRUE(test::nextFrame(pictured)) << step;
    const QString file = QDir(folder).filePath(QStringLiteral("window-%1-%2.png").arg(QLatin1String(step), QLatin1String(GetParam())));
    EXPECT_TRUE(windowPicture(pictured, WindowPicture::screen).save(file)) << "could not write " << file.toStdString();
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
  }

  // Whether the window's popup layer shows something (a dialog, a menu, a profile).
  bool popupShown() const {
    for (const QQuickItem* child : window->contentItem()->childItems())
      if (child->inherits("QQuickOverlay"))
        for (const QQuickItem* shown : child->childItems())
          if (isShown(shown)) return true;
    return false;
  }

  QString folder;
};

TEST_P(DisplayWalk, DISABLED_EveryStep) {
  storeSignedInAccount({{QStringLiteral("theme"), QString::fromLatin1(GetParam())}});
  launch();
  ASSERT_FALSE(HasFatalFailure());
  picture("start");

  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  checkView("the first channel");
  picture("first_channel");

  pressKey(Qt::Key_Down, Qt::AltModifier);
  click(shownItem(QStringLiteral("folderTile")));
  frameWhere([&] { return railEntry(QStringLiteral("Weekend Hikers")) != nullptr; });
  click(railEntry(QStringLiteral("Weekend Hikers")));
  frameWhere([&] { return channelList() && channelList()->property("count").toInt() > 0; });
  checkView("another server after Alt+Down");
  picture("another_server");

  // The channel's rows come a share at a time.
  frameWhere([&] { return shownItem(QStringLiteral("avatarButton"), nullptr, history()) != nullptr; });
  QQuickItem* avatar = shownItem(QStringLiteral("avatarButton"), nullptr, history());
  ASSERT_NE(avatar, nullptr) << "the history shows no avatar";
  click(avatar);
  EXPECT_TRUE(frameWhere([&] { return openPopup(QStringLiteral("profilePopover")) != nullptr; })) << "no profile showed";
  checkView("a profile");
  picture("profile");
  // A press beside the profile closes it, as it would for a user.
  clickAt(shownRect(shownItem(QStringLiteral("channelTitle"))).center());
  EXPECT_TRUE(frameWhere([&] { return !openPopup(QStringLiteral("profilePopover")); })) << "the profile stayed open";

  pressKey(Qt::Key_Comma, Qt::ControlModifier);
  QQuickWindow* settings = qvariant_cast<QQuickWindow*>(window->property("settingsWindow"));
  ASSERT_NE(settings, nullptr) << "Ctrl+, showed no settings";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
  checkView("the settings", settings);
  picture("settings", settings);
  settings->close();
  window->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));

  // The file chooser of the attach button.
  click(shownItem(QStringLiteral("attachButton")));
  frameWhere([&] { return popupShown(); });
  picture("attach_chooser");
}

INSTANTIATE_TEST_SUITE_P(Schemes, DisplayWalk, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnwick::test
