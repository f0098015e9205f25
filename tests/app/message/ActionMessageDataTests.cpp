// The line of a system message: the sentence, symbol and tint of every kind, the call wording by
// the signed-in user, and the fallback for kinds without a wording.
#include <QLocale>

#include <gtest/gtest.h>

#include "app/core/Formatters.h"
#include "app/core/Localizer.h"
#include "app/message/ActionMessageData.h"
#include "app/message/MarkdownTemplate.h"
#include "tests/app/message/MessageFixtures.h"

namespace tarnwick {
namespace {

using ambrell::MessageType;
using Tint = ActionMessageData::Tint;

// Fixes the language and region, so that expected lengths such as "5 minutes" do not depend on the
// machine that runs the tests.
ActionMessageData::IntervalFormatter englishInterval() {
  return [](double seconds) {
    // Built on the first call and shared by all formatters made here.
    static const Localizer localizer;
    return Formatters::interval(seconds, localizer, QLocale(QLocale::English, QLocale::UnitedStates));
  };
}

// Builds a message from the shared fixture, changed by `edit`, and returns its line. The default
// user "10" is the one the call cases below treat as the message's author.
ActionMessageData lineOf(const std::function<void(ambrell::Message::Fields&)>& edit,
                         std::optional<std::string_view> currentUser = "10",
                         const ActionMessageData::IntervalFormatter& interval = englishInterval()) {
  return ActionMessageData::of(ambrell::Message(test::messageFields(edit)), currentUser, interval);
}

// The key keeps its %@ placeholders and the names travel apart in `values`, in the order of the
// placeholders. The expected keys are therefore the unfilled sentences.
TEST(ActionMessageData, EveryKindWithAWordingHasItsSentenceSymbolAndTint) {
  struct Case {
    MessageType type;
    const char* key;
    QStringList values;
    const char* icon;
    Tint tint;
  };
  const Case cases[] = {
      {MessageType::recipientAdd, "**%@** added **%@** to the group.", {"ada", "bea"}, "arrow.right", Tint::Green},
      {MessageType::recipientRemove, "**%@** left the group.", {"ada"}, "arrow.left", Tint::Red},
      {MessageType::guildMemberJoin, "**%@** joined this server.", {"ada"}, "arrow.right", Tint::Green},
      {MessageType::userPremiumGuildSub, "**%@** just boosted the server!", {"ada"}, "rhombus.fill", Tint::Purple},
      {MessageType::userPremiumGuildSubTier1, "**%@** just boosted the server! This server has achieved **Level 1!**",
       {"ada"}, "rhombus.fill", Tint::Purple},
      {MessageType::userPremiumGuildSubTier2, "**%@** just boosted the server! This server has achieved **Level 2!**",
       {"ada"}, "rhombus.fill", Tint::Purple},
      {MessageType::userPremiumGuildSubTier3, "**%@** just boosted the server! This server has achieved **Level 3!**",
       {"ada"}, "rhombus.fill", Tint::Purple},
  };
  // Each kind gets the same two mentions, though only recipientAdd has a place for one. This also
  // checks that the other kinds leave mentions out of their values.
  for (const Case& c : cases) {
    const ActionMessageData line = lineOf([&](ambrell::Message::Fields& f) {
      f.type = c.type;
      // Only the first mention is named.
      f.mentions = {test::messageUser("11", "bea"), test::messageUser("12", "cy")};
    });
    // Compares sentence, values, symbol and tint at once; the raw type code tells which row
    // failed.
    EXPECT_EQ(line, (ActionMessageData{QString::fromUtf8(c.key), c.values, QString::fromLatin1(c.icon), c.tint}))
        << c.type.rawValue();
  }
}

// The sentence is the same for all these kinds, and only its value differs: the name of the case
// or, for a code without a name, the number as text.
TEST(ActionMessageData, KindsWithoutAWordingNameTheirCaseOrTheirCode) {
  struct Case {
    MessageType type;
    const char* name;
  };
  const Case cases[] = {
      {MessageType::defaultMsg, "defaultMsg"},
      {MessageType::reply, "reply"},
      {MessageType::chNameChange, "chNameChange"},
      {MessageType::chIconChange, "chIconChange"},
      {MessageType::chPinnedMsg, "chPinnedMsg"},
      {MessageType::chFollowAdd, "chFollowAdd"},
      {MessageType::guildDiscoveryDisqualified, "guildDiscoveryDisqualified"},
      {MessageType::guildDiscoveryRequalified, "guildDiscoveryRequalified"},
      {MessageType::guildDiscoveryGraceInitial, "guildDiscoveryGraceInitial"},
      {MessageType::guildDiscoveryGraceFinal, "guildDiscoveryGraceFinal"},
      {MessageType::threadCreated, "threadCreated"},
      {MessageType::chatInputCmd, "chatInputCmd"},
      {MessageType::threadStarterMsg, "threadStarterMsg"},
      {MessageType::guildInviteReminder, "guildInviteReminder"},
      {MessageType::contextMenuCmd, "contextMenuCmd"},
      {MessageType::autoModAct, "autoModAct"},
      // Codes the client has no name for: the code stands in the sentence.
      {MessageType::fromRaw(13), "13"},
      {MessageType::fromRaw(46), "46"},
  };
  for (const Case& c : cases) {
    const ActionMessageData line = lineOf([&](ambrell::Message::Fields& f) { f.type = c.type; });
    // The name is expected as a value and not inside the key, so one key serves all kinds without
    // a wording.
    EXPECT_EQ(line, (ActionMessageData{QStringLiteral("Oops, rendering `%@` messages aren't supported yet :("),
                                       {QString::fromLatin1(c.name)}, QStringLiteral("questionmark"), Tint::Grey}))
        << c.name;
  }
}

// The sentence has two placeholders, so two values are expected even when there is no mention to
// take the second name from.
TEST(ActionMessageData, ARecipientAddWithoutMentionsAddsNobodyByName) {
  const ActionMessageData line = lineOf([](ambrell::Message::Fields& f) { f.type = MessageType::recipientAdd; });
  EXPECT_EQ(line.values, (QStringList{"ada", ""}));
}

// Call messages are the one kind here whose wording depends on who is looking. With "10" as the
// only participant, user "11" has missed the call, while "10" reads that it started.
TEST(ActionMessageData, CallWordingBySignedInUserParticipantsAndLength) {
  struct Case {
    const char* what;
    // Kept apart from the participants, because a message without call data differs from a call
    // with few participants: user "11" then reads that a call started, not that one was missed.
    bool hasCall;
    std::vector<std::string> participants;
    // Seconds from messageMorning() to the end of the call; unset means that no end is recorded,
    // and the sentence then gives no length.
    std::optional<int> lastedSeconds;
    std::optional<std::string_view> currentUser;
    ActionMessageData line;
  };
  const QStringList ada = {QStringLiteral("ada")};
  // The first row has an end and a participant, yet the missing user alone decides its line. The
  // last two rows differ only in the end time, which adds the length as a second value.
  const Case cases[] = {
      {"no signed-in user", true, {"11"}, 300, std::nullopt,
       {"An error ocurred when rendering this message!", {}, "exclamationmark.circle", Tint::Red}},
      {"missed, from another user", true, {"10"}, std::nullopt, "11", {"You missed a call from **%@**.", ada, "phone.fill", Tint::Grey}},
      {"one participant, seen by its author", true, {"10"}, std::nullopt, "10",
       {"**%@** started a call.", ada, "phone.fill", Tint::Green}},
      {"no call data", false, {}, std::nullopt, "11", {"**%@** started a call.", ada, "phone.fill", Tint::Green}},
      {"two participants, five minutes", true, {"10", "11"}, 300, "11",
       {"**%@** started a call that lasted %@.", {"ada", "5 minutes"}, "phone.fill", Tint::Green}},
      {"two participants, still going", true, {"10", "11"}, std::nullopt, "11",
       {"**%@** started a call.", ada, "phone.fill", Tint::Green}},
  };
  for (const Case& c : cases) {
    // Made here and not through lineOf(), because the call data is set on the finished message.
    ambrell::Message shown(test::messageFields([](ambrell::Message::Fields& f) { f.type = MessageType::call; }));
    if (c.hasCall) {
      ambrell::CallMessageComponent data;
      data.participants = c.participants;
      // The end is given as a point in time, so the length has to be worked out from it: 300
      // seconds after messageMorning() must read as "5 minutes".
      if (c.lastedSeconds) data.ended_timestamp = test::messageMorning() + std::chrono::seconds(*c.lastedSeconds);
      shown.set_call(data);
    }
    EXPECT_EQ(ActionMessageData::of(shown, c.currentUser, englishInterval()), c.line) << c.what;
  }
}

// When the formatter returns nothing, a separate sentence is used that has no placeholder for the
// length, so the author's name is the only value.
TEST(ActionMessageData, ACallLengthWithoutWordsReadsAsUnknown) {
  ambrell::Message shown(test::messageFields([](ambrell::Message::Fields& f) { f.type = MessageType::call; }));
  ambrell::CallMessageComponent data;
  data.participants = {"10", "11"};
  // An end and two participants lead to the wording with a length, as in the five-minute case
  // above. Without them the formatter's answer would not matter.
  data.ended_timestamp = test::messageMorning() + std::chrono::seconds(42);
  shown.set_call(data);
  // Stands in for a formatter that has no words for the length.
  const ActionMessageData line = ActionMessageData::of(shown, "11", [](double) { return std::optional<QString>(); });
  EXPECT_EQ(line.textKey, QStringLiteral("**%@** started a call that lasted an unknown duration."));
  EXPECT_EQ(line.values, QStringList{QStringLiteral("ada")});
}

// Follows a name through both steps, from the message to its values and from there to HTML, since
// the name must survive the Markdown conversion of the sentence around it.
TEST(ActionMessageData, NamesAreShownExactlyAsTheyAreInTheBoldRun) {
  const ActionMessageData line = lineOf([](ambrell::Message::Fields& f) {
    f.type = MessageType::guildMemberJoin;
    // Holds Markdown and HTML markers at once, so that a name read as either would change the
    // result.
    f.author.username = "**not bold** <b>";
  });
  QVariantList values;
  // The template takes its values as variants, so the strings are wrapped one by one.
  for (const QString& value : line.values) values.append(value);
  const QString html = markdownTemplateToHtml(line.textKey, values, MarkdownSyntax::inlineOnlyPreservingWhitespace);
  // The bold comes from the sentence's own stars. The stars in the name stay characters, and its
  // angle brackets are escaped.
  EXPECT_TRUE(html.contains(QStringLiteral("<b>**not bold** &lt;b&gt;</b>"))) << html.toStdString();
  // Shows that the text after the name is still there and outside the bold run.
  EXPECT_TRUE(html.contains(QStringLiteral(" joined this server."))) << html.toStdString();
}

}  // namespace
}  // namespace tarnwick
