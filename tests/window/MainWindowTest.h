#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QPointF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/core/AppProfile.h"
#include "app/shell/AppObjects.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/VisibleTreeChecks.h"
#include "tests/support/WindowPixels.h"

namespace tarnwick::test {

// The main window as main() makes it (tarnwick::AppObjects over a profile of the test's own, pointed at
// the service double's demo world), on this run's X display, signed in from the keyring, for tests
// that drive it with real input (mouse, wheel and keys delivered to the window) and check what it shows
// after every step:
//
//   TEST_F(MainWindowTest, Something) {
//     startSignedIn();
//     click(railEntry("Weekend Hikers"));
//     checkView("after the rail click");           // the item tree, once the window has settled
//     checkPixels("after the rail click", channelList());  // the picture against the tree
//   }
//
// Waits are on frames the window swapped and on conditions, never on fixed times.
class MainWindowTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::milliseconds kSettleTime{10'000};

  MainWindowTest() = default;
  // Over another world than the demo world.
  explicit MainWindowTest(fakeservice::ServiceModel world) : service(std::move(world)) {}

  void SetUp() override;
  void TearDown() override;

  // What a start finds stored, as an earlier run of this build left it: the demo user's account
  // record and token (in the preferences and the keyring), the welcome sheet seen, and `preferences`
  // (key, value) besides.
  void storeSignedInAccount(const std::vector<std::pair<QString, QVariant>>& preferences = {});
  // storeSignedInAccount(), launch() and waitForFirstChannel(): the application started as main()
  // starts it, its window on screen, active, past its loading screen, with the menus and the history
  // of the channel it opened on shown.
  void startSignedIn();
  // Its two halves: the start over what is stored (the window on screen and active), and the wait
  // for the first channel (and the menus, read after the first frame).
  void launch();
  void waitForFirstChannel();

  // Input, delivered to the window as the windowing system delivers it; each waits for the window
  // to have swapped a frame since. `click` presses the item's centre once nothing covers it there.
  void click(const QQuickItem* item);
  void clickAt(QPointF windowPosition);
  void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void scroll(const QQuickItem* item, int notches);  // the wheel over its centre; positive moves up

  // tarnwick::test::frameWhere and nextFrame (tests/support/WindowFrames.h) on the main window.
  bool frameWhere(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kSettleTime);
  void nextFrame();

  // The checks after a step, `step` naming it in a failure: the item tree of the main window (or of
  // another window, such as the settings) by tarnwick::test::soundView, and the picture of one list,
  // or of every list, against the tree (tarnwick::test::showsOnlyBackgroundBesideRows). Each waits
  // for frames until the check holds (a transition or a loader may still be on its way), and fails
  // with what it found if it never does.
  void checkView(const std::string& step, QQuickWindow* shown = nullptr);
  void checkPixels(const std::string& step, QQuickItem* listView = nullptr,
                   WindowPicture source = WindowPicture::scene);

  // The first shown item named so (in the visual tree, under `within` if given), of the type if given
  // (a QML type, "ServerButton", or Qt's class, "QQuickListView").
  QQuickItem* shownItem(const QString& objectName, const char* typeName = nullptr, QQuickItem* within = nullptr) const;
  QQuickItem* channelList() const { return shownItem(QStringLiteral("channelList"), "QQuickListView"); }
  QQuickItem* history() const { return shownItem(QStringLiteral("history"), "QQuickListView"); }
  // The open popup (a Popup, Menu, Dialog) of that object name, wherever it was declared.
  QObject* openPopup(const QString& objectName) const;
  // The rail's entry of the guild or folder of that name (its rail button), and the channel list's row
  // of the channel of that title.
  QQuickItem* railEntry(const QString& name) const;
  QQuickItem* channelRow(const QString& title) const;

  std::optional<ConfigOverride> addresses;
  fakeservice::FakeService service;
  AppProfile profile;
  std::unique_ptr<AppObjects> objects;
  std::unique_ptr<QQmlApplicationEngine> engine;
  QQuickWindow* window = nullptr;
};

}  // namespace tarnwick::test
