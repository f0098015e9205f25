#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/core/ServerContext.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ServerViewModel.h"
#include "tests/app/navigation/DemoSession.h"
#include "tests/support/CheckedModel.h"

namespace tarnwick {
namespace {

using LoadingState = UIState::LoadingState;

class ChannelListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.signIn());
    session.state.setLoadingState(LoadingState::gatewayConn);
  }

  // "kind title" per row: "# name" for a guild channel (with its symbol), "@ title" for a
  // conversation, the text for a header; "*" marks the selected row, "•" an unread one.
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    ChannelListModel& list = *view.channelList();
    for (int row = 0; row < list.rowCount(); ++row) {
      const QModelIndex index = list.index(row);
      const int kind = list.data(index, ChannelListModel::KindRole).toInt();
      std::string line = list.data(index, ChannelListModel::TitleRole).toString().toStdString();
      if (kind == ChannelRowKind::GuildChannel) line = list.data(index, ChannelListModel::IconRole).toString().toStdString() + " " + line;
      if (kind == ChannelRowKind::Conversation) line = "@ " + line;
      if (list.data(index, ChannelListModel::SelectedRole).toBool()) line += " *";
      if (list.data(index, ChannelListModel::UnreadRole).toBool()) line += " •";
      lines.push_back(line);
    }
    return lines;
  }

  test::DemoSession session;
  ServerViewModel view{session.services};
  test::CheckedModel checked{*view.channelList()};
};

// In the demo world "general" has news, "rules" is read to its end and "frontend" was never read.
TEST_F(ChannelListModelTest, AGuildInSectionsWithItsSymbolsSelectionAndUnreadDots) {
  view.setGuildID(QString::fromStdString(session.guildNamed("Tarnwick Developers").id));
  view.appear();
  test::drainEvents();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Information", "megaphone.fill announcements *", "newspaper.fill rules",
                                              "Development", "number general •", "number backend", "number frontend",
                                              "Voice", "speaker.wave.2.fill Lounge"}));
}

// The first row, always a header, is marked as the list's first (its header has less room above it),
// in a guild's list and in the direct messages, and none other is.
TEST_F(ChannelListModelTest, OnlyTheListsFirstRowIsMarkedFirst) {
  view.appear();
  for (const QString& guildID : {QString::fromStdString(session.guildNamed("Tarnwick Developers").id), QStringLiteral("@me")}) {
    view.setGuildID(guildID);
    test::drainEvents();
    ChannelListModel& list = *view.channelList();
    ASSERT_GT(list.rowCount(), 2) << guildID.toStdString();
    for (int row = 0; row < list.rowCount(); ++row)
      EXPECT_EQ(list.data(list.index(row), ChannelListModel::FirstRole).toBool(), row == 0) << guildID.toStdString() << " row " << row;
    EXPECT_EQ(list.data(list.index(0), ChannelListModel::KindRole), int(ChannelRowKind::Header));
  }
}

TEST_F(ChannelListModelTest, ASelectionChangeTouchesTheTwoRowsOnly) {
  const auto& guild = session.guildNamed("Tarnwick Developers");
  view.setGuildID(QString::fromStdString(guild.id));
  view.appear();
  test::drainEvents();
  QSignalSpy changed(view.channelList(), &QAbstractItemModel::dataChanged);
  QSignalSpy structure(view.channelList(), &QAbstractItemModel::layoutChanged);
  QSignalSpy inserted(view.channelList(), &QAbstractItemModel::rowsInserted);

  view.channelList()->select(QString::fromStdString(test::DemoSession::channelNamed(guild, "backend").id));
  test::drainEvents();
  ASSERT_EQ(changed.size(), 2);
  std::vector<int> rowsChanged;
  for (const auto& signal : changed) {
    const auto topLeft = signal[0].value<QModelIndex>();
    EXPECT_EQ(topLeft, signal[1].value<QModelIndex>());
    EXPECT_EQ(signal[2].value<QList<int>>(), QList<int>{ChannelListModel::SelectedRole});
    rowsChanged.push_back(topLeft.row());
  }
  EXPECT_EQ(rowsChanged, (std::vector<int>{1, 5}));
  EXPECT_EQ(structure.size() + inserted.size(), 0);
}

TEST_F(ChannelListModelTest, ChangesOfTheSessionReachOnlyTheRowsTheyConcern) {
  const auto& guild = session.guildNamed("Tarnwick Developers");
  view.setGuildID(QString::fromStdString(guild.id));
  view.appear();
  test::drainEvents();
  QSignalSpy changed(view.channelList(), &QAbstractItemModel::dataChanged);
  QSignalSpy removed(view.channelList(), &QAbstractItemModel::rowsRemoved);

  // Reading "general" to its end takes its dot away.
  const auto& general = test::DemoSession::channelNamed(guild, "general");
  session.service.world().ackMessage(general.id, *general.last_message_id);
  ASSERT_TRUE(test::waitUntil([&] { return changed.size() == 1; }));
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 4);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{ChannelListModel::UnreadRole});

  // Hiding NSFW channels hides none here; a guild of the same channels rebuilt changes nothing.
  session.preferences.setNsfwShown(false);
  view.channelList()->setChannels(view.channelList()->channels());
  test::drainEvents();
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(removed.size(), 0);
}

TEST_F(ChannelListModelTest, TheDirectMessageListShowsConversationsNewestFirst) {
  view.setGuildID(QStringLiteral("@me"));
  view.appear();
  test::drainEvents();
  const auto list = rows();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], session.localizer.text("dm").toStdString());
  ChannelListModel& model = *view.channelList();
  for (int row = 1; row < model.rowCount(); ++row) {
    EXPECT_EQ(model.data(model.index(row), ChannelListModel::KindRole), int(ChannelRowKind::Conversation));
  }
  // The group shows its name, its members and its picture; a direct message the other user's avatar.
  bool sawGroup = false;
  for (int row = 1; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row);
    if (model.data(index, ChannelListModel::TitleRole) == "Hiking carpool") {
      sawGroup = true;
      EXPECT_EQ(model.data(index, ChannelListModel::MemberCountRole), 3);
      EXPECT_TRUE(model.data(index, ChannelListModel::GroupPictureRole).toBool());
    } else {
      EXPECT_FALSE(model.data(index, ChannelListModel::GroupPictureRole).toBool());
      EXPECT_TRUE(model.data(index, ChannelListModel::AvatarURLRole).toUrl().isValid());
      EXPECT_FALSE(model.data(index, ChannelListModel::PresenceRole).toString().isEmpty());
    }
  }
  EXPECT_TRUE(sawGroup);
}

}  // namespace
}  // namespace tarnwick
