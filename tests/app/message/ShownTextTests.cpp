// What the views lay out of a text from the service or another user: no more than the service lets
// anyone send, and names on one line, whatever arrives.
#include <QLocale>
#include <QTimeZone>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "app/core/Localizer.h"
#include "app/history/TypingLine.h"
#include "app/message/ActionMessageData.h"
#include "app/message/ChannelLabel.h"
#include "app/message/EmbedDisplay.h"
#include "app/message/MessageRowData.h"
#include "app/message/MessageRowRules.h"
#include "app/message/ReferencePreview.h"
#include "app/message/ShownText.h"
#include "tests/app/message/MessageFixtures.h"

namespace tarnwick {
namespace {

// One UTF-16 unit, put after the text that was kept and not counted in its limit: "abcde" with a
// limit of 4 becomes four letters and this, five characters in all.
const QString ellipsis = QString(QChar(0x2026));
const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");  // two characters, four units

TEST(ShownText, LimitsCountCharactersAndNeverSplitAPair) {
  // The limit is in characters, not UTF-16 units. Three flags are six characters in twelve units;
  // a limit of 3 keeps three whole pairs, six units, which is one flag and the first pair of the
  // next. Cutting at three units instead would leave half a pair.
  const struct {
    const char* what;
    QString text;
    qsizetype limit;
    QString shown;
  } cases[] = {
      {"shorter", "abc", 4, "abc"},
      {"exactly at the limit", "abcd", 4, "abcd"},
      {"one over", "abcde", 4, "abcd" + ellipsis},
      {"pairs count as one character each", flag.repeated(2), 4, flag.repeated(2)},
      {"cut between two pairs", flag.repeated(3), 3, flag + flag.left(2) + ellipsis},
      {"a lone surrogate counts as one", QString(QChar(0xD800)) + "abc", 2, QString(QChar(0xD800)) + "a" + ellipsis},
      {"empty", "", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(limitedText(c.text, c.limit), c.shown) << c.what;
    // Qt's own conversion to UCS-4 is the independent count: one element for each pair and one for
    // a lone surrogate, so 0xD800 before "abc" gives 4.
    EXPECT_EQ(codePointCount(c.text), c.text.toUcs4().size()) << c.what;
  }
}

TEST(ShownText, EveryLineBreakIsOneSpace) {
  // In the literal, \ve and \ff are an escape followed by the letter e or f. The pair \r\n has to
  // give a single space, while the breaks outside ASCII are added as QChar values.
  const QString breaks = QStringLiteral("a\nb\r\nc\rd\ve\ff") + QChar(0x85) + "g" + QChar(0x2028) + "h" + QChar(0x2029) + "i";
  EXPECT_EQ(oneLine(breaks), QStringLiteral("a b c d e f g h i"));
  // Neighbouring breaks are neither merged nor trimmed, so two of them leave two spaces.
  EXPECT_EQ(oneLine(QStringLiteral("\n\n")), QStringLiteral("  "));
  EXPECT_EQ(oneLine(QStringLiteral("tab\tstays")), QStringLiteral("tab\tstays"));

  // A name goes through both rules: breaks become spaces, and no more than 32 characters are kept.
  // Exactly 32 pass without an ellipsis.
  EXPECT_EQ(shownName("Ada\nLovelace"), QStringLiteral("Ada Lovelace"));
  EXPECT_EQ(shownName(std::string(100'000, 'n')), QString(32, u'n') + ellipsis);
  EXPECT_EQ(shownName(std::string(32, 'n')), QString(32, u'n'));
}

ambrell::Message message(const std::function<void(ambrell::Message::Fields&)>& edit) {
  return ambrell::Message(test::messageFields(edit));
}

TEST(ShownText, RowsPreviewsAndListsLayOutNoMoreThanTheServiceAllows) {
  Localizer localizer;
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  const QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(18, 0), QTimeZone::utc());
  // "line", the break and "break" make 10 characters, which leaves 22 of a name's 32 for the x's.
  // The same value is then sent through every place below that shows a name.
  const std::string hostileName = "line\nbreak" + std::string(100'000, 'x');
  const QString shownHostileName = QStringLiteral("line break") + QString(22, u'x') + ellipsis;
  auto quoted = std::make_shared<ambrell::Message>(test::messageFields([&](ambrell::Message::Fields& f) {
    f.author.username = hostileName;
    f.content = "first\nsecond\r\n" + std::string(100'000, 'q');
  }));
  // The nick is on the member and the quoted message carries the name as its author's username, so
  // one row checks both sources of a name as well as the body and the preview.
  const auto row = MessageRowData::of(message([&](ambrell::Message::Fields& f) {
                                        f.type = ambrell::MessageType::reply;
                                        f.content = std::string(100'000, 'c');
                                        f.member.emplace();
                                        f.member->nick = hostileName;
                                        f.referenced_message = quoted;
                                      }),
                                      false, now, localizer, locale);
  EXPECT_EQ(row.body.text, QString(4000, u'c') + ellipsis);
  EXPECT_EQ(row.authorName, shownHostileName);
  EXPECT_EQ(row.reference.username, shownHostileName);
  // The start is 14 characters as sent and 13 as shown, because \r\n folds into one space. 14 and
  // 498 make 512, which matches a cut counted before the breaks are folded.
  EXPECT_EQ(row.reference.text, QStringLiteral("first second ") + QString(498, u'q') + ellipsis);

  // Within the limits a text is as it came, line breaks and all.
  const auto ordinary = MessageRowData::of(message([](ambrell::Message::Fields& f) { f.content = std::string(3999, 'c') + "\n"; }),
                                           false, now, localizer, locale);
  // 3,999 letters and the newline are exactly 4,000 characters, so nothing is cut. Unlike names
  // and previews, a body keeps its line breaks.
  EXPECT_EQ(ordinary.body.text, QString(3999, u'c') + u'\n');

  ambrell::TypingStart typing;
  typing.member.emplace();
  typing.member->nick = hostileName;
  EXPECT_EQ(typingNames({typing}), std::vector<QString>{shownHostileName});

  ambrell::Channel dm;
  dm.recipient_ids = std::vector<std::string>{"7"};
  ambrell::IDMap<ambrell::User> users;
  // The key has to equal the channel's recipient id, since the label of this channel is taken from
  // the user found under it.
  users["7"] = test::messageUser("7", hostileName);
  EXPECT_EQ(channelLabel(dm, users), shownHostileName);

  const auto joined = message([&](ambrell::Message::Fields& f) {
    f.type = ambrell::MessageType::guildMemberJoin;
    f.author.username = hostileName;
  });
  const ActionMessageData action = ActionMessageData::of(joined, std::string("10"), [](double) { return QString(); });
  // Fatal on purpose: front() on an empty list is undefined, so the test must stop here if no
  // values came.
  ASSERT_FALSE(action.values.isEmpty());
  EXPECT_EQ(action.values.front(), shownHostileName);
}

TEST(ShownText, AnEmbedKeepsEachTextWithinItsLimitAndAllWithinTheWhole) {
  const auto shown = [](const ambrell::Embed& embed) {
    return EmbedDisplay::of(embed, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
  };
  // Reads the first cell of a row only. That is enough here because each field in these embeds
  // takes a row of its own.
  const auto field = [](const EmbedDisplay& display, int row, const char* key) {
    return display.fieldRows[row].toList()[0].toMap()[QString::fromLatin1(key)].toString();
  };

  ambrell::Embed each;
  // "a", the break and "b" are three characters, so 253 more fill the author's 256; the break is
  // shown as a space.
  each.author = ambrell::EmbedAuthor{.name = "a\nb" + std::string(1000, 'a')};
  each.title = std::string(1000, 't');
  each.description = std::string(10'000, 'd');
  const EmbedDisplay limited = shown(each);
  EXPECT_EQ(limited.authorName, QStringLiteral("a b") + QString(253, u'a') + ellipsis);
  EXPECT_EQ(limited.title, QString(256, u't') + ellipsis);
  // The author's 257 characters and the title's 257 leave more of the whole than the description's own 4,096.
  EXPECT_EQ(limited.description, QString(4096, u'd') + ellipsis);

  ambrell::Embed whole;
  whole.description = std::string(4096, 'd');
  // Builds the optional list in place as 30 copies of one field, each with a name over 256 and a
  // value over 1,024.
  whole.fields.emplace(30, ambrell::EmbedField{std::string(300, 'n'), std::string(2000, 'v'), false});
  whole.footer = ambrell::EmbedFooter{.text = std::string(2048, 'f')};
  const EmbedDisplay cut = shown(whole);
  EXPECT_EQ(cut.description, QString(4096, u'd'));
  // 1,904 of the whole left: the first field's name (256 and the ellipsis), its value (1,024 and the
  // ellipsis), the second field's name, and the 365 left for its value; nothing after it.
  ASSERT_EQ(cut.fieldRows.size(), 2) << "the fields after it are left out";
  EXPECT_EQ(field(cut, 0, "name"), QString(256, u'n') + ellipsis);
  EXPECT_EQ(field(cut, 0, "value"), QString(1024, u'v') + ellipsis);
  EXPECT_EQ(field(cut, 1, "name"), QString(256, u'n') + ellipsis);
  // An ellipsis counts towards the whole for the texts before this one: 1,904 - 257 - 1,025 - 257
  // = 365. The one that ends this value comes on top.
  EXPECT_EQ(field(cut, 1, "value"), QString(365, u'v') + ellipsis);
  // With nothing of the whole left, the footer is empty and not a lone ellipsis.
  EXPECT_EQ(cut.footerText, QString());

  ambrell::Embed many;
  // 30 fields of 9 characters are only 270, far below every text limit, so the number of fields
  // alone decides the cut.
  many.fields.emplace(30, ambrell::EmbedField{"name", "value", false});
  EXPECT_EQ(shown(many).fieldRows.size(), 25) << "at most 25 fields";
}

}  // namespace
}  // namespace tarnwick
