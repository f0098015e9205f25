// The message rows inside the history, on the service double's demo world: full and continuation
// rows, names and nicknames, the bot's badge, replies with their quotes and embeds as cards.
#include <memory>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "tests/app/history/HistoryWorld.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/VisualItems.h"
#include "tests/support/WindowFrames.h"

namespace tarnwick {
namespace {

using test::itemsNamed;
using test::waitUntil;

constexpr const char* general = "838747973222531086";

QStringList visibleTexts(QQuickItem* root, const QString& objectName, const char* property = "text") {
  QStringList texts;
  for (QQuickItem* item : itemsNamed(root, objectName))
    if (item->isVisible()) texts << item->property(property).toString();
  return texts;
}

class MessageRowsInHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    cdn.emplace([this](ambrell::AmbrellConfig& c) { c.cdnURL = world.service.baseURL().toString().toStdString(); });
    world.selectChannel(general);
    services.provide(engine);
    world.provide(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/history/MessagesView.qml")));
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Tall enough for every message of the channel to have its row.
    window.resize(900, 2400);
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(900, 2400));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return !viewModel().fetching() && !viewModel().messageList().empty(); }));
    history = root->findChild<QQuickItem*>(QStringLiteral("history"));
    ASSERT_NE(history, nullptr);
    // A page's rows come a share at a time.
    ASSERT_TRUE(waitUntil([&] {
      return viewModel().shownMessages()->allShown() && !visibleTexts(history, QStringLiteral("authorName")).isEmpty();
    }));
    ASSERT_TRUE(test::frameWhere(&window, [&] {
      return itemsNamed(history, QStringLiteral("messageText")).size() == qsizetype(viewModel().messageList().size());
    }));
  }
  void TearDown() override { window.hide(); }

  MessagesViewModel& viewModel() const { return *root->property("viewModel").value<MessagesViewModel*>(); }

  test::HistoryWorld world;
  // Avatars come from the double, which has none.
  std::optional<test::ConfigOverride> cdn;
  test::AppTestServices services;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  QQuickItem* history = nullptr;
};

TEST_F(MessageRowsInHistory, EveryMessageHasItsRowWithNamesBadgeQuotesAndCards) {
  const QStringList names = visibleTexts(history, QStringLiteral("authorName"));
  // The channel's 10 messages; two by the same author in a row make one continuation.
  const int rows = int(viewModel().messageList().size());
  EXPECT_EQ(itemsNamed(history, QStringLiteral("messageText")).size(), rows);
  const int continuations = int(visibleTexts(history, QStringLiteral("hoverTime")).size());
  EXPECT_EQ(names.size() + continuations, rows) << names.join(u',').toStdString();
  // The member's nickname in the guild, else the username.
  EXPECT_TRUE(names.contains(QStringLiteral("Jonas"))) << names.join(u',').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("mira.k")));
  EXPECT_FALSE(names.contains(QStringLiteral("Mira Kowalski"))) << "never the global name";

  // The build bot's message carries the badge and its embed's card.
  int badges = 0;
  for (QQuickItem* badge : itemsNamed(history, QStringLiteral("authorBadge"))) badges += badge->isVisible();
  EXPECT_EQ(badges, 1);
  EXPECT_EQ(itemsNamed(history, QStringLiteral("card")).size(), 2);
  // Aiko's mock-up is the one attachment.
  EXPECT_EQ(itemsNamed(history, QStringLiteral("attachment")).size(), 1);

  // Replies quote the username of the answered message's author.
  const QStringList quoted = visibleTexts(history, QStringLiteral("quotedName"));
  EXPECT_TRUE(quoted.contains(QStringLiteral("jonas_b"))) << quoted.join(u',').toStdString();
  EXPECT_TRUE(quoted.contains(QStringLiteral("mira.k"))) << quoted.join(u',').toStdString();
}

}  // namespace
}  // namespace tarnwick
