/*
 * Shows the QML image views in a window and follows them from loading to success or failure, with
 * files from a local service. `show` compiles a snippet of QML in the fixture's engine, and the
 * tests then steer and read the item through its properties. Loading and animation advance only
 * while the event loop runs, so a test waits for a phase or a frame before it checks the rest.
 */
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/media/ImageItem.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace tarnwick {
namespace {

// The files have to be in the service and the app's services in the engine before `show` creates
// an item, so `SetUp` does both.
class ImageViews : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    service.model().files()["100"] = {"image/png", test::pngBytes({80, 40}, Qt::red)};
    service.model().files()["102"] = {"image/gif", test::animatedGifBytes({8, 8}, {Qt::red, Qt::blue, Qt::green}, 2)};
    services.provide(engine);
    window.resize(200, 200);
  }

  QString file(const char* id, const char* name) {
    return service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/%1/%2").arg(QLatin1String(id), QLatin1String(name)))).toString();
  }

  // The two import lines go in front of `qml`, so line numbers in an error are two higher than in
  // the snippet. Returns null if the snippet does not compile or its root is no `QQuickItem`;
  // callers assert on it. The window's content item becomes only the visual parent, so the
  // returned pointer remains the owner.
  std::unique_ptr<QQuickItem> show(const QString& qml) {
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nimport Tarnwick\n" + qml).toUtf8(), QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(item) << component.errorString().toStdString();
    if (item) item->setParentItem(window.contentItem());
    return item;
  }

  static int phase(QQuickItem* view) { return view->property("phase").toInt(); }

  // Members are destroyed in reverse order: the window and the engine go before the services
  // provided to the engine, and the fake service goes last.
  fakeservice::FakeService service;
  test::AppTestServices services;
  QQmlEngine engine;
  QQuickWindow window;
};

TEST_F(ImageViews, BetterImageViewGoesFromEmptyToSuccessOrToItsErrorContent) {
  auto shown = show(QStringLiteral("BetterImageView { width: 40; height: 40; url: \"%1\" }").arg(file("100", "a.png")));
  ASSERT_TRUE(shown);
  // Read before the event loop runs again, while no answer can have been handled yet.
  EXPECT_EQ(phase(shown.get()), ImageItem::Empty);
  ASSERT_TRUE(test::waitUntil([&] { return phase(shown.get()) == ImageItem::Success; }));
  auto* image = shown->findChild<QQuickItem*>();
  ASSERT_TRUE(image);
  // Decoded to cover 40 x 40: the height reaches 40, the proportions stay.
  EXPECT_EQ(image->property("imageSize").toSize(), QSize(80, 40));

  // The object name lets the test find the error content once the view has created it.
  const QString withError = QStringLiteral(
      "BetterImageView { width: 40; height: 40; url: \"%1\"; errorContent: Component { Text { objectName: \"failed\"; text: \"!\" } } }");
  // A missing file, a scheme that is not loaded and an empty address must all end in the same
  // phase, so an empty address does not stay at Empty.
  for (const QString& address : {file("999", "gone.png"), QStringLiteral("file:///etc/passwd"), QString()}) {
    auto failing = show(withError.arg(address));
    ASSERT_TRUE(failing);
    ASSERT_TRUE(test::waitUntil([&] { return phase(failing.get()) == ImageItem::Failure; })) << address.toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return failing->findChild<QObject*>(QStringLiteral("failed")) != nullptr; }));
  }
  // Only the http address was requested.
  EXPECT_EQ(service.rest().requests().size(), 2u);
}

TEST_F(ImageViews, AnimatedGifViewPlaysPausesAndResetsAsAsked) {
  auto gif = show(QStringLiteral("AnimatedGifView { width: 8; height: 8; url: \"%1\"; animating: false; resetWhenNotAnimating: true }")
                      .arg(file("102", "a.gif")));
  ASSERT_TRUE(gif);
  ASSERT_TRUE(test::waitUntil([&] { return phase(gif.get()) == ImageItem::Success; }));
  auto* player = gif->findChild<ImageItem*>();
  ASSERT_TRUE(player);
  // Not animating from the start: the first frame, still.
  EXPECT_EQ(gif->property("currentFrame").toInt(), 0);
  EXPECT_FALSE(gif->property("playing").toBool());
  EXPECT_EQ(player->displayedImage().pixelColor(1, 1), QColor(Qt::red));

  gif->setProperty("animating", true);
  // Frame 2 is the last of three, so frame 0 after it shows a wrap, and frame 1 after that shows
  // that the second round goes on. It also leaves the view away from frame 0, so the reset below
  // has something to change.
  ASSERT_TRUE(test::waitUntil([&] { return gif->property("currentFrame").toInt() == 2; }));
  // It loops without end.
  ASSERT_TRUE(test::waitUntil([&] { return gif->property("currentFrame").toInt() == 0; }));
  ASSERT_TRUE(test::waitUntil([&] { return gif->property("currentFrame").toInt() == 1; }));

  // Stopping with reset goes back to the first frame.
  gif->setProperty("animating", false);
  // Checked without waiting: the reset has to happen as the property is set.
  EXPECT_EQ(gif->property("currentFrame").toInt(), 0);
  EXPECT_FALSE(gif->property("playing").toBool());

  // Stopping without reset freezes the frame it is on.
  gif->setProperty("resetWhenNotAnimating", false);
  gif->setProperty("animating", true);
  ASSERT_TRUE(test::waitUntil([&] { return gif->property("currentFrame").toInt() == 1; }));
  gif->setProperty("animating", false);
  // Read after stopping, as the reference for the later check. It must be above 0, or a freeze
  // could not be told from a reset.
  const int frozen = gif->property("currentFrame").toInt();
  EXPECT_GT(frozen, 0);
  // The condition never holds, so this just runs the event loop for 100 ms and gives a wrongly
  // running animation time to move on.
  test::waitUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(gif->property("currentFrame").toInt(), frozen);
  EXPECT_FALSE(gif->property("playing").toBool());
}

TEST_F(ImageViews, AnimatedGifViewShowsNothingWhenTheFileIsNotAnImage) {
  // The body begins with a GIF signature but has no GIF behind it, so the signature alone must not
  // count as success.
  service.model().files()["101"] = {"image/gif", "GIF89a but not really"};
  auto gif = show(QStringLiteral("AnimatedGifView { width: 8; height: 8; url: \"%1\" }").arg(file("101", "a.gif")));
  ASSERT_TRUE(gif);
  ASSERT_TRUE(test::waitUntil([&] { return phase(gif.get()) == ImageItem::Failure; }));
  EXPECT_TRUE(gif->findChild<ImageItem*>()->displayedImage().isNull());
}

}  // namespace
}  // namespace tarnwick
