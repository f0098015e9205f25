/*
 * Renders two controls whose text is an image tag aimed at a local listening server, then checks
 * that no connection arrived and that each text item holds the raw string.
 */
#include <QTcpServer>

#include <gtest/gtest.h>

#include "tests/support/AppQuickScene.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// Names and labels come from the service and other users: markup in them is shown, never followed.
TEST(PlainText, MarkupInALabelIsShownAsWrittenAndLoadsNothing) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  int requests = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] { ++requests; });
  const QByteArray name = "<img src=http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/x><b>name</b>";
  test::AppQuickScene scene("import QtQuick\nimport Tarnwick\nColumn {\n"
                            "    DiscordChannelButton { width: 300; text: \"" + name + "\" }\n"
                            "    FlatButton { text: \"" + name + "\" }\n"
                            "}\n");
  scene.grab();
  // The predicate never holds, so this only runs the event loop for 200 ms, time for an image
  // request to arrive.
  test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(requests, 0);
  int labels = 0;
  for (auto* text : scene.root()->findChildren<QQuickItem*>()) {
    if (!text->inherits("QQuickText")) continue;
    ++labels;
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(name));
    EXPECT_EQ(text->property("textFormat").toInt(), 0) << "Text.PlainText";
  }
  // One label per control; without this count the loop would pass even if it found no text item.
  EXPECT_EQ(labels, 2);
}

}  // namespace
}  // namespace tarnwick
