/*
 * Checks how the files chosen for a message are described in its outgoing body, above all one
 * whose URL yields no file name.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "app/history/OutgoingMessageBody.h"

namespace tarnwick {
namespace {

TEST(OutgoingMessageBody, AFileWithoutANameIsDescribedByAFreshUUIDAtItsPosition) {
  // The second URL is a bare root path, so it has no last component to serve as a name; it still
  // keeps its place, with id "1".
  const auto body = outgoingMessageBody(QStringLiteral("x"),
                                        {QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl(QStringLiteral("file:///"))},
                                        std::nullopt);
  ASSERT_TRUE(body.attachments);
  ASSERT_EQ(body.attachments->size(), 2u);
  EXPECT_EQ((*body.attachments)[0].id, "0");
  EXPECT_EQ((*body.attachments)[0].filename, "a b.txt");
  EXPECT_EQ((*body.attachments)[1].id, "1");
  const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
  EXPECT_TRUE(uuid.match(QString::fromStdString((*body.attachments)[1].filename)).hasMatch())
      << (*body.attachments)[1].filename;
}

}  // namespace
}  // namespace tarnwick
