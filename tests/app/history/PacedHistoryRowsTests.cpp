#include <memory>
#include <string>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlIncubator>

#include <gtest/gtest.h>

#include "app/history/HistoryListModel.h"
#include "app/history/PacedHistoryRows.h"
#include "tests/app/history/TestMessages.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using test::CheckedModel;
using test::makeMessage;
using test::waitUntil;
using MessagePtr = HistoryListModel::MessagePtr;

// A message whose row lays out `length` characters of text.
MessagePtr messageOf(const std::string& id, std::size_t length) {
  return makeMessage({.id = id, .content = std::string(length, 'x')});
}

std::vector<MessagePtr> page(const std::string& prefix, int count, std::size_t length) {
  std::vector<MessagePtr> messages;
  for (int index = 0; index < count; ++index) messages.push_back(messageOf(prefix + std::to_string(index), length));
  return messages;
}

std::vector<std::string> shownIDs(const PacedHistoryRows& rows) {
  std::vector<std::string> ids;
  for (int row = 0; row < rows.rowCount(); ++row)
    ids.push_back(rows.data(rows.index(row), HistoryListModel::IdRole).toString().toStdString());
  return ids;
}

class PacedHistoryRowsTest : public ::testing::Test {
 protected:
  PacedHistoryRowsTest() { history.setContext({.hasChannel = true}); }

  HistoryListModel history{QTimeZone::utc()};
  PacedHistoryRows rows{history};
  CheckedModel checked{rows};
};

TEST_F(PacedHistoryRowsTest, APageOfLongRowsComesAShareAtATimeAndANewMessageComesAtOnce) {
  history.appendOlder(page("old", 6, 3000));
  // One long row is a share, and the first share of a page comes with it.
  EXPECT_EQ(shownIDs(rows), std::vector<std::string>{"old0"});
  EXPECT_FALSE(rows.allShown());

  history.insertNewest(messageOf("new", 10));
  EXPECT_EQ(shownIDs(rows), (std::vector<std::string>{"new", "old0"}));

  ASSERT_TRUE(waitUntil([&] { return rows.allShown(); }));
  EXPECT_EQ(shownIDs(rows), (std::vector<std::string>{"new", "old0", "old1", "old2", "old3", "old4", "old5"}));
}

TEST_F(PacedHistoryRowsTest, ShortRowsComeManyToAShare) {
  history.appendOlder(page("short", 40, 20));
  EXPECT_GT(rows.rowCount(), 1);
  EXPECT_LT(rows.rowCount(), 40);
  ASSERT_TRUE(waitUntil([&] { return rows.allShown(); }));
  EXPECT_EQ(rows.rowCount(), 40);
}

TEST_F(PacedHistoryRowsTest, ShownRowsFollowTheHistoryAndRowsNotYetShownStayOut) {
  history.appendOlder(page("old", 4, 3000));
  ASSERT_EQ(rows.rowCount(), 1);
  checked.takeChanges();

  // An edit of a shown row is announced; one of a row not yet shown is not.
  history.replaceNewest("old0", [](const ambrell::Message&) { return messageOf("old0", 3000); });
  history.replaceNewest("old3", [](const ambrell::Message&) { return messageOf("old3", 3000); });
  const std::vector<CheckedModel::Change> changes = checked.takeChanges();
  ASSERT_FALSE(changes.empty());
  for (const CheckedModel::Change& change : changes) EXPECT_EQ(change.row, 0);

  // Removing a row not yet shown leaves the shown ones; removing a shown one takes it out.
  history.removeIDs({"old2"});
  EXPECT_EQ(shownIDs(rows), std::vector<std::string>{"old0"});
  history.removeIDs({"old0"});
  EXPECT_TRUE(shownIDs(rows).empty());

  ASSERT_TRUE(waitUntil([&] { return rows.allShown(); }));
  EXPECT_EQ(shownIDs(rows), (std::vector<std::string>{"old1", "old3"}));

  // Another channel's rows start over, their first share at once.
  history.clear();
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_TRUE(rows.allShown());
  history.appendOlder(page("other", 3, 3000));
  EXPECT_EQ(shownIDs(rows), std::vector<std::string>{"other0"});
}

// An engine whose background work never advances on its own.
class StalledIncubation : public QQmlIncubationController {};

TEST_F(PacedHistoryRowsTest, SharesWaitWhileTheEngineMakesObjectsInTheBackground) {
  QQmlEngine engine;
  StalledIncubation controller;
  engine.setIncubationController(&controller);
  QQmlComponent component(&engine);
  component.setData("import QtQml\nQtObject {}", QUrl());
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  QQmlIncubator incubator(QQmlIncubator::Asynchronous);
  component.create(incubator);
  ASSERT_EQ(controller.incubatingObjectCount(), 1);
  rows.holdWhileIncubating(&engine);

  // Rows made now would be made in the background too, before their parts.
  history.appendOlder(page("old", 3, 3000));
  test::drainEvents();
  EXPECT_EQ(rows.rowCount(), 0);

  incubator.forceCompletion();
  const std::unique_ptr<QObject> made(incubator.object());
  ASSERT_TRUE(waitUntil([&] { return rows.allShown(); }));
  EXPECT_EQ(shownIDs(rows), (std::vector<std::string>{"old0", "old1", "old2"}));
}

}  // namespace
}  // namespace tarnwick
