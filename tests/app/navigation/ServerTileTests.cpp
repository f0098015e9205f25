/*
 * Tests the functions that decide how server and folder tiles look, and how a GuildFolder is made
 * from a stored folder and the known guilds. They take plain flags, names, ids and colours, so no
 * view is created. Some build on others: an icon hash becomes an address, the address decides
 * between a still and an animated picture, and a folder's first guild gives the id from which the
 * key of its open state is made.
 */
#include <gtest/gtest.h>

#include "app/navigation/GuildFolder.h"
#include "app/navigation/ServerTile.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

// Words are split at spaces and not at tabs, so "one\ttab" counts as one word and gives "o".
// Leading, trailing and repeated spaces add no empty words, and a name of spaces alone gives no
// initials.
TEST(ServerTile, InitialsTakeTheFirstCharacterOfEachWord) {
  const struct {
    QString name;
    QString expected;
  } cases[] = {
      {QStringLiteral("My cool server"), QStringLiteral("Mcs")},
      {QStringLiteral("  spaced   out  "), QStringLiteral("so")},
      {QStringLiteral("   "), QString()},
      {QString(), QString()},
      {QStringLiteral("one\ttab"), QStringLiteral("o")},
      {QString::fromUtf8("\xc3\x89lan club"), QString::fromUtf8("\xc3\x89" "c")},
      {QString::fromUtf8("e\xcc\x81" "cole du soir"), QString::fromUtf8("e\xcc\x81" "ds")},
      {QString::fromUtf8("\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7 Family Night"),
       QString::fromUtf8("\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7" "FN")},
      {QString::fromUtf8("\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa Berlin"), QString::fromUtf8("\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa" "B")},
  };
  // A character is what a reader sees as one, not one code unit: an e with a combining accent, a
  // family emoji made of joined parts and a flag made of two symbols each have to come through
  // whole.
  for (const auto& c : cases) EXPECT_EQ(serverInitials(c.name), c.expected) << c.name.toStdString();
}

TEST(ServerTile, IconAddresses) {
  test::ConfigOverride cdn([](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; });
  EXPECT_EQ(serverIconURL("42", std::nullopt), std::nullopt);
  const QUrl still = *serverIconURL("42", "abc");
  EXPECT_EQ(still.toString(), "https://cdn.test/icons/42/abc.webp?size=240");
  EXPECT_FALSE(isAnimatedIcon(still));
  // A hash starting with "a_" marks an animated icon. Its address is first made as .webp like the
  // others; animatedIconURL then swaps the ending for .gif and keeps the query, or adds .gif when
  // there is no ending.
  const QUrl animated = *serverIconURL("42", "a_abc");
  EXPECT_TRUE(isAnimatedIcon(animated));
  EXPECT_EQ(animatedIconURL(animated).toString(), "https://cdn.test/icons/42/a_abc.gif?size=240");
  EXPECT_EQ(animatedIconURL(QUrl("https://cdn.test/icons/42/a_abc")).toString(), "https://cdn.test/icons/42/a_abc.gif");
  // A hash cannot climb out of its folder.
  EXPECT_EQ(serverIconURL("42", "../x")->toString(QUrl::FullyEncoded), "https://cdn.test/icons/42/..%2Fx.webp?size=240");
}

// The first flag wins over the second, and both win over the address. Without them the file name
// decides: a_b.webp is animated, b.webp is still. An empty or malformed address falls back to the
// initials.
TEST(ServerTile, PictureChoice) {
  using enum ServerTilePicture;
  EXPECT_EQ(serverTilePicture(true, true, QStringLiteral("https://cdn.test/icons/1/a.webp")), assetImage);
  EXPECT_EQ(serverTilePicture(false, true, QStringLiteral("https://cdn.test/icons/1/a.webp")), symbol);
  EXPECT_EQ(serverTilePicture(false, false, QStringLiteral("https://cdn.test/icons/1/a_b.webp?size=240")), animatedIcon);
  EXPECT_EQ(serverTilePicture(false, false, QStringLiteral("https://cdn.test/icons/1/b.webp?size=240")), stillIcon);
  EXPECT_EQ(serverTilePicture(false, false, QString()), initials);
  EXPECT_EQ(serverTilePicture(false, false, QStringLiteral("http://[bad")), initials);
}

