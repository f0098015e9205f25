// The main window on a real display, driven as a user drives it (clicks, the wheel, keys), and what it
// shows checked after every step: the item tree, and where it matters the picture against the tree.
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

// A null item reads as empty text, so a condition polled frame after frame can compare a title
// before its item is shown.
QString textOf(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

class MainWindowWalk : public MainWindowTest {
 protected:
  QString channelTitle() const { return textOf(shownItem(QStringLiteral("channelTitle"))); }
  QString paneTitle() const { return textOf(shownItem(QStringLiteral("paneTitle"))); }
  // Reads a property of the main window, so it needs a successful launch() first; null as long as
  // that property holds no window.
  QQuickWindow* settingsWindow() const { return qvariant_cast<QQuickWindow*>(window->property("settingsWindow")); }
};

// The demo world's developers' guild.
constexpr const char* developers = "838746714931331081";

TEST_F(MainWindowWalk, TheFirstChannelAfterAStartOnTheDirectMessages) {
  startSignedIn();
  checkView("the start");
  checkPixels("the start", channelList());
  checkPixels("the start", history());
}

TEST_F(MainWindowWalk, TheFirstChannelAfterAStartOnAGuild) {
  // The guild has to be stored before launch(), which builds the application over these settings;
  // startSignedIn() passes no preferences of its own, so its steps are taken one by one here.
  storeSignedInAccount({{QStringLiteral("lastSelectedGuild"), QString::fromLatin1(developers)}});
  launch();
  // A failed ASSERT inside launch() returns only from launch(); without this check the test would
  // go on, perhaps with a null window.
  ASSERT_FALSE(HasFatalFailure());
  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(paneTitle().toStdString(), "Tarnwick Developers");
  checkView("the start");
  checkPixels("the start", channelList());
  checkPixels("the start", history());
}

TEST_F(MainWindowWalk, RailAndChannelClicksTheWheelAndAltDown) {
  startSignedIn();

  click(railEntry(QStringLiteral("Tarnwick Developers")));
  // The title alone is not enough: the next click looks up the "backend" row once, before click()
  // starts waiting, and a null row fails there.
  ASSERT_TRUE(frameWhere([&] { return paneTitle() == QLatin1String("Tarnwick Developers") && channelRow(QStringLiteral("backend")); }))
      << "the rail click did not show the guild's channels; the pane shows " << paneTitle().toStdString();
  checkView("the rail click");
  checkPixels("the rail click", channelList());

  click(channelRow(QStringLiteral("backend")));
  ASSERT_TRUE(frameWhere([&] { return channelTitle() == QLatin1String("backend"); }))
      << "the channel click did not show the channel; the title is " << channelTitle().toStdString();
  checkView("the channel click");
  checkPixels("the channel click", history());

  // Three notches make an angle delta of 3 * 120 = 360, positive and so upwards.
  scroll(history(), 3);
  checkView("the wheel over the history");

  // Relies on "backend" still being the open channel: "frontend" is the one expected after it.
  pressKey(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(frameWhere([&] { return channelTitle() == QLatin1String("frontend"); }))
      << "Alt+Down did not move to the next channel; the title is " << channelTitle().toStdString();
  checkView("Alt+Down");
  checkPixels("Alt+Down", channelList());

  // Another server, in the folder of the rail.
  click(shownItem(QStringLiteral("folderTile")));
  // railEntry() finds shown items only, so the guild inside the folder is null until the folder
  // has opened.
  ASSERT_TRUE(frameWhere([&] { return railEntry(QStringLiteral("Weekend Hikers")) != nullptr; })) << "the folder did not open";
  checkView("the folder opened");
  click(railEntry(QStringLiteral("Weekend Hikers")));
  ASSERT_TRUE(frameWhere([&] { return paneTitle() == QLatin1String("Weekend Hikers") && channelRow(QStringLiteral("photos")); }))
      << "the rail click did not show the other guild's channels; the pane shows " << paneTitle().toStdString();
  checkView("another server");
  checkPixels("another server", channelList());
}

TEST_F(MainWindowWalk, TheSettingsWindowOpenedAndClosed) {
  startSignedIn();
  pressKey(Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_TRUE(frameWhere([&] { return settingsWindow() && settingsWindow()->isExposed(); })) << "Ctrl+, showed no settings";
  QQuickWindow* settings = settingsWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
  // With the window passed in, the check waits on the frames of the settings, not on those of the
  // main window.
  checkView("the settings opened", settings);

  settings->close();
  // The pointer is read after close(), so the window object must outlive its closing; being hidden
  // counts as closed.
  ASSERT_TRUE(frameWhere([&] { return !settings->isVisible(); })) << "the settings window did not close";
  window->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  checkView("the settings closed");
  // With no list named, the picture is checked beside the rows of every list.
  checkPixels("the settings closed");
}

}  // namespace
}  // namespace tarnwick::test
