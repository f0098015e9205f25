// An embed's card as C++ decides it: the rows of its fields, the size of its image, the colour of its
// band, and which addresses it may open or fetch.
#include <QLocale>
#include <QTimeZone>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "app/message/EmbedDisplay.h"
#include "app/message/EmbedLayout.h"
#include "tests/app/message/MessageFixtures.h"

namespace tarnwick {
namespace {

// "i" for an inline field, "n" for inline false, "-" for inline absent; each named by its position.
std::vector<ambrell::EmbedField> fields(std::string_view kinds) {
  std::vector<ambrell::EmbedField> list;
  for (char kind : kinds) {
    ambrell::EmbedField field;
    // The size before the push is the field's position, so the first field is named "0".
    field.name = std::to_string(list.size());
    // For "-" neither condition holds and inline_ keeps its unset state, which is a different
    // input from false.
    if (kind == 'i') field.inline_ = true;
    if (kind == 'n') field.inline_ = false;
    list.push_back(field);
  }
  return list;
}

// Reduces the grouped fields to their names, so that rows can be compared with plain tables and a
// wrong order shows as well as a wrong split.
std::vector<std::vector<std::string>> names(const std::vector<std::vector<ambrell::EmbedField>>& rows) {
  std::vector<std::vector<std::string>> result;
  for (const auto& row : rows) {
    auto& named = result.emplace_back();
    for (const auto& field : row) named.push_back(field.name);
  }
  return result;
}

// A field that is not inline closes the row before it, even a short one: "iini" gives 0 and 1
// together, then 2 alone, then 3 in a new row. An absent flag counts as not inline, as "i-i"
// shows.
TEST(EmbedFieldRows, InlineFieldsFillRowsOfThreeAndAnyOtherFieldStandsAlone) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* kinds;
    Rows rows;
  };
  // Seven inline fields split into 3, 3 and 1. In "iiini" the third field has just filled the row,
  // and no empty row may appear before field 3.
  const Case cases[] = {
      {"", {}},
      {"iiiii", {{"0", "1", "2"}, {"3", "4"}}},
      {"iini", {{"0", "1"}, {"2"}, {"3"}}},
      {"i-i", {{"0"}, {"1"}, {"2"}}},
      {"nn", {{"0"}, {"1"}}},
      {"iiiiiii", {{"0", "1", "2"}, {"3", "4", "5"}, {"6"}}},
      {"iiini", {{"0", "1", "2"}, {"3"}, {"4"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(groupFields(fields(c.kinds))), c.rows) << c.kinds;
}

// Only the width is limited: 1000 by 500 shrinks by 384/1000 to 384 by 192, while 200 by 400 stays
// as it is. A known width with an unknown height keeps its width, up to 384, and takes the height
// 216.
TEST(EmbedImageSize, AtMost384WideKeepingProportionsElse216High) {
  struct Case {
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    QSizeF size;
  };
  const Case cases[] = {
      {1000, 500, {384, 192}},
      {200, 400, {200, 400}},
      {std::nullopt, std::nullopt, {384, 216}},
      {std::nullopt, 100, {384, 216}},
      {300, std::nullopt, {300, 216}},
      {800, std::nullopt, {384, 216}},
      // Sides of nothing are taken as unknown, never divided by.
      {0, 500, {384, 216}},
      {500, 0, {384, 216}},
      {-20, -10, {384, 216}},
  };
  for (const Case& c : cases) {
    // The -1 only marks an absent side in the failure message; the function itself gets the
    // optionals.
    EXPECT_EQ(embedImageSize(c.width, c.height), c.size) << c.width.value_or(-1) << "x" << c.height.value_or(-1);
  }
}

// Zero is a colour, black, and must not be taken for no colour; only an absent value leaves the
// band out.
TEST(EmbedStripColor, RedGreenBlueFromTheLowBytesAndNoBandWithoutAColour) {
  EXPECT_EQ(embedStripColor(0xFF0000), QColor(255, 0, 0));
  EXPECT_EQ(embedStripColor(0), QColor(0, 0, 0));
  EXPECT_EQ(embedStripColor(0x3366CC), QColor(0x33, 0x66, 0xCC));
  EXPECT_EQ(embedStripColor(0x7F123456), QColor(0x12, 0x34, 0x56)) << "higher bits are ignored";
  EXPECT_EQ(embedStripColor(std::nullopt), std::nullopt);
}

// Fixes region and time zone, because the footer's date depends on both.
EmbedDisplay display(const ambrell::Embed& embed) {
  return EmbedDisplay::of(embed, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
}

// Title and colour are set on purpose: without them the missing title and band would prove nothing
// about the type.
TEST(EmbedDisplay, AGifSentAsAVideoIsOnlyItsNotice) {
  ambrell::Embed embed;
  embed.type = ambrell::EmbedType::gifVid;
  embed.title = "A cat";
  embed.color = 0xFF0000;
  const EmbedDisplay shown = display(embed);
  EXPECT_TRUE(shown.gifvNotice);
  EXPECT_FALSE(shown.hasTitle);
  EXPECT_FALSE(shown.hasStrip);
}

// Opening a link and fetching an image follow different rules, so each row states both. A mailto
// address may be opened but is no source for an image.
TEST(EmbedDisplay, LinksOpenOnlyWebAddressesAndImagesComeOnlyFromThem) {
  struct Case {
    const char* address;
    bool link;
    bool image;
  };
  const Case cases[] = {
      {"https://example.org/a", true, true},
      {"http://example.org/a", true, true},
      {"mailto:ada@example.org", true, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"data:image/png;base64,AAAA", false, false},
      {"qrc:/images/NitroSubscriber.svg", false, false},
      {"not an address", false, false},
  };
  for (const Case& c : cases) {
    ambrell::Embed embed;
    embed.title = "Title";
    // The same address goes into each place that can carry one: title, author, author icon, image
    // and footer icon. One row thus checks them all.
    embed.url = c.address;
    embed.author = ambrell::EmbedAuthor{.name = "Author", .url = c.address, .icon_url = c.address};
    embed.image = ambrell::EmbedMedia{.url = c.address};
    embed.footer = ambrell::EmbedFooter{.text = "Footer", .icon_url = c.address};
    const EmbedDisplay shown = display(embed);
    // A refused address shows as an empty link or source; the texts it belonged to are not checked
    // here.
    EXPECT_EQ(!shown.titleLink.isEmpty(), c.link) << c.address;
    EXPECT_EQ(!shown.authorLink.isEmpty(), c.link) << c.address;
    EXPECT_EQ(!shown.authorIcon.isEmpty(), c.image) << c.address;
    EXPECT_EQ(!shown.imageUrl.isEmpty(), c.image) << c.address;
    EXPECT_EQ(!shown.footerIcon.isEmpty(), c.image) << c.address;
    // The icons keep their place (an empty square) when their address may not be fetched.
    EXPECT_TRUE(shown.hasAuthorIcon && shown.hasFooterIcon && shown.hasImage) << c.address;
  }
}

// The same embed is shown twice, first with only a timestamp and then with a footer too, so the
// footer alone makes the difference.
TEST(EmbedDisplay, TheDateShowsOnlyInTheFooterAndFieldsComeInRows) {
  ambrell::Embed embed;
  embed.timestamp = test::messageMorning();
  embed.fields = fields("iin");
  EXPECT_EQ(display(embed).footerDate, QString()) << "no footer, no date";
  EXPECT_FALSE(display(embed).hasFooter);

  embed.footer = ambrell::EmbedFooter{.text = "CI"};
  const EmbedDisplay shown = display(embed);
  EXPECT_EQ(shown.footerText, QStringLiteral("CI"));
  // The expected text is made with the same region as in display(), so the test does not depend on
  // how that region writes a short date.
  EXPECT_EQ(shown.footerDate, QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(2024, 5, 6), QLocale::ShortFormat));
  // Must hold before the rows are indexed, so a wrong count ends the test here.
  ASSERT_EQ(shown.fieldRows.size(), 2);
  EXPECT_EQ(shown.fieldRows[0].toList().size(), 2);
  // "iin" gives a row of two and a row of one, so the single field of the second row is the third,
  // named "2".
  EXPECT_EQ(shown.fieldRows[1].toList()[0].toMap()[QStringLiteral("name")], QStringLiteral("2"));
}

}  // namespace
}  // namespace tarnwick
