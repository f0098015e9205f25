// Paths through the main window on a real display that once went wrong there and nowhere else: the
// theme switched from Dark back to System, the attach button's chooser opened and cancelled, a folder
// of the rail restored open at start, and every dialog of the window opened with no platform theme.
#include <algorithm>
#include <string_view>
#include <vector>

#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/navigation/GuildFolder.h"
#include "tests/support/CapturedLog.h"
#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

// The demo world's folder of the rail, "Hobbies", by its first guild, "Weekend Hikers".
constexpr const char* hobbiesFolder = "734379009638531093";

QString textOf(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// The opacity the item is drawn with: its own times its ancestors'.
double drawnOpacity(const QQuickItem* item) {
  double opacity = 1;
  for (; item; item = item->parentItem()) opacity *= item->opacity();
  return opacity;
}

class MainWindowPaths : public MainWindowTest {
 protected:
  QString paneTitle() const { return textOf(shownItem(QStringLiteral("paneTitle"))); }

  // Qt's own file dialog, shown in the window's popup layer where no platform dialog is used.
  QQuickItem* fileDialogList() const { return shownItem(QStringLiteral("fileDialogListView")); }

  // The rail's server buttons inside the open folder, shown or not.
  std::vector<QQuickItem*> folderGuilds() const {
    std::vector<QQuickItem*> guilds;
    collectServerButtons(shownItem(QStringLiteral("folderColumn")), guilds);
    return guilds;
  }
  static void collectServerButtons(QQuickItem* item, std::vector<QQuickItem*>& buttons) {
    if (!item) return;
    for (QQuickItem* child : item->childItems()) {
      if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("ServerButton_QML")))
        buttons.push_back(child);
      else
        collectServerButtons(child, buttons);
    }
  }

  void showGuild(const QString& name, const QString& channel) {
    click(railEntry(name));
    ASSERT_TRUE(frameWhere([&] { return paneTitle() == name && channelRow(channel); }))
        << "the rail click did not show " << name.toStdString() << "; the pane shows " << paneTitle().toStdString();
  }
};

TEST_F(MainWindowPaths, TheThemeSwitchedFromDarkBackToSystem) {
  storeSignedInAccount({{QStringLiteral("theme"), QStringLiteral("dark")}});
  launch();
  ASSERT_FALSE(HasFatalFailure());
  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  showGuild(QStringLiteral("Tarnwick Developers"), QStringLiteral("backend"));
  checkView("a guild in the dark scheme");

  objects->preferences.setTheme(QStringLiteral("system"));
  nextFrame();
  checkView("the theme back to System");
  checkPixels("the theme back to System", channelList());
  checkPixels("the theme back to System", history());

  pressKey(Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(frameWhere([&] { return channelRow(QStringLiteral("mira.k")) != nullptr; })) << "Ctrl+Alt+Right showed no direct messages";
  checkView("the direct messages after the switch");
  checkPixels("the direct messages after the switch", channelList());
}

// Without a desktop portal on the bus (the tests' bus starts none), the button opens Qt's own dialog;
// cancelling it leaves the window as it was, with the draft still in the composer.
TEST_F(MainWindowPaths, TheAttachButtonsChooserOpenedAndCancelled) {
  CapturedQtMessages messages;
  startSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  QQuickItem* composer = shownItem(QStringLiteral("composerText"));
  ASSERT_NE(composer, nullptr);
  click(composer);
  for (const char key : std::string_view("a draft")) QTest::keyClick(window, key);
  nextFrame();

  click(shownItem(QStringLiteral("attachButton")));
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() != nullptr; })) << "the attach button opened no file chooser";
  EXPECT_FALSE(messages.contains(QStringLiteral("is not installed")));
  // Qt's dialog itself is not checked: its folder bar's rows name themselves by a number of their own.

  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() == nullptr; })) << "Esc did not close the chooser";
  checkView("the chooser cancelled");
  checkPixels("the chooser cancelled", history());
  EXPECT_EQ(textOf(shownItem(QStringLiteral("composerText"))).toStdString(), "a draft");
  EXPECT_FALSE(shownItem(QStringLiteral("noFileChooser"))) << "the button said it has no chooser";

  // The second click opens the same chooser again.
  click(shownItem(QStringLiteral("attachButton")));
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() != nullptr; })) << "the second click opened no file chooser";
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() == nullptr; }));
}

