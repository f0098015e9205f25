/*
 * Tests the row model of a server folder: which guilds become rows, what an update signals, and
 * how the open state is kept. setFolder replaces the content, and the first guild's id becomes the
 * folder's key. storeOpen and storedOpen use that key in Preferences, as in folders.1.open, so a
 * folder has to be set before its open state means anything.
 */
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/Preferences.h"
#include "app/navigation/ServerFolderModel.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

ambrell::PreloadedGuild guild(std::string id, std::string name, std::optional<std::string> icon = std::nullopt) {
  ambrell::PreloadedGuild guild;
  guild.id = guild.properties.id = std::move(id);
  guild.properties.name = std::move(name);
  guild.properties.icon = std::move(icon);
  return guild;
}

TEST(ServerFolderModel, GuildsKeyedByIdAndTheOpenStateKeptPerFolder) {
  // Fixes the start of the icon addresses, so that they can be compared in full.
  test::ConfigOverride cdn([](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; });
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("p.ini")));
  ServerFolderModel model(preferences);
  test::CheckedModel checked(model);

  // Guild 1 comes twice but gets one row, so three guilds make two rows. The first copy is kept,
  // as its icon in row 0 shows; the second has none.
  model.setFolder({QStringLiteral("Hobbies"), {guild("1", "Hikers", "a_x"), guild("2", "Games"), guild("1", "Hikers")}, QColor(255, 0, 0)});
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.folderID(), "1");
  EXPECT_EQ(model.color().value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(model.data(model.index(0), ServerFolderModel::IconURLRole), "https://cdn.test/icons/1/a_x.webp?size=240");
  EXPECT_EQ(model.data(model.index(1), ServerFolderModel::IconURLRole), "");

  // A guild renamed in a folder that otherwise stays: one row, one role.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.setFolder({QStringLiteral("Hobbies"), {guild("1", "Hikers", "a_x"), guild("2", "Board Games")}, std::nullopt});
  // Checked before changed[0] is read. The signal's arguments are the first index, the last index
  // and the list of changed roles.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{ServerFolderModel::NameRole});
  EXPECT_FALSE(model.color().isValid()) << "no colour: the accent colour";

  EXPECT_FALSE(model.storedOpen());
  model.storeOpen(true);
  EXPECT_EQ(preferences.value(QStringLiteral("folders.1.open")).toBool(), true);
  // A second Preferences and a second model on the same file play the restart. The stored state is
  // found because guild 1 is still the first in the folder.
  Preferences reopened(folder.filePath(QStringLiteral("p.ini")));
  ServerFolderModel again(reopened);
  test::CheckedModel checkedAgain(again);
  again.setFolder({QStringLiteral("Hobbies"), {guild("1", "Hikers")}, std::nullopt});
  EXPECT_TRUE(again.storedOpen()) << "open after a restart";
  // Closed is what a missing key means, so closing removes the entry instead of storing false.
  model.storeOpen(false);
  EXPECT_FALSE(preferences.contains(QStringLiteral("folders.1.open")));

  // The folder's first guild left: another key, found closed.
  model.setFolder({QStringLiteral("Hobbies"), {guild("2", "Board Games")}, std::nullopt});
  EXPECT_EQ(model.folderID(), "2");
  EXPECT_FALSE(model.storedOpen());
}

}  // namespace
}  // namespace tarnwick
