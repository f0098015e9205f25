// The server rail's model over a real session: its entries follow the session's guilds and the
// user's server list, with the model tester attached before the first entry arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "app/navigation/ServerFolderModel.h"
#include "app/shell/ServerRailModel.h"
#include "tests/app/navigation/DemoSession.h"
#include "tests/fakeservice/model/UserSettingsProto.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

constexpr const char* kDevelopers = "838746714931331081";
constexpr const char* kHikers = "734379009638531093";
constexpr const char* kBoardGames = "1025738853580931099";

// "guild <name>" or "folder <name> [<guild ids>]" per row, read through the model's roles.
std::vector<std::string> entries(const ServerRailModel& rail) {
  std::vector<std::string> lines;
  for (int row = 0; row < rail.rowCount(); ++row) {
    const QModelIndex index = rail.index(row);
    const std::string name = index.data(ServerRailModel::NameRole).toString().toStdString();
    if (!index.data(ServerRailModel::IsFolderRole).toBool()) {
      lines.push_back("guild " + name);
      continue;
    }
    std::string guilds;
    const auto* folder = index.data(ServerRailModel::FolderRole).value<ServerFolderModel*>();
    for (const auto& guild : folder->rows()) guilds += (guilds.empty() ? "" : " ") + guild.key.toStdString();
    lines.push_back("folder " + name + " [" + guilds + "]");
  }
  return lines;
}

// The server list the user's settings hold, as the service sends it after a change elsewhere.
void sendServerList(test::DemoSession& session, const boost::json::array& folders) {
  session.service.world().updateSettings(1, fakeservice::encodeUserSettings({{"guild_folders", folders}}), false);
}

TEST(ServerRailModel, FollowsTheGuildsAndTheServerListUnderTheModelTester) {
  test::DemoSession session;
  ServerRailModel rail(session.relay.session(), session.preferences);
  test::CheckedModel checked(rail);
  ASSERT_EQ(rail.rowCount(), 0);
  ASSERT_TRUE(session.signIn());
  EXPECT_EQ(entries(rail), (std::vector<std::string>{"guild Tarnwick Developers",
                                                     std::string("folder Hobbies [") + kHikers + " " + kBoardGames + "]"}));

  // The folder is given up and its guilds put in another order: one entry each, in the new order.
  sendServerList(session, {{{"guild_ids", {kBoardGames}}}, {{"guild_ids", {kDevelopers}}}, {{"guild_ids", {kHikers}}}});
  const std::vector<std::string> apart{"guild Board Game Night", "guild Tarnwick Developers", "guild Weekend Hikers"};
  ASSERT_TRUE(test::waitUntil([&] { return entries(rail) == apart; })) << testing::PrintToString(entries(rail));

  // Two guilds in one folder again; then one of them is left.
  sendServerList(session, {{{"guild_ids", {kDevelopers}}}, {{"id", -5}, {"name", "Hobbies"}, {"guild_ids", {kHikers, kBoardGames}}}});
  const std::vector<std::string> together{"guild Tarnwick Developers",
                                          std::string("folder Hobbies [") + kHikers + " " + kBoardGames + "]"};
  ASSERT_TRUE(test::waitUntil([&] { return entries(rail) == together; })) << testing::PrintToString(entries(rail));
  session.service.world().removeGuild(kDevelopers, false);
  const std::vector<std::string> left{std::string("folder Hobbies [") + kHikers + " " + kBoardGames + "]"};
  ASSERT_TRUE(test::waitUntil([&] { return entries(rail) == left; })) << testing::PrintToString(entries(rail));
}

}  // namespace
}  // namespace tarnwick
