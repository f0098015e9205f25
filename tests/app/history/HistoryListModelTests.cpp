/*
 * Drives the list model directly, without a service, and checks both the rows and the changes it
 * announces. Row 0 is the newest message, and a row's flags depend on the older message below it,
 * so adding or removing a row can change the flags of a neighbour. The tests therefore empty the
 * recorded changes with takeChanges after the setup and then compare exactly what one operation
 * announced. A change with an empty role list stands for the whole row.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AmbrellCore/messages/PartialMessage.h"
#include "app/history/HistoryListModel.h"
#include "tests/support/CheckedModel.h"
#include "tests/app/history/TestMessages.h"

namespace tarnwick {
namespace {

using Model = HistoryListModel;
using test::CheckedModel;
using test::historyNoon;
using test::makeMessage;
using Change = CheckedModel::Change;

// A message by `author`, `minutes` after noon.
HistoryListModel::MessagePtr at(const std::string& id, const std::string& author, int minutes) {
  // Minutes set the distance between messages, which keeps the ones in these tests close enough to
  // continue one another.
  return makeMessage({.id = id, .author = author, .timestamp = historyNoon() + std::chrono::minutes(minutes)});
}

std::vector<std::string> ids(const Model& model) {
  std::vector<std::string> all;
  for (const auto& message : model.messages()) all.push_back(message->id());
  return all;
}

class HistoryListModelTest : public ::testing::Test {
 protected:
  // Rows have separators only when there is a channel, so the context is set before any message is
  // added.
  HistoryListModelTest() { model.setContext({.hasChannel = true}); }

  // A fixed time zone keeps the days and their texts the same on every machine. The model comes
  // before its checker because the checker is built on it.
  Model model{QTimeZone::utc()};
  CheckedModel checked{model};
};

TEST_F(HistoryListModelTest, ANewMessageBecomesRowZeroAndContinuesTheRowBelow) {
  model.appendOlder({at("2", "a", 1), at("1", "b", 0)});
  checked.takeChanges();
  model.insertNewest(at("3", "a", 2));
  EXPECT_EQ(ids(model), (std::vector<std::string>{"3", "2", "1"}));
  // Message 3 follows 2 by the same author a minute later, so it is compact. Message 2, now row 1,
  // stands above another author and has the gap of 14.
  EXPECT_TRUE(model.flagsAt(0).shrunk);
  EXPECT_EQ(model.flagsAt(1).gap, 14);
  EXPECT_TRUE(checked.takeChanges().empty()) << "the older rows keep their neighbours";

  model.insertNewest(at("3", "a", 2));
  EXPECT_EQ(ids(model), (std::vector<std::string>{"3", "3", "2", "1"})) << "an id already loaded is not looked for";
}

TEST_F(HistoryListModelTest, AnOlderPageRedrawsTheFormerOldestRow) {
  model.appendOlder({at("3", "a", 2)});
  // There is no older row to compare with, so nothing can be said yet about a new day or a
  // continued author.
  EXPECT_EQ(model.flagsAt(0), HistoryRowFlags{}) << "the oldest row has no separators";
  checked.takeChanges();
  model.appendOlder({at("2", "a", 1), at("1", "b", 0)});
  EXPECT_EQ(ids(model), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_TRUE(model.flagsAt(0).shrunk);
  // Only the former oldest row changes, because it now has message 2 by the same author below it.
  // The new rows are reported as inserted, not as changed.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{0, {Model::ShrunkRole}}}));
  EXPECT_EQ(model.flagsAt(1).gap, 14);
  EXPECT_EQ(model.flagsAt(2), HistoryRowFlags{});
}

TEST_F(HistoryListModelTest, EveryReplacedRowIsAnnouncedEvenWhenTheMessagesCompareEqual) {
  model.appendOlder({at("2", "a", 1), at("1", "a", 0)});
  checked.takeChanges();
  // An edit that only adds a link preview, and one that only pins: the messages' equality looks at
  // the text and the attachments alone, so they compare equal to the stored one.
  ambrell::PartialMessage preview{.id = "1", .channel_id = "2", .embeds = std::vector<ambrell::Embed>(1)};
  ambrell::PartialMessage pin{.id = "1", .channel_id = "2", .pinned = true};
  for (const auto& edit : {preview, pin}) {
    // Holding the old pointer keeps its address from being used again, so the comparison of
    // pointers below is meaningful.
    const auto before = model.at(1);
    ASSERT_TRUE(model.replaceNewest("1", [&](const ambrell::Message& stored) { return stored.mergingWithPartialMsg(edit); }));
    // The messages are equal by value but differ as pointers. A model that skipped the
    // announcement for equal messages would leave the preview or the pin undrawn.
    EXPECT_TRUE(*model.at(1) == *before);
    EXPECT_NE(model.at(1), before) << "a new message in place of the stored one";
    EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{1, {}}}));
  }
  // Both edits went to the same row one after the other, so the pin must not have lost the embed.
  EXPECT_EQ(model.at(1)->embeds().size(), 1u);
  EXPECT_TRUE(model.at(1)->pinned());
  // Nothing has this id, so the result is false and no row is replaced.
  EXPECT_FALSE(model.replaceNewest("9", [](const ambrell::Message&) -> Model::MessagePtr { return nullptr; }));
}

TEST_F(HistoryListModelTest, AnEditReplacesOnlyTheNewerOfTwoCopies) {
  model.appendOlder({at("1", "a", 1), at("1", "a", 0)});
  const auto older = model.at(1);
  model.replaceNewest("1", [](const ambrell::Message& stored) {
    return stored.mergingWithPartialMsg({.id = "1", .channel_id = "2", .content = std::string("edited")});
  });
  EXPECT_EQ(model.at(0)->content(), "edited");
  // The same pointer as before: the older copy was not even replaced by an equal message.
  EXPECT_EQ(model.at(1), older);
}

TEST_F(HistoryListModelTest, DeletionsRemoveEveryCopyAndRedrawTheRowThatLostItsNeighbour) {
  // 4 a / 3 b / 2 a / 1 a, newest first: 2 continues 1; 4 starts a group above 3.
  model.appendOlder({at("4", "a", 3), at("3", "b", 2), at("2", "a", 1), at("1", "a", 0)});
  // The rows are now 3, 4, 3, 2, 1, with one copy of 3 on each side of 4.
  model.insertNewest(at("3", "b", 4));
  checked.takeChanges();
  EXPECT_EQ(model.flagsAt(1).gap, 14);

  model.removeIDs({"3"});
  EXPECT_EQ(ids(model), (std::vector<std::string>{"4", "2", "1"}));
  // Row 4 now stands on 2 by the same author: compact, without its gap.
  EXPECT_TRUE(model.flagsAt(0).shrunk);
  EXPECT_EQ(model.flagsAt(0).gap, 0);
  // The row number is the one after the removal. Both roles change, as the row turns compact and
  // its gap drops from 14 to 0.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{0, {Model::ShrunkRole, Model::GapRole}}}));

  // Removing the oldest makes the next one the oldest: no separators and no continuation.
  model.removeIDs({"1"});
  EXPECT_EQ(model.flagsAt(1), HistoryRowFlags{});
  // Message 2 was compact on top of 1 and had no gap, so only the one role is announced.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{1, {Model::ShrunkRole}}}));

  model.removeIDs({});
  model.removeIDs({"9"});
  EXPECT_EQ(ids(model), (std::vector<std::string>{"4", "2"}));
  EXPECT_TRUE(checked.takeChanges().empty());
}

TEST_F(HistoryListModelTest, ABulkDeletionRemovesEachIdAndKeepsTheRestInOrder) {
  model.appendOlder({at("5", "a", 4), at("4", "b", 3), at("3", "a", 2), at("2", "b", 1), at("1", "a", 0)});
  // One id is unknown and one is given twice; neither may disturb the other removals.
  model.removeIDs({"4", "2", "9", "4"});
  EXPECT_EQ(ids(model), (std::vector<std::string>{"5", "3", "1"}));
  // Authors alternated before, so no row was compact. The three left are all by the same author,
  // and each but the oldest now continues the one below.
  for (std::size_t row = 0; row + 1 < model.size(); ++row) EXPECT_TRUE(model.flagsAt(row).shrunk) << row;
}

TEST_F(HistoryListModelTest, TheReadStateMovesTheUnreadDividerAndAnnouncesOnlyItsRows) {
  model.appendOlder({at("4", "a", 3), at("3", "b", 2), at("2", "a", 1), at("1", "b", 0)});
  checked.takeChanges();
  // The context is replaced as a whole, so fields that should stay have to be given again.
  model.setContext({.hasChannel = true, .lastReadID = "2"});
  EXPECT_TRUE(model.flagsAt(1).unreadDivider);
  // Message 3 is the first one after the last read. Its gap changes together with the divider.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{1, {Model::UnreadDividerRole, Model::GapRole}}}));
  model.setContext({.hasChannel = true, .lastReadID = "3"});
  // Two rows change, the one that gains the divider and the one that loses it; the others are not
  // redrawn.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{0, {Model::UnreadDividerRole, Model::GapRole}},
                                                        {1, {Model::UnreadDividerRole, Model::GapRole}}}));
  model.setContext({.hasChannel = true, .lastReadID = "3", .reachedTop = true});
  // At the top of the history the oldest row gets the day divider it had to go without until then.
  // The unread divider stays where it was.
  EXPECT_EQ(checked.takeChanges(), (std::vector<Change>{{3, {Model::DayDividerRole}}}));
}

TEST_F(HistoryListModelTest, RolesCarryTheMessageAndItsFlags) {
  const auto message = makeMessage({.id = "7", .author = "a", .mentions = {"me"}, .content = "<b>x</b>"});
  model.insertNewest(message);
  model.setContext({.hasChannel = true, .reachedTop = true, .currentUserID = "me"});
  const QModelIndex row = model.index(0);
  EXPECT_EQ(model.data(row, Model::MessageRole).value<Model::MessagePtr>(), message);
  EXPECT_EQ(model.data(row, Model::IdRole).toString(), "7");
  EXPECT_EQ(model.data(row, Model::AuthorNameRole).toString(), "usera");
  // The markup comes through unescaped, so whatever draws this role has to treat it as plain
  // message text.
  EXPECT_EQ(model.data(row, Model::ContentRole).toString(), "<b>x</b>");
  EXPECT_TRUE(model.data(row, Model::MentionedRole).toBool());
  // The one row is also the oldest, and with the top reached it shows its day.
  EXPECT_TRUE(model.data(row, Model::DayDividerRole).toBool());
  const QString day = model.data(row, Model::DayTextRole).toString();
  // Only the parts of the date are checked, since their order may differ. A colon would mean that
  // a time of day had slipped in.
  EXPECT_TRUE(day.contains(QLatin1String("2024")) && day.contains(QLatin1String("May")) && !day.contains(u':')) << day.toStdString();
  EXPECT_EQ(model.roleNames().value(Model::DayDividerRole), "dayDivider");
}

}  // namespace
}  // namespace tarnwick
