/*
 * Checks the sidebar link tables of the user, app and misc tabs, and the analytics events that
 * tell which pane is shown. A PaneTracker gets its analytics and is told that it is shown, which
 * sends the first event; after that each change of the current pane sends one with the old and the
 * new pane. The events pass through an AnalyticsWrapper into a recording client, and a helper
 * folds them into short strings to compare.
 */
#include <gtest/gtest.h>

#include "app/core/AnalyticsWrapper.h"
#include "app/settings/LegacySidebarLinks.h"
#include "app/settings/PaneTracker.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

TEST(LegacySidebarLinks, RawValuesRoundTripAndDifferFromSomeLabels) {
  struct Case {
    const std::vector<LegacySidebarLink>* links;
    QStringList raws;
  } cases[] = {
      {&userSettingsLinks(), {"My Account", "User Profile", "Privacy & Safety", "Authorized Apps", "Connections", "Log Out"}},
      {&appSettingsLinks(),
       {"Appearance", "Accessibility", "Voice & Video", "Text & Images", "Notifications", "Keybinds", "Language",
        "Streamer Mode", "Advanced"}},
      {&miscSettingsLinks(), {"What's New", "HypeSquad", "About", "Credits"}},
  };
  for (const auto& c : cases) {
    QStringList raws;
    for (const auto& link : *c.links) {
      raws.append(link.rawValue);
      // Looking a link up by its raw value must lead back to the same label, so two links with one
      // raw value and different labels would fail here.
      EXPECT_EQ(legacySidebarLink(*c.links, link.rawValue)->label, link.label);
    }
    EXPECT_EQ(raws, c.raws);
    // The lookup respects case: "my account" finds nothing, and neither does an empty value.
    EXPECT_FALSE(legacySidebarLink(*c.links, c.raws.first().toLower()).has_value());
    EXPECT_FALSE(legacySidebarLink(*c.links, QString()).has_value());
  }
  // The indexes rely on the order checked above. Raw value and label are not interchangeable:
  // "What's New" has the label "Change Log", and "HypeSquad" differs from its label only in case.
  EXPECT_EQ(userSettingsLinks()[5].label, "settings.user.logOut");
  EXPECT_EQ(miscSettingsLinks()[0].label, "Change Log");
  EXPECT_EQ(miscSettingsLinks()[1].label, "Hypesquad");
  EXPECT_EQ(appSettingsLinks()[4].label, "settings.app.notifs");
}

// Each "settings_pane_viewed" as "origin>destination" ("origin" alone when shown).
QStringList paneEvents(const test::RecordingAnalyticsClient& client) {
  QStringList result;
  for (const auto& event : client.events()) {
    // The client hears from the tracker alone, so an event of another name is a failure here
    // rather than something to skip.
    EXPECT_EQ(event.name, "settings_pane_viewed");
    const auto origin = std::get<QString>(event.properties.at(QStringLiteral("origin_pane")));
    const auto destination = event.properties.find(QStringLiteral("destination_pane"));
    result.append(destination == event.properties.end() ? origin : origin + ">" + std::get<QString>(destination->second));
  }
  return result;
}

TEST(PaneEvents, ReportTheShowingAndEveryMoveWithItsOrigin) {
  struct Case {
    const char* tab;
    const char* first;
    std::vector<const char*> moves;
    QStringList expected;
  } cases[] = {
      {"user", "My Account", {"Log Out", "Authorized Apps", "Connections"},
       {"My Account", "My Account>Log Out", "Log Out>Authorized Apps", "Authorized Apps>Connections"}},
      {"app", "Appearance", {"Notifications"}, {"Appearance", "Appearance>Notifications"}},
      {"misc", "What's New", {"Credits", "HypeSquad"}, {"What's New", "What's New>Credits", "Credits>HypeSquad"}},
  };
  for (const auto& c : cases) {
    test::RecordingAnalyticsClient client;
    AnalyticsWrapper analytics{client, QStringLiteral("en")};
    PaneTracker tracker;
    tracker.setTab(QString::fromUtf8(c.tab));
    // The first pane is set before the analytics and shown(), so it is not reported as a move. For
    // "user" the log is then "My Account" from shown(), followed by "My Account>Log Out" from the
    // first move.
    tracker.setCurrent(QString::fromUtf8(c.first));
    tracker.setAnalytics(&analytics);
    tracker.shown();
    for (const char* move : c.moves) tracker.setCurrent(QString::fromUtf8(move));
    EXPECT_EQ(paneEvents(client), c.expected) << c.tab;
  }
}

TEST(PaneEvents, AnEmptySelectionIsTheEmptyText) {
  test::RecordingAnalyticsClient client;
  AnalyticsWrapper analytics{client, QStringLiteral("en")};
  PaneTracker tracker;
  tracker.setAnalytics(&analytics);
  tracker.shown();
  tracker.setCurrent(QStringLiteral("Appearance"));
  tracker.setCurrent(QString());
  // The ">" tells the cases apart: "" is a showing with an empty origin, while "Appearance>" is a
  // move whose destination key is present but empty.
  EXPECT_EQ(paneEvents(client), (QStringList{"", ">Appearance", "Appearance>"}));
  // Choosing the selected entry again is no move.
  tracker.setCurrent(QString());
  EXPECT_EQ(paneEvents(client).size(), 3);
}

TEST(PaneProperties, NameBothSidesOfAMove) {
  // A showing has no destination key at all, and paneEvents relies on that absence to tell it from
  // a move.
  EXPECT_EQ(paneShownProperties(QStringLiteral("About")), (QVariantMap{{"origin_pane", "About"}}));
  EXPECT_EQ(paneChangedProperties(QStringLiteral("About"), QStringLiteral("Credits")),
            (QVariantMap{{"destination_pane", "Credits"}, {"origin_pane", "About"}}));
  EXPECT_EQ(paneShownProperties(QString()).value("origin_pane").toString(), QString(""));
}

}  // namespace
}  // namespace tarnwick
