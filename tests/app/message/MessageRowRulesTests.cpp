// What a message row draws of its message, decided in C++: the kind of row, the header's name and
// badge, the text and its emoji enlargement, the reply preview, the context menu and the copied link.
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "app/core/Localizer.h"
#include "app/message/MessageMenu.h"
#include "app/message/MessageRowData.h"
#include "app/message/MessageRowRules.h"
#include "app/message/MessageTextDisplay.h"
#include "app/message/ReferencePreview.h"
#include "tests/app/message/MessageFixtures.h"

namespace tarnwick {
namespace {

using ambrell::MessageType;
using ambrell::UserFlags;
using test::messageFields;

// Gives a message by value for the functions that take a reference, where the views would need a
// shared one.
ambrell::Message message(const std::function<void(ambrell::Message::Fields&)>& edit) {
  return ambrell::Message(messageFields(edit));
}

TEST(MessageRowKind, OrdinaryKindsHaveHeaderOrCompactRowsEveryOtherKindItsLine) {
  struct Case {
    MessageType type;
    bool shrunk;
    MessageRowKind kind;
  };
  // The shrunk flag matters to ordinary messages and replies alone. A join, a call and the raw
  // type 46 give an action row with either value, so a kind without a rule of its own falls to the
  // action line.
  const Case cases[] = {
      {MessageType::defaultMsg, false, MessageRowKind::header},
      {MessageType::defaultMsg, true, MessageRowKind::compact},
      {MessageType::reply, false, MessageRowKind::header},
      {MessageType::reply, true, MessageRowKind::compact},
      {MessageType::guildMemberJoin, false, MessageRowKind::action},
      {MessageType::guildMemberJoin, true, MessageRowKind::action},
      {MessageType::call, false, MessageRowKind::action},
      {MessageType::fromRaw(46), false, MessageRowKind::action},
  };
  for (const Case& c : cases) {
    const auto shown = message([&](ambrell::Message::Fields& f) { f.type = c.type; });
    EXPECT_EQ(messageRowKind(shown, c.shrunk), c.kind) << c.type.rawValue() << " shrunk " << c.shrunk;
  }
}

// The global name is set in every row of the table, so it would show up in the result if the
// function ever fell back to it.
TEST(MessageAuthorName, NicknameWinsOverUsernameAndTheGlobalNameIsNeverUsed) {
  struct Case {
    bool hasMember;
    std::optional<std::string> nick;
    const char* shown;
  };
  const Case cases[] = {
      {false, std::nullopt, "ada"},
      {true, std::nullopt, "ada"},
      {true, "Countess", "Countess"},
  };
  for (const Case& c : cases) {
    const auto shown = message([&](ambrell::Message::Fields& f) {
      f.author.global_name = "Ada Lovelace";
      if (c.hasMember) {
        // A member without a nickname is a case of its own: it must lead to the username "ada",
        // the same as no member at all.
        f.member.emplace();
        f.member->nick = c.nick;
      }
    });
    EXPECT_EQ(messageAuthorName(shown), QString::fromLatin1(c.shown));
  }
}

// The same message is asked twice because the two badges use different sources: the row prefers
// flags and falls back to public flags, while the reply quote looks at public flags only.
TEST(AuthorBadges, RowTakesFlagsThenPublicFlagsReplyOnlyPublicFlagsWebhookAlwaysShows) {
  const UserFlags staff{1};
  struct Case {
    const char* what;
    std::optional<bool> bot;
    bool webhook;
    std::optional<UserFlags> flags;
    std::optional<UserFlags> publicFlags;
    AuthorBadge row;
    AuthorBadge reply;
  };
  // The expected badges list whether it shows, its flags and whether it is a webhook. In the row
  // where flags and public flags differ, the row's badge has staff and the reply's has
  // verifiedBot. In the last one public flags are absent, so the reply's badge has no flags
  // although the row's does. A person gets the default, hidden badge even with a bot flag.
  const Case cases[] = {
      {"a person", std::nullopt, false, std::nullopt, UserFlags::verifiedBot, {}, {}},
      {"a bot without flags", true, false, std::nullopt, std::nullopt, {true, std::nullopt, false}, {true, std::nullopt, false}},
      {"a verified bot known by its public flags", true, false, std::nullopt, UserFlags::verifiedBot,
       {true, UserFlags::verifiedBot, false}, {true, UserFlags::verifiedBot, false}},
      {"a bot whose flags differ from its public ones", true, false, staff, UserFlags::verifiedBot,
       {true, staff, false}, {true, UserFlags::verifiedBot, false}},
      {"a webhook", false, true, std::nullopt, std::nullopt, {true, std::nullopt, true}, {true, std::nullopt, true}},
      {"a bot's webhook", true, true, UserFlags::verifiedBot, std::nullopt, {true, UserFlags::verifiedBot, true},
       {true, std::nullopt, true}},
  };
  for (const Case& c : cases) {
    const auto shown = message([&](ambrell::Message::Fields& f) {
      f.author.bot = c.bot;
      f.author.flags = c.flags;
      f.author.public_flags = c.publicFlags;
      // The presence of a webhook id is what marks a webhook; bot may be false at the same time,
      // and the badge must still show.
      if (c.webhook) f.webhook_id = "77";
    });
    EXPECT_EQ(rowAuthorBadge(shown), c.row) << c.what;
    EXPECT_EQ(replyAuthorBadge(shown), c.reply) << c.what;
  }
}

TEST(MessageLink, WebBaseChannelsGuildChannelMessageOnlyWithGuildAndChannel) {
  const QString base = QStringLiteral("https://chat.example/");
  // The base already ends in a slash, and the path must not get a second one. "@me" is accepted in
  // the place of a guild id, while an empty guild or channel gives no link at all.
  EXPECT_EQ(messageLink(base, "81", "82", "83"), QStringLiteral("https://chat.example/channels/81/82/83"));
  EXPECT_EQ(messageLink(base, "@me", "82", "83"), QStringLiteral("https://chat.example/channels/@me/82/83"));
  EXPECT_EQ(messageLink(base, "", "82", "83"), std::nullopt);
  EXPECT_EQ(messageLink(base, "81", "", "83"), std::nullopt);
}

// Reduces the entries to their keys with a dash for each divider, so that order and grouping can
// be compared as one list.
std::vector<QString> menuKeys(const std::vector<MessageMenuEntry>& entries) {
  std::vector<QString> keys;
  for (const MessageMenuEntry& entry : entries) keys.push_back(entry.divider ? QStringLiteral("—") : entry.textKey);
  return keys;
}

TEST(MessageMenu, EditOnlyOnTheSignedInUsersOwnMessage) {
  const std::vector<QString> others = {"Reply", "—", "Add Reaction", "Create Thread", "Pin Message", "—",
                                       "Delete Message", "—", "Copy Link", "Copy ID"};
  std::vector<QString> own = others;
  // Index 6 is where "Delete Message" stands in the shorter list, so Edit lands right after the
  // second divider and in front of the deletion, making 11 entries.
  own.insert(own.begin() + 6, QStringLiteral("Edit"));
  EXPECT_EQ(menuKeys(messageMenu("10", "10")), own);
  EXPECT_EQ(menuKeys(messageMenu("10", "11")), others);
  // An absent user id must not match any author, so the menu is the one for other people's
  // messages.
  EXPECT_EQ(menuKeys(messageMenu("10", std::nullopt)), others) << "no signed-in user known yet";

  const auto entries = messageMenu("10", "10");
  for (const MessageMenuEntry& entry : entries) {
    // The divider is tested first, so the action of a divider is not looked at. Every entry is
    // checked, which also catches a second one marked destructive by mistake.
    EXPECT_EQ(entry.destructive, !entry.divider && entry.action == MessageMenuAction::deleteMessage) << entry.textKey.toStdString();
  }
  EXPECT_EQ(entries.front().symbol, QStringLiteral("arrowshape.turn.up.left.fill"));
  EXPECT_EQ(entries.back().symbol, QStringLiteral("number.circle.fill"));
}

TEST(MessageMenu, ActionsWithNothingToDoWriteTheirLine) {
  using enum MessageMenuAction;
  // The text is not always the name of the action: edit writes "editMessage()".
  EXPECT_EQ(placeholderLine(addReaction), QStringLiteral("addReaction()"));
  EXPECT_EQ(placeholderLine(createThread), QStringLiteral("createThread()"));
  EXPECT_EQ(placeholderLine(pinMessage), QStringLiteral("pinMessage()"));
  EXPECT_EQ(placeholderLine(edit), QStringLiteral("editMessage()"));
  // These four do something real when chosen, so they must have no placeholder line.
  for (const MessageMenuAction action : {reply, deleteMessage, copyLink, copyID}) EXPECT_EQ(placeholderLine(action), std::nullopt);
}

TEST(MessageTextDisplay, EmojiAloneIsEnlargedWithHairSpacesAndTheEditMarkerOnlyInContinuations) {
  // U+200A, the hair space, replaces the ordinary space between enlarged emoji.
  const QString hair(QChar(0x200A));
  struct Case {
    const char16_t* content;
    bool shrunk;
    bool edited;
    MessageTextDisplay shown;
  };
  // In the first row the ordinary space between two emoji becomes a hair space and the second
  // field, the enlargement, is true. A letter, a line break or spaces alone leave the text as it
  // was at normal size. The last field needs both shrunk and edited. Empty content gives the
  // default value, even for an edited continuation.
  const Case cases[] = {
      {u"\U0001F600 \U0001F389", false, false, {true, true, QString::fromUtf16(u"\U0001F600") + hair + QString::fromUtf16(u"\U0001F389"), false}},
      {u"a \U0001F600", false, false, {true, false, QString::fromUtf16(u"a \U0001F600"), false}},
      {u"   ", false, false, {true, false, QStringLiteral("   "), false}},
      {u"\U0001F600\n\U0001F600", false, false, {true, false, QString::fromUtf16(u"\U0001F600\n\U0001F600"), false}},
      {u"fixed", true, true, {true, false, QStringLiteral("fixed"), true}},
      {u"fixed", false, true, {true, false, QStringLiteral("fixed"), false}},
      {u"fixed", true, false, {true, false, QStringLiteral("fixed"), false}},
      {u"", true, true, {}},
  };
  for (const Case& c : cases) {
    const QString content = QString::fromUtf16(c.content);
    EXPECT_EQ(messageTextDisplay(content, c.shrunk, c.edited), c.shown) << content.toStdString();
  }
}

TEST(ReferencePreview, QuoteOfTextAttachmentsStickersSystemMessagesAndAGoneMessage) {
  // Null stands for a quoted message that no longer exists; it is an expected input, not an error.
  EXPECT_EQ(ReferencePreview::of(nullptr).kind, ReferencePreview::Gone);

  // A system message has no text to quote, so it gets its own kind. It must outlive the call,
  // since its address is passed.
  const auto join = message([](ambrell::Message::Fields& f) { f.type = MessageType::guildMemberJoin; });
  EXPECT_EQ(ReferencePreview::of(&join).kind, ReferencePreview::Action);

  struct Case {
    const char* what;
    std::string content;
    bool attachment;
    bool embed;
    bool sticker;
    const char* text;
    bool attachmentNote;
    bool photoSymbol;
  };
  // The note stands in for missing text, so it appears for an attachment or a sticker alone but
  // not when there is text. The photo symbol follows attachments and embeds, not stickers, which
  // is why the sticker row has the note without the symbol. Line breaks become spaces to keep the
  // quote on one line.
  const Case cases[] = {
      {"text over lines", "first\nsecond\nthird", false, false, false, "first second third", false, false},
      {"an attachment alone", "", true, false, false, "", true, true},
      {"a sticker alone", "", false, false, true, "", true, false},
      {"text and an embed", "see this", false, true, false, "see this", false, true},
  };
  for (const Case& c : cases) {
    const auto quoted = message([&](ambrell::Message::Fields& f) {
      f.type = MessageType::reply;
      f.content = c.content;
      // The nickname is present in every case to show that the quote ignores it, unlike the header
      // of a row.
      f.member.emplace();
      f.member->nick = "Countess";
      if (c.attachment) f.attachments.emplace_back().id = "5";
      if (c.embed) f.embeds.emplace_back().title = "A page";
      if (c.sticker) f.sticker_items.emplace().push_back({"6", "wave", ambrell::StickerFormat::png});
    });
    const ReferencePreview preview = ReferencePreview::of(&quoted);
    EXPECT_EQ(preview.kind, ReferencePreview::Quote) << c.what;
    EXPECT_EQ(preview.username, QStringLiteral("ada")) << c.what << ": the username, never the nickname";
    EXPECT_EQ(preview.text, QString::fromLatin1(c.text)) << c.what;
    EXPECT_EQ(preview.attachmentNote, c.attachmentNote) << c.what;
    EXPECT_EQ(preview.photoSymbol, c.photoSymbol) << c.what;
  }
}

TEST(MessageRowData, HeaderTimesEditTimeAndTheAnsweredMessage) {
  Localizer localizer;
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  // Same day as the message, 18:00 in UTC. The row takes its time zone from this value, so 09:30
  // UTC is expected as 9:30 whatever the zone of the machine.
  const QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(18, 0), QTimeZone::utc());
  auto quoted = std::make_shared<ambrell::Message>(messageFields([](ambrell::Message::Fields& f) { f.id = "99"; }));
  const auto reply = message([&](ambrell::Message::Fields& f) {
    f.type = MessageType::reply;
    // 90 minutes after 09:30 gives the 11:00 expected below as the edit time.
    f.edited_timestamp = test::messageMorning() + std::chrono::minutes(90);
    f.referenced_message = quoted;
  });
  const MessageRowData row = MessageRowData::of(reply, false, now, localizer, locale);
  EXPECT_EQ(row.kind, MessageRowData::Header);
  EXPECT_TRUE(row.isReply);
  // In the zone of the clock's time.
  EXPECT_EQ(row.sentTime, locale.toString(QTime(9, 30), QLocale::ShortFormat));
  EXPECT_TRUE(row.edited);
  // Expected times are formatted by the same locale object as the row's, so the test does not
  // depend on how a Qt release spells the short format.
  EXPECT_EQ(row.editedTime, locale.toString(QTime(11, 0), QLocale::ShortFormat));
  EXPECT_FALSE(row.body.editedMarker) << "the header carries the edit";
  EXPECT_EQ(row.referencedID, QStringLiteral("99"));
  EXPECT_EQ(row.reference.kind, ReferencePreview::Quote);

  // The same message as a continuation: it has no header to carry the edit time, so the marker
  // moves into the text.
  const MessageRowData compact = MessageRowData::of(reply, true, now, localizer, locale);
  EXPECT_EQ(compact.kind, MessageRowData::Compact);
  EXPECT_TRUE(compact.body.editedMarker);
}

}  // namespace
}  // namespace tarnwick
