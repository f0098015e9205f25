/*
 * Picks a sentence key, its values, a symbol and a tint from a message's type.
 * ActionMessageData::of tests the types one by one and returns at the first match; a call goes on
 * to callSentence, which also weighs the signed-in user, the participants and the end time. A type
 * without a sentence of its own falls through to the last return, whose value messageTypeName
 * finds in typeNames or, failing that, writes as a number through typeCode. Nothing is kept
 * between messages.
 */
#include "app/message/ActionMessageData.h"

#include <chrono>
#include <type_traits>
#include <utility>

#include "app/core/Localizer.h"
#include "app/message/ShownText.h"

namespace tarnwick {

namespace {

using ambrell::MessageType;

// Searched from the top by messageTypeName. A type with no row here still gets a text, its number,
// so a missing row shows up only in the fallback sentence.
constexpr std::pair<MessageType, const char*> typeNames[] = {
    {MessageType::defaultMsg, "defaultMsg"},
    {MessageType::recipientAdd, "recipientAdd"},
    {MessageType::recipientRemove, "recipientRemove"},
    {MessageType::call, "call"},
    {MessageType::chNameChange, "chNameChange"},
    {MessageType::chIconChange, "chIconChange"},
    {MessageType::chPinnedMsg, "chPinnedMsg"},
    {MessageType::guildMemberJoin, "guildMemberJoin"},
    {MessageType::userPremiumGuildSub, "userPremiumGuildSub"},
    {MessageType::userPremiumGuildSubTier1, "userPremiumGuildSubTier1"},
    {MessageType::userPremiumGuildSubTier2, "userPremiumGuildSubTier2"},
    {MessageType::userPremiumGuildSubTier3, "userPremiumGuildSubTier3"},
    {MessageType::chFollowAdd, "chFollowAdd"},
    {MessageType::guildDiscoveryDisqualified, "guildDiscoveryDisqualified"},
    {MessageType::guildDiscoveryRequalified, "guildDiscoveryRequalified"},
    {MessageType::guildDiscoveryGraceInitial, "guildDiscoveryGraceInitial"},
    {MessageType::guildDiscoveryGraceFinal, "guildDiscoveryGraceFinal"},
    {MessageType::threadCreated, "threadCreated"},
    {MessageType::reply, "reply"},
    {MessageType::chatInputCmd, "chatInputCmd"},
    {MessageType::threadStarterMsg, "threadStarterMsg"},
    {MessageType::guildInviteReminder, "guildInviteReminder"},
    {MessageType::contextMenuCmd, "contextMenuCmd"},
    {MessageType::autoModAct, "autoModAct"},
};

// The code of a kind as it came: an enumeration's value, or the code an open enumeration keeps.
template <class Type>
int64_t typeCode(Type type) {
  // The branch depends on the template parameter, so the one not taken is never instantiated: a
  // plain enumeration needs no rawValue(), and a class type needs no cast to an integer.
  if constexpr (std::is_enum_v<Type>) return static_cast<int64_t>(type);
  else return type.rawValue();
}

ActionMessageData sentence(const char* key, QStringList values, const char* icon, ActionMessageData::Tint tint) {
  return {QString::fromUtf8(key), std::move(values), QString::fromUtf8(icon), tint};
}

// The order of the tests decides the sentence: unknown user, missed call, call without an end,
// then ended call with or without a readable length.
ActionMessageData callSentence(const ambrell::Message& message, std::optional<std::string_view> currentUserID,
                               const ActionMessageData::IntervalFormatter& interval) {
  const QString name = shownName(message.author().username);
  // Must come first, because the comparison below dereferences the optional.
  if (!currentUserID) {
    return sentence(tarnwick::textKey("An error ocurred when rendering this message!"), {}, "exclamationmark.circle",
                    ActionMessageData::Red);
  }
  const bool selfAuthored = *currentUserID == message.author().id;
  const auto& call = message.call();
  // One participant in a call somebody else started reads as missed. This is tested before the end
  // time, so it holds whether or not the call has ended.
  if (call && call->participants.size() == 1 && !selfAuthored) {
    return sentence(tarnwick::textKey("You missed a call from **%@**."), {name}, "phone.fill", ActionMessageData::Grey);
  }
  // Missing call details are treated like a call with no end time. Past this point both are
  // present, which the subtraction below relies on.
  if (!call || !call->ended_timestamp) {
    return sentence(tarnwick::textKey("**%@** started a call."), {name}, "phone.fill", ActionMessageData::Green);
  }
  // The message's own time stamp counts as the start of the call. Sent at 12:00:00 and ended at
  // 12:05:30 gives 330.0; fractions of a second are kept.
  const double seconds = std::chrono::duration<double>(*call->ended_timestamp - message.timestamp()).count();
  const std::optional<QString> length = interval(seconds);
  if (!length) {
    return sentence(tarnwick::textKey("**%@** started a call that lasted an unknown duration."), {name}, "phone.fill",
                    ActionMessageData::Green);
  }
  // The length stands in mid-sentence, so its capital is lowered: "About 5 minutes" becomes
  // "lasted about 5 minutes."
  return sentence(tarnwick::textKey("**%@** started a call that lasted %@."), {name, length->toLower()}, "phone.fill",
                  ActionMessageData::Green);
}

}  // namespace

QString messageTypeName(MessageType type) {
  for (const auto& [known, name] : typeNames) {
    if (type == known) return QString::fromLatin1(name);
  }
  return QString::number(typeCode(type));
}

ActionMessageData ActionMessageData::of(const ambrell::Message& message, std::optional<std::string_view> currentUserID,
                                        const IntervalFormatter& interval) {
  const QString name = shownName(message.author().username);
  const MessageType type = message.type();
  if (type == MessageType::recipientAdd) {
    // A recipient-add message names the added user as its first mention; without one it reads as
    // having added "" rather than failing.
    const QString added =
        message.mentions().empty() ? QString() : shownName(message.mentions().front().username);
    // Values follow the order of the placeholders: first the author, who did the adding, then the
    // added user.
    return sentence(tarnwick::textKey("**%@** added **%@** to the group."), {name, added}, "arrow.right", Green);
  }
  if (type == MessageType::recipientRemove) {
    return sentence(tarnwick::textKey("**%@** left the group."), {name}, "arrow.left", Red);
  }
  if (type == MessageType::call) return callSentence(message, currentUserID, interval);
  if (type == MessageType::guildMemberJoin) {
    return sentence(tarnwick::textKey("**%@** joined this server."), {name}, "arrow.right", Green);
  }
  if (type == MessageType::userPremiumGuildSub) {
    return sentence(tarnwick::textKey("**%@** just boosted the server!"), {name}, "rhombus.fill", Purple);
  }
  // Each level has its own whole sentence rather than the number as a value, since the bold "Level
  // 1!" has to be part of the key: asterisks inside a value would be shown as they are.
  if (type == MessageType::userPremiumGuildSubTier1) {
    return sentence(tarnwick::textKey("**%@** just boosted the server! This server has achieved **Level 1!**"), {name},
                    "rhombus.fill", Purple);
  }
  if (type == MessageType::userPremiumGuildSubTier2) {
    return sentence(tarnwick::textKey("**%@** just boosted the server! This server has achieved **Level 2!**"), {name},
                    "rhombus.fill", Purple);
  }
  if (type == MessageType::userPremiumGuildSubTier3) {
    return sentence(tarnwick::textKey("**%@** just boosted the server! This server has achieved **Level 3!**"), {name},
                    "rhombus.fill", Purple);
  }
  return sentence(tarnwick::textKey("Oops, rendering `%@` messages aren't supported yet :("), {messageTypeName(type)},
                  "questionmark", Grey);
}

// Wraps each string in a QVariant for the QML property and keeps the order, so a value's position
// still matches its placeholder.
QVariantList ActionMessageData::valueList() const {
  QVariantList list;
  for (const QString& value : values) list.append(value);
  return list;
}

}  // namespace tarnwick
