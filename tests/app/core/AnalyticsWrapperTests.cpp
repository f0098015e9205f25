/*
 * Checks what AnalyticsWrapper hands to its client: the event name, the merged properties and the
 * kind each value takes. The tests that call event() give the wrapper a RecordingAnalyticsClient
 * and then read back the recorded events or the captured log; typedValue() is static and is called
 * directly. The dialog test comes in from QML instead: it loads a view into an engine that
 * AppTestServices has provided for, and counts the events on that object's own client.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>
#include <QUrl>

#include "app/core/AnalyticsWrapper.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

using Event = AnalyticsWrapper::EventType;

TEST(AnalyticsWrapper, AnEventCarriesTheBasePropertiesUnderTheCallersAndDropsAbsentValues) {
  test::RecordingAnalyticsClient client;
  const AnalyticsWrapper analytics(client, QStringLiteral("en"));

  // With nothing from the caller, the two base properties remain: the machine's thread count and
  // the locale given to the constructor.
  analytics.event(Event::channelOpened);
  // Four properties go in and two come out: "de" and 3 replace the base values under the same
  // keys, while the invalid QVariant and the one holding nullptr leave no key behind.
  analytics.event(Event::resolveInvite, {{QStringLiteral("rendered_locale"), QStringLiteral("de")},
                                         {QStringLiteral("cpu_core_count"), 3},
                                         {QStringLiteral("absent"), QVariant()},
                                         {QStringLiteral("null"), QVariant::fromValue(nullptr)}});
  const auto events = client.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, QStringLiteral("channel_opened"));
  // The cast matters: AnalyticsValue is a variant, and two variants are equal only when they hold
  // the same alternative, so a plain int would not state the expected kind clearly.
  EXPECT_EQ(events[0].properties, (AnalyticsProperties{{QStringLiteral("cpu_core_count"), qint64(QThread::idealThreadCount())},
                                                       {QStringLiteral("rendered_locale"), QStringLiteral("en")}}));
  EXPECT_EQ(events[1].name, QStringLiteral("resolve_invite"));
  EXPECT_EQ(events[1].properties, (AnalyticsProperties{{QStringLiteral("cpu_core_count"), qint64(3)},
                                                       {QStringLiteral("rendered_locale"), QStringLiteral("de")}}));
}

TEST(AnalyticsWrapper, ValuesReachTheClientInTheirKinds) {
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
  const struct {
    QVariant value;
    AnalyticsValue typed;
  } rows[] = {
      {QStringLiteral("text"), QStringLiteral("text")},
      {true, true},  // a Boolean, not the integer 1
      {false, false},
      {42, qint64(42)},
      {qint64(1) << 40, qint64(1) << 40},
      {7u, qint64(7)},
      {2.5, 2.5},
      {1.0f, 1.0},
      {when, when},
      {QUrl(QStringLiteral("https://example.com/a")), QStringLiteral("https://example.com/a")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value.typeName());
    // The expected value is wrapped in an optional because typedValue() answers nullopt for a
    // QVariant without a value, as the line after the loop checks.
    EXPECT_EQ(AnalyticsWrapper::typedValue(row.value), std::optional<AnalyticsValue>(row.typed));
  }
  EXPECT_EQ(AnalyticsWrapper::typedValue(QVariant()), std::nullopt);
}

TEST(AnalyticsWrapper, TheLogLineNamesTheEventAndTheKeysButNoValue) {
  // The capture must exist before event() is called, since the line is written during that call.
  test::CapturedLog log(ambrell::Logger::Level::debug);
  test::RecordingAnalyticsClient client;
  AnalyticsWrapper(client, QStringLiteral("en")).event(Event::inviteOpened, {{QStringLiteral("code"), QStringLiteral("secret-invite")}});
  EXPECT_TRUE(log.contains("Tracking event <invite_opened>: [code]"));
  EXPECT_FALSE(log.contains("secret-invite"));
}

TEST(AnalyticsWrapper, ADialogReportsOpenModalOnlyWithBothTypeAndLocation) {
  const struct {
    QString type;
    QString location;
    bool reported;
  } rows[] = {
      {QStringLiteral("Join Guild"), QStringLiteral("Guild List"), true},
      {QStringLiteral("Join Guild"), QString(), false},
      {QString(), QStringLiteral("Guild List"), false},
      {QString(), QString(), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type.toStdString() + " / " + row.location.toStdString());
    // Services and engine are new for each row, so the count starts at zero. They are declared
    // before the dialog and so destroyed after it.
    test::AppTestServices services;
    QQmlEngine engine;
    services.provide(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/DialogView.qml")));
    // Initial properties are set before the component completes, so type and location are already
    // there when the dialog first appears.
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties(
        {{QStringLiteral("title"), QStringLiteral("Join a server")},
         {QStringLiteral("analyticsType"), row.type},
         {QStringLiteral("analyticsFrom"), row.location}}));
    ASSERT_NE(dialog, nullptr) << component.errorString().toStdString();
    const auto events = services.analyticsClient.events();
    ASSERT_EQ(events.size(), row.reported ? 1u : 0u);
    // Without a report the list is empty, and events[0] below would be out of range.
    if (!row.reported) continue;
    EXPECT_EQ(events[0].name, QStringLiteral("open_modal"));
    EXPECT_EQ(std::get<QString>(events[0].properties.at(QStringLiteral("type"))), row.type);
    EXPECT_EQ(std::get<QString>(events[0].properties.at(QStringLiteral("location"))), row.location);

    // Each time it comes on screen again.
    auto* item = qobject_cast<QQuickItem*>(dialog.get());
    // Hiding adds no event and showing adds one, so the count goes from 1 to 2. The client is
    // asked again because `events` is an earlier copy.
    item->setVisible(false);
    item->setVisible(true);
    EXPECT_EQ(services.analyticsClient.events().size(), 2u);
  }
}

}  // namespace
}  // namespace tarnwick
