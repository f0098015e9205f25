/*
 * Checks the composer's rules as plain calls, with no view model or service behind them: when
 * there is content, which tile a pending file gets and when the reply bar offers its ping toggle.
 * Tables or single values give the input beside the expected result.
 */
#include <gtest/gtest.h>

#include "app/history/ComposerRules.h"
#include "app/history/ReplyRef.h"

namespace tarnwick {
namespace {

TEST(ComposerRules, TheComposerHasContentWithTextBeyondWhiteSpaceOrWithFiles) {
  EXPECT_FALSE(composerHasContent(QString(), 0));
  // The text has a length but holds only white space, the line separator U+2028 included, so it
  // does not count as content.
  EXPECT_FALSE(composerHasContent(QStringLiteral(" \n\t\r\u2028 "), 0));
  EXPECT_TRUE(composerHasContent(QStringLiteral("  "), 1));
  EXPECT_TRUE(composerHasContent(QStringLiteral("\n x \n"), 0));
}

TEST(ComposerRules, ATileShowsAnImageForImageTypesElseTheSymbolOfItsType) {
  struct Case {
    const char* path;
    PendingFileTile tile;
  } const cases[] = {
      {"/tmp/photo.png", {"photo.png", "image/png", true}},
      {"/tmp/report.pdf", {"report.pdf", "application/pdf", false}},
      {"/tmp/README", {"README", "application/octet-stream", false}},
      {"/", {"No Filename", "application/octet-stream", false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pendingFileTile(QUrl::fromLocalFile(QString::fromLatin1(c.path))), c.tile) << c.path;
  }
}

TEST(ComposerRules, TheReplyBarOffersItsToggleUnlessTheReplyIsToOnesOwnMessage) {
  const ReplyRef reply{.messageID = "1", .guildID = "@me", .ping = true, .authorID = "42", .authorUsername = "ada"};
  EXPECT_TRUE(replyOffersPingToggle(reply, QStringLiteral("7")));
  EXPECT_FALSE(replyOffersPingToggle(reply, QStringLiteral("42")));
  EXPECT_TRUE(replyOffersPingToggle(reply, QString())) << "the signed-in user is not known yet";
  // togglingPing returns a changed copy and leaves the const original alone, so toggling twice
  // must compare equal to it.
  const ReplyRef toggled = reply.togglingPing();
  EXPECT_FALSE(toggled.ping);
  EXPECT_EQ(toggled.togglingPing(), reply) << "toggling keeps every other field";
}

}  // namespace
}  // namespace tarnwick