// A folder the user left open opens with the window; every guild in it is drawn, none left transparent.
TEST_F(MainWindowPaths, AFolderRestoredOpen) {
  storeSignedInAccount({{folderOpenKey(hobbiesFolder), true}});
  launch();
  ASSERT_FALSE(HasFatalFailure());
  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(frameWhere([&] { return folderGuilds().size() == 2; }))
      << "the folder did not open with its two guilds: " << folderGuilds().size() << " shown, column "
      << (shownItem(QStringLiteral("folderColumn")) ? "found" : "missing");
  const bool drawn = frameWhere([&] {
    const auto guilds = folderGuilds();
    return std::all_of(guilds.begin(), guilds.end(), [](const QQuickItem* guild) { return drawnOpacity(guild) > 0.999; });
  });
  for (const QQuickItem* guild : folderGuilds())
    EXPECT_GT(drawnOpacity(guild), 0.999) << guild->property("name").toString().toStdString() << " is drawn at opacity "
                                          << drawnOpacity(guild);
  EXPECT_TRUE(drawn);
  checkView("the folder restored open");
  checkPixels("the folder restored open");

  // The folder's guilds take clicks as they show.
  showGuild(QStringLiteral("Board Game Night"), QStringLiteral("general"));
  checkView("a guild of the folder");
}

// Each dialog and sheet of the main window, opened with no platform theme (Qt then uses its own QML
// dialogs, whose modules must all be there); no line of the log says a module is not installed.
TEST_F(MainWindowPaths, EveryDialogOpensWithNoPlatformTheme) {
  ASSERT_TRUE(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) << "the suite runs with no platform theme";
  CapturedQtMessages messages;
  CapturedLog log;
  startSignedIn();
  ASSERT_FALSE(HasFatalFailure());

  click(shownItem(QStringLiteral("attachButton")));
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() != nullptr; })) << "the attach button opened no file chooser";
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(frameWhere([&] { return fileDialogList() == nullptr; }));

  click(shownItem(QStringLiteral("addServerButton")));
  ASSERT_TRUE(frameWhere([&] { return openPopup(QStringLiteral("serverJoinSheet")) != nullptr; })) << "no server-join sheet";
  checkView("the server-join sheet");
  // A press beside the sheet closes it.
  clickAt(QPointF(4, window->height() - 4));
  ASSERT_TRUE(frameWhere([&] { return openPopup(QStringLiteral("serverJoinSheet")) == nullptr; })) << "the sheet stayed open";

  pressKey(Qt::Key_Comma, Qt::ControlModifier);
  auto* settings = qvariant_cast<QQuickWindow*>(window->property("settingsWindow"));
  ASSERT_TRUE(frameWhere([&] {
    settings = qvariant_cast<QQuickWindow*>(window->property("settingsWindow"));
    return settings && settings->isExposed();
  })) << "Ctrl+, showed no settings";
  checkView("the settings", settings);
  settings->close();
  ASSERT_TRUE(frameWhere([&] { return !settings->isVisible(); }));

  QMetaObject::invokeMethod(window, "showAbout");
  auto* about = qvariant_cast<QQuickWindow*>(window->property("aboutWindow"));
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about)) << "the about window never came on screen";
  checkView("the about window", about);
  about->close();

  for (const char* line : {"is not installed", "Failed to load"}) {
    EXPECT_FALSE(messages.contains(QLatin1String(line))) << "a Qt message says \"" << line << "\"";
    EXPECT_FALSE(log.contains(line)) << "the log says \"" << line << "\"";
  }
}

}  // namespace
}  // namespace tarnwick::test
