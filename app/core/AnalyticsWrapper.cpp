/*
 * Turns a typed event and a loose QVariantMap into the name and typed properties the client takes.
 * Reports pass through event, which looks up the name, has typedProperties merge and convert the
 * values, and calls trackEvent on the calling thread. The client is held by reference and must
 * outlive this object.
 */
#include "app/core/AnalyticsWrapper.h"

#include <QDate>
#include <QStringList>
#include <QThread>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AnalyticsWrapper");

}  // namespace

AnalyticsWrapper::AnalyticsWrapper(AnalyticsClient& client, QString renderedLocale, QObject* parent)
    : QObject(parent), client_(client), renderedLocale_(std::move(renderedLocale)) {}

QString AnalyticsWrapper::eventName(EventType type) {
  // There is no default case, so compilers that check enum switches can point out an event type
  // added without a name.
  switch (type) {
    case EventType::openPopout: return QStringLiteral("open_popout");
    case EventType::openModal: return QStringLiteral("open_modal");
    case EventType::channelOpened: return QStringLiteral("channel_opened");
    case EventType::guildViewed: return QStringLiteral("guild_viewed");
    case EventType::dmListShown: return QStringLiteral("dm_list_viewed");
    case EventType::settingsPaneViewed: return QStringLiteral("settings_pane_viewed");
    case EventType::analyticsEnabled: return QStringLiteral("analytics_enabled");
    case EventType::analyticsDisabled: return QStringLiteral("analytics_disabled");
    case EventType::inviteOpened: return QStringLiteral("invite_opened");
    case EventType::networkActionInviteResolve: return QStringLiteral("network_action_invite_resolve");
    case EventType::resolveInvite: return QStringLiteral("resolve_invite");
    case EventType::supporterCtaClick: return QStringLiteral("supporter_cta_click");
    case EventType::impressionUserLogin: return QStringLiteral("impression_user_login");
    case EventType::impressionMultiAccountSwitchLanding: return QStringLiteral("impression_multi_account_switch_landing");
  }
  // Reached only by a value outside the enumeration, for instance one cast from an integer; the
  // name is then empty.
  return {};
}

void AnalyticsWrapper::event(EventType type, const QVariantMap& properties) const {
  const QString name = eventName(type);
  // The check spares joining the keys when debug logging is off. The list holds the caller's keys
  // alone, since the base properties are merged in later.
  if (log.isEnabled(AppLogger::Level::debug)) {
    log.debug(QStringLiteral("Tracking event <%1>: [%2]").arg(name, properties.keys().join(QStringLiteral(", "))).toStdString());
  }
  client_.trackEvent(name, typedProperties(properties));
}

void AnalyticsWrapper::reportModalOpened(const QString& type, const QString& location) const {
  // If either text is empty the whole event is dropped, not sent with a gap.
  if (type.isEmpty() || location.isEmpty()) return;
  event(EventType::openModal, {{QStringLiteral("type"), type}, {QStringLiteral("location"), location}});
}

QVariantMap AnalyticsWrapper::baseProperties() const {
  // Counts logical processors, and Qt gives 1 when it cannot find out the number.
  return {{QStringLiteral("cpu_core_count"), QThread::idealThreadCount()},
          {QStringLiteral("rendered_locale"), renderedLocale_}};
}

AnalyticsProperties AnalyticsWrapper::typedProperties(const QVariantMap& properties) const {
  QVariantMap merged = baseProperties();
  // Inserting over the base map lets the caller win: a passed "rendered_locale" replaces the base
  // one, while {"type": "x"} ends up as three properties.
  merged.insert(properties);
  AnalyticsProperties typed;
  for (auto it = merged.constBegin(); it != merged.constEnd(); ++it) {
    // A key whose value is absent is skipped here, so a caller can also remove a base property by
    // passing null for it.
    if (auto value = typedValue(it.value())) typed.emplace(it.key(), std::move(*value));
  }
  return typed;
}

std::optional<AnalyticsValue> AnalyticsWrapper::typedValue(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  switch (value.metaType().id()) {
    // A variant holding nullptr counts as valid, so the check above does not catch it.
    case QMetaType::Nullptr: return std::nullopt;
    case QMetaType::QString: return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::Bool: return value.toBool();
    // Integers of every width share the client's one 64-bit kind, so an int 8 and a qint64 8
    // arrive alike.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return qint64(value.toLongLong());
    case QMetaType::QDateTime: return value.toDateTime();
    // The client has no kind for a date alone, so it becomes the first moment of that day in local
    // time.
    case QMetaType::QDate: return value.toDate().startOfDay();
    default: break;
  }
  // Other types with a text form, such as QUrl, go as that text.
  if (value.canConvert<QString>()) return value.toString();
  // With no text form the type's name stands in, so the key still shows that a value was given.
  return QString::fromLatin1(value.typeName());
}

}  // namespace tarnwick