// Selected wins over hovered for the pill: 40 when selected, 20 when just hovered, 8 at rest.
// noIndicator hides the pill without changing its height, so the last case has 20 but is not
// shown.
TEST(ServerTile, PillFillAndCorners) {
  const QColor accent(10, 20, 30);
  const QColor green(Qt::green);
  const struct {
    const char* name;
    bool selected, hovered, noIndicator, hasIcon;
    std::optional<QColor> own;
    int pill;
    bool pillShown;
    QColor fill;
    int radius;
  } cases[] = {
      {"at rest", false, false, false, false, std::nullopt, 8, false, railGray(0.25), 24},
      {"hovered", false, true, false, false, std::nullopt, 20, true, accent, 16},
      {"selected home", true, false, false, false, std::nullopt, 40, true, accent, 16},
      {"selected and hovered keeps 40", true, true, false, false, std::nullopt, 40, true, accent, 16},
      {"hovered with an icon", false, true, false, true, std::nullopt, 20, true, railGray(0.35), 16},
      {"resting icon", false, false, false, true, std::nullopt, 8, false, railGray(0.25), 24},
      {"add a server hovered", false, true, true, false, green, 20, false, green, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serverPillHeight(c.selected, c.hovered), c.pill) << c.name;
    EXPECT_EQ(serverPillShown(c.selected, c.hovered, c.noIndicator), c.pillShown) << c.name;
    // The fill and corner functions take hovered before selected, the pill functions the other way
    // round. All are bools, so a swap would still compile.
    EXPECT_EQ(serverTileFill(c.hovered, c.selected, c.hasIcon, c.own, accent), c.fill) << c.name;
    EXPECT_EQ(serverTileCornerRadius(c.hovered, c.selected), c.radius) << c.name;
  }
}

// The id is copied first and moved second; in the other order the copy would read a moved-from
// string.
ambrell::PreloadedGuild guild(std::string id, std::string name) {
  ambrell::PreloadedGuild guild;
  guild.id = id;
  guild.properties.id = std::move(id);
  guild.properties.name = std::move(name);
  return guild;
}

TEST(GuildFolder, MadeFromTheServerList) {
  ambrell::IDMap<ambrell::PreloadedGuild> guilds{{"1", guild("1", "Hikers")}, {"2", guild("2", "Board Games")}};
  // The order follows guild_ids, and "gone" is skipped because the map does not have it, so three
  // ids give two guilds. The folder's id() is that of its first guild, "2", not the stored "9".
  const auto named = GuildFolder::make({.id = "9", .name = "Hobbies", .guild_ids = {"2", "gone", "1"}, .color = 0xFF0000}, guilds);
  EXPECT_EQ(named.name, "Hobbies");
  ASSERT_EQ(named.guilds.size(), 2u);
  EXPECT_EQ(named.guilds[0].id, "2");
  EXPECT_EQ(named.id(), "2");
  EXPECT_EQ(named.color, QColor(255, 0, 0));

  // Without a name the guilds' names are joined in folder order. The colour number splits into one
  // byte each for red, green and blue: 0x9B59B6 gives 0x9B, 0x59 and 0xB6.
  const auto unnamed = GuildFolder::make({.id = "9", .guild_ids = {"1", "2"}, .color = 0x9B59B6}, guilds);
  EXPECT_EQ(unnamed.name, "Hikers, Board Games");
  EXPECT_EQ(unnamed.color, QColor(0x9B, 0x59, 0xB6));

  // With no known guild left, the name and id are empty, and the key has nothing between its dots.
  const auto empty = GuildFolder::make({.id = "9", .guild_ids = {"gone"}}, guilds);
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(empty.id(), "");
  EXPECT_EQ(empty.color, std::nullopt);
  EXPECT_EQ(folderOpenKey(empty.id()), "folders..open");
  EXPECT_EQ(folderOpenKey("2"), "folders.2.open");
}

TEST(GuildFolder, TileLook) {
  // Closed, the folder is 48 high however many guilds it holds. Open with six it is 48 + 6 × 56 =
  // 384, and open with none it stays at 48.
  EXPECT_EQ(folderHeight(false, 6), 48);
  EXPECT_EQ(folderHeight(true, 6), 384);
  EXPECT_EQ(folderHeight(true, 0), 48);
  EXPECT_TRUE(folderPillShown(true, false));
  EXPECT_FALSE(folderPillShown(true, true));
  EXPECT_FALSE(folderPillShown(false, false));
  const QColor red(255, 0, 0);
  // With the first flag set the folder's colour is ignored in favour of a gray. Without it the
  // colour is used half transparent or a little weaker, depending on the second flag.
  EXPECT_EQ(folderTileFill(true, true, red), railGray(0.25));
  EXPECT_EQ(folderTileFill(true, false, red), railGray(0.15));
  // QColor stores alpha as an integer, so 0.5 and 0.4 may come back slightly off and are compared
  // with a tolerance.
  EXPECT_NEAR(folderTileFill(false, true, red).alphaF(), 0.5, 0.001);
  EXPECT_NEAR(folderTileFill(false, false, red).alphaF(), 0.4, 0.001);
  EXPECT_EQ(folderTileFill(false, false, red).red(), 255);
}

}  // namespace
}  // namespace tarnwick
