/*
 * Drives the tabbed settings page in a QML scene: items are found by object name, tabs are
 * switched through a property, and entries are clicked by invoking their signal. Results are read
 * back from the visible text page and from the recorded analytics events. Each test gets its own
 * scene, so its event log starts with the "My Account" reported on opening. Events are drained
 * after each action, so that the scene has settled before the next look at it.
 */
#include <QQuickItem>

#include <gtest/gtest.h>

#include "tests/app/settings/SceneSearch.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// The tabbed layout, built as the tests (and parity) need it; this system's window never shows it.
class LegacyLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ambrell::CurrentUser user;
    user.id = "1";
    user.username = "legacy";
    user.discriminator = "0";
    scene = std::make_unique<test::AppQuickScene>("import Tarnwick\nLegacySettings {}", QSize(900, 600),
                                                  QVariantMap{{"user", QVariant::fromValue(user)}});
    test::drainEvents();
  }

  // The pane events so far as "origin" (shown) or "origin>destination" (moved).
  QStringList paneEvents() const {
    // Events with other names are skipped, as the client records for the whole scene. The
    // destination key decides the form: origin "Appearance" with destination "Notifications" gives
    // "Appearance>Notifications", and without a destination just "Appearance".
    QStringList result;
    for (const auto& event : scene->services().analyticsClient.events()) {
      if (event.name != "settings_pane_viewed") continue;
      const auto origin = std::get<QString>(event.properties.at(QStringLiteral("origin_pane")));
      const auto destination = event.properties.find(QStringLiteral("destination_pane"));
      result.append(destination == event.properties.end() ? origin : origin + ">" + std::get<QString>(destination->second));
    }
    return result;
  }
  // Tabs count from 0: user, billing, app, activity, others.
  void showTab(int index) {
    test::objectNamed(scene->root(), QStringLiteral("legacyTabs"))->setProperty("currentIndex", index);
    test::drainEvents();
  }
  void choose(const QString& rawValue) {
    QObject* entry = nullptr;
    // Only a visible entry can be chosen; of several visible ones the last found wins. A failed
    // assertion leaves this method but not the calling test, which goes on without the click.
    for (auto* candidate : test::objectsNamed(scene->root(), QStringLiteral("legacyEntry:") + rawValue))
      if (qobject_cast<QQuickItem*>(candidate)->isVisible()) entry = candidate;
    ASSERT_NE(entry, nullptr) << rawValue.toStdString();
    QMetaObject::invokeMethod(entry, "clicked");
    test::drainEvents();
  }
  // "(none)" means that no text page is visible, which differs from a visible page whose text is
  // empty.
  QString shownText() const {
    for (auto* page : test::objectsNamed(scene->root(), QStringLiteral("legacyTextPage")))
      if (qobject_cast<QQuickItem*>(page)->isVisible()) return page->property("text").toString();
    return QStringLiteral("(none)");
  }

  std::unique_ptr<test::AppQuickScene> scene;
};

TEST_F(LegacyLayout, OpensOnTheUserTabAtMyAccount) {
  EXPECT_EQ(scene->root()->property("currentTab").toInt(), 0);
  EXPECT_EQ(paneEvents(), QStringList{"My Account"});
  EXPECT_NE(test::objectNamed(scene->root(), QStringLiteral("changePasswordButton")), nullptr);

  choose(QStringLiteral("Log Out"));
  choose(QStringLiteral("Authorized Apps"));
  EXPECT_EQ(shownText(), QString());
  EXPECT_EQ(paneEvents(), (QStringList{"My Account", "My Account>Log Out", "Log Out>Authorized Apps"}));
}

TEST_F(LegacyLayout, HasFiveTabsWithTheActivityPageFourth) {
  EXPECT_EQ(test::objectNamed(scene->root(), QStringLiteral("legacyTabs"))->property("count").toInt(), 5);
  showTab(3);
  auto* link = qobject_cast<QQuickItem*>(test::objectNamed(scene->root(), QStringLiteral("activityStatusLink")));
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->isVisible());
}

TEST_F(LegacyLayout, TheBillingTabSelectsNothingAndReportsNothing) {
  // The log already holds the event from opening, so the test compares with this copy rather than
  // with an empty list.
  const QStringList before = paneEvents();
  showTab(1);
  EXPECT_EQ(shownText(), "(none)");
  choose(QStringLiteral("Billing"));
  EXPECT_EQ(shownText(), QString::fromUtf8("$$$ 💸"));
  choose(QStringLiteral("Discord Nitro"));
  EXPECT_EQ(shownText(), "Don't get nitro, nitro bad");
  EXPECT_EQ(paneEvents(), before);
}

TEST_F(LegacyLayout, TheAppAndOthersTabsReportTheirOwnPanes) {
  showTab(2);
  choose(QStringLiteral("Notifications"));
  EXPECT_EQ(shownText(), QString());
  showTab(4);
  EXPECT_EQ(shownText(), "Nothing");
  choose(QStringLiteral("HypeSquad"));
  EXPECT_EQ(shownText(), "Not hype");
  choose(QStringLiteral("Credits"));
  // A change of tab is a new showing, not a move: going from "Notifications" to the last tab logs
  // "What's New" alone, and moves start again from there.
  EXPECT_EQ(paneEvents(), (QStringList{"My Account", "Appearance", "Appearance>Notifications", "What's New",
                                       "What's New>HypeSquad", "HypeSquad>Credits"}));
}

}  // namespace
}  // namespace tarnwick
