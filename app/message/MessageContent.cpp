/*
 * Turns a message passed from QML into what its views draw, and carries out the context menu's
 * actions. The calls that take a message unwrap the shared pointer from its QVariant first and
 * give back an empty result, or do nothing, when there is none; otherwise they pass it to the row,
 * action-line or menu rules, with the shared clock, the localizer and the default locale where
 * those are needed. The menu makes a round trip: menu() hands out an entry's action as an int, and
 * runMenuAction() casts that int back and acts on it.
 */
#include "app/message/MessageContent.h"

#include <cstdio>
#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include "app/core/AppLog.h"
#include "app/core/Formatters.h"
#include "app/core/Localizer.h"
#include "app/core/QmlServices.h"
#include "app/core/RequestFailure.h"
#include "app/core/ThemePalette.h"
#include "app/message/MessageContentServices.h"
#include "app/message/MessageRowRules.h"

namespace tarnwick {

namespace {

const AppLogger log("MessageView");

// A fixed purple for the boost lines, the same in both schemes.
const QColor boostPurple(0x9b59d0);

// A variant that is invalid or holds another type converts to a null pointer, so callers test the
// result before they use it.
std::shared_ptr<const ambrell::Message> messageOf(const QVariant& value) {
  return value.value<std::shared_ptr<const ambrell::Message>>();
}

// The view points into `text` without owning it, so callers keep the string in a named local for
// as long as the view is used. An empty id becomes "no user", which can never equal an author's
// id.
std::optional<std::string_view> userIDOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The ids are taken by value because the coroutine outlives the call that starts it; `deletion` is
// held by reference and has to live until the request ends. Nobody awaits the task, so a failure
// is caught and logged here.
QCoro::Task<void> deleteInBackground(MessageDeletion& deletion, std::string channelID, std::string messageID) {
  try {
    co_await deletion.deleteMessage(channelID, messageID);
  } catch (const std::exception& error) {
    // The message stays where it is; nothing is shown.
    log.warning("Message could not be deleted",
                {{"error", std::string(requestFailureKind(error))}, {"channel", channelID}, {"message", messageID}});
  }
}

void copyToClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

}  // namespace

MessageContent::MessageContent(MessageContentServices& services, const Localizer& localizer, QObject* parent)
    : QObject(parent), services_(services), localizer_(localizer) {}

MessageContent* MessageContent::create(QQmlEngine* engine, QJSEngine*) {
  return new MessageContent(*providedInstance<MessageContentServices>(engine), *providedInstance<Localizer>(engine));
}

MessageRowData MessageContent::row(const QVariant& message, bool shrunk) const {
  const auto shown = messageOf(message);
  if (!shown) return {};
  return MessageRowData::of(*shown, shrunk, services_.now(), localizer_, QLocale());
}

ActionMessageData MessageContent::action(const QVariant& message, const QString& currentUserID) const {
  const auto shown = messageOf(message);
  if (!shown) return {};
  const std::string userID = currentUserID.toStdString();
  return ActionMessageData::of(*shown, userIDOf(userID),
                               [this](double seconds) { return Formatters::interval(seconds, localizer_, QLocale()); });
}

QString MessageContent::sentDate(const QVariant& message) const {
  const auto shown = messageOf(message);
  if (!shown) return {};
  return MessageRowData::sentDateOf(*shown, services_.now(), localizer_, QLocale());
}

QColor MessageContent::actionColor(int tint, ThemePalette* palette) const {
  if (!palette) return {};
  switch (ActionMessageData::Tint(tint)) {
    case ActionMessageData::Green: return palette->success;
    case ActionMessageData::Red: return palette->danger;
    case ActionMessageData::Purple: return boostPurple;
    case ActionMessageData::Grey: return palette->gray;
  }
  // Reached when QML passes a number that matches no enumerator, which the cast above lets
  // through.
  return palette->gray;
}

QVariantList MessageContent::menu(const QVariant& message, const QString& currentUserID) const {
  const auto shown = messageOf(message);
  if (!shown) return {};
  const std::string userID = currentUserID.toStdString();
  QVariantList entries;
  for (const MessageMenuEntry& entry : messageMenu(shown->author().id, userIDOf(userID))) {
    // A divider keeps the default action, which is reply, so "reply" also tests that the entry is
    // no divider; without that test each divider would pass for the Reply entry.
    entries.append(QVariantMap{{QStringLiteral("divider"), entry.divider},
                               {QStringLiteral("action"), int(entry.action)},
                               {QStringLiteral("reply"), !entry.divider && entry.action == MessageMenuAction::reply},
                               {QStringLiteral("textKey"), entry.textKey},
                               {QStringLiteral("symbol"), entry.symbol},
                               {QStringLiteral("destructive"), entry.destructive}});
  }
  return entries;
}

void MessageContent::runMenuAction(int action, const QVariant& message, const QString& guildID,
                                   const QString& channelID) const {
  const auto shown = messageOf(message);
  if (!shown) return;
  const auto menuAction = MessageMenuAction(action);
  if (const auto line = placeholderLine(menuAction)) {
    std::printf("%s\n", qPrintable(*line));
    // Standard output is buffered when it goes to a pipe or a file; the flush makes the line
    // appear at once.
    std::fflush(stdout);
    return;
  }
  const QString messageID = QString::fromStdString(shown->id());
  switch (menuAction) {
    case MessageMenuAction::copyLink:
      // Without a guild or a channel there is no link, and the clipboard keeps what it held.
      if (const auto link = messageLink(MessageContentServices::webBase(), guildID, channelID, messageID)) {
        copyToClipboard(*link);
      }
      return;
    case MessageMenuAction::copyID: copyToClipboard(messageID); return;
    case MessageMenuAction::deleteMessage:
      deleteInBackground(services_.deletion(), shown->channel_id(), shown->id());
      return;
    // Reply ends here, as does a number outside the enumeration.
    default: return;
  }
}

}  // namespace tarnwick
