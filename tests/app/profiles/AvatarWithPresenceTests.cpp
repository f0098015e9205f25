/*
 * Checks the avatar with its presence badge in layers, from pure values to the running view.
 * Geometry per control size and style per status come first, then the choice between still and
 * animated address, then pixels of the canvas that combines them, and last the QML view, which
 * loads its picture over HTTP from the fake service and animates between two statuses. The canvas
 * tests need no event loop, because their picture is ready from the start; the view test has to
 * wait for loading and animation.
 */
#include <cmath>
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/media/ImageItem.h"
#include "app/profiles/AvatarPresenceCanvas.h"
#include "app/profiles/PresenceBadge.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace tarnwick {
namespace {

using ambrell::PresenceStatus;

// The badge sits on the lower right diagonal of the avatar's circle. For small, the centre is 16 +
// 16 / √2 = 27.3137 on both axes; less half the badge, 8, that gives the offset 19.3137, and
// 19.3137 + 16 - 32 leaves an overhang of 3.3137.
TEST(PresenceBadgeGeometry, ByControlSize) {
  struct Case {
    AvatarControlSize size;
    double side, badge, inner, gap, offset, overhang;
  };
  const Case cases[] = {
      {AvatarControlSize::small, 32, 16, 10, 3, 19.3137, 3.3137},
      {AvatarControlSize::regular, 80, 28, 16, 6, 54.2843, 2.2843},
      {AvatarControlSize::large, 128, 42.624, 23.424, 9.6, 87.9428, 2.5668},
      // Mini is not smaller: it takes the large geometry.
      {AvatarControlSize::mini, 128, 42.624, 23.424, 9.6, 87.9428, 2.5668},
  };
  for (const Case& c : cases) {
    const auto g = PresenceBadgeGeometry::of(c.size);
    EXPECT_DOUBLE_EQ(g.side, c.side);
    EXPECT_NEAR(g.badge, c.badge, 1e-9);
    EXPECT_NEAR(g.inner, c.inner, 1e-9);
    // The gap is the width of the band between dot and badge edge, half the difference of the two
    // diameters: (16 - 10) / 2 = 3 for small.
    EXPECT_NEAR(g.gap(), c.gap, 1e-9);
    // The offset contains √2 and the table rounds it to four decimals, hence a wider tolerance
    // than for the values above.
    EXPECT_NEAR(g.offset, c.offset, 1e-4);
    EXPECT_NEAR(g.offset + g.badge - g.side, c.overhang, 1e-3);
    // The badge's centre lies on the avatar's circle.
    const double centre = g.offset + g.badge / 2 - g.side / 2;
    // Both axes have the same distance because the centre is on the diagonal: for small 11.3137
    // each, and the hypotenuse is 16, the radius.
    EXPECT_NEAR(std::hypot(centre, centre), g.side / 2, 1e-9);
  }
}

// No status uses more than one of ring, crescent and bar. A status the style does not know takes
// the look and the help text of offline.
TEST(PresenceBadgeStyle, ByStatus) {
  struct Case {
    PresenceStatus status;
    bool clearFill;
    double ring, crescent, bar;
    const char* helpKey;
  };
  const Case cases[] = {
      {PresenceStatus::online, false, 0, 0, 0, "user.presence.online"},
      {PresenceStatus::idle, false, 0, 0.75, 0, "user.presence.idle"},
      {PresenceStatus::dnd, false, 0, 0, 0.75, "user.presence.dnd"},
      {PresenceStatus::offline, true, 0.25, 0, 0, "user.presence.offline"},
      {PresenceStatus::invisible, true, 0.25, 0, 0, "user.presence.invisible"},
      {PresenceStatus::fromRaw("streaming"), true, 0.25, 0, 0, "user.presence.offline"},  // one it does not name
  };
  for (const Case& c : cases) {
    const auto s = PresenceBadgeStyle::of(c.status);
    // Only whether the fill is transparent is compared, so the table does not fix the colours
    // themselves.
    EXPECT_EQ(s.fill.alpha() == 0, c.clearFill) << c.helpKey;
    // Exact comparison works because 0, 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(s.ring, c.ring);
    EXPECT_EQ(s.crescent, c.crescent);
    EXPECT_EQ(s.bar, c.bar);
    EXPECT_EQ(s.helpKey.toStdString(), c.helpKey);
  }
  // Offline and invisible look the same and differ only in their help text.
  const auto offline = PresenceBadgeStyle::of(PresenceStatus::offline);
  const auto invisible = PresenceBadgeStyle::of(PresenceStatus::invisible);
  EXPECT_EQ(offline.fill, invisible.fill);
  EXPECT_NE(offline.helpKey, invisible.helpKey);
}

// The "a_" has to begin the last part of the path; in a directory name it does not count. When it
// applies, the extension becomes .gif, or .gif is added where there is none, and the query stays
// as it was.
TEST(AvatarImageChoice, AnimatedOnlyForAnAFileNameWhenAnimating) {
  struct Case {
    const char* url;
    bool animate;
    const char* chosen;
    bool animated;
  };
  const Case cases[] = {
      {"https://cdn.test/avatars/1/a_abc.png?size=160", true, "https://cdn.test/avatars/1/a_abc.gif?size=160", true},
      {"https://cdn.test/avatars/1/a_abc.webp", true, "https://cdn.test/avatars/1/a_abc.gif", true},
      {"https://cdn.test/avatars/1/a_abc", true, "https://cdn.test/avatars/1/a_abc.gif", true},
      {"https://cdn.test/avatars/1/a_abc.png?size=160", false, "https://cdn.test/avatars/1/a_abc.png?size=160", false},
      {"https://cdn.test/avatars/1/abc.png", true, "https://cdn.test/avatars/1/abc.png", false},
      {"https://cdn.test/a_dir/abc.png", true, "https://cdn.test/a_dir/abc.png", false},
      {"https://cdn.test/embed/avatars/3.png", true, "https://cdn.test/embed/avatars/3.png", false},
  };
  for (const Case& c : cases) {
    const auto choice = AvatarImageChoice::of(QUrl(QString::fromLatin1(c.url)), c.animate);
    EXPECT_EQ(choice.url.toString().toStdString(), c.chosen) << c.url;
    EXPECT_EQ(choice.animated, c.animated) << c.url;
  }
}

// A picture of one colour, already shown.
class FixedImage : public ImageItem {
 public:
  // Setting the phase at once lets a canvas draw this item without any loading.
  explicit FixedImage(QColor color) : image_(64, 64, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(color);
    setPhase(Success);
  }
  QImage displayedImage() const override { return image_; }

 private:
  QImage image_;
};

TEST(AvatarPresenceCanvas, CutsTheBadgeOutOfTheAvatarAndTheShapesOutOfTheDot) {
  // Four pixels per unit keep the sampled points away from blurred edges: the small gap of 3 units
  // becomes 12 pixels, so its middle is 6 pixels from either side.
  constexpr double scale = 4;
  // Declared outside the loops so that it outlives every canvas that points to it.
  FixedImage avatar(Qt::blue);
  for (const auto size : {AvatarPresenceCanvas::Small, AvatarPresenceCanvas::Regular, AvatarPresenceCanvas::Large}) {
    AvatarPresenceCanvas canvas;
    canvas.setSource(&avatar);
    canvas.setControlSize(size);
    const PresenceBadgeGeometry g = canvas.geometry();
    const double c = g.offset + g.badge / 2;
    const double inner = g.inner;
    const auto pixel = [&](const QImage& layer, double x, double y) { return layer.pixelColor(int(x * scale), int(y * scale)); };

    for (const char* status : {"online", "idle", "dnd", "offline", "invisible"}) {
      canvas.setPresence(QString::fromLatin1(status));
      // The order matters: presence, then style, then rendering, so that the layer shows the
      // status of this round.
      canvas.showStyle();
      const QImage layer = canvas.render(scale);
      // The layer has to hold the badge's overhang as well as the avatar: for small, 35.3137 × 4
      // rounds up to 142 pixels, not 128.
      ASSERT_EQ(layer.width(), int(std::ceil(std::max(g.side, g.offset + g.badge) * scale)));
      // The avatar is a circle.
      EXPECT_EQ(pixel(layer, g.side / 2, g.side / 4), QColor(Qt::blue)) << status;
      EXPECT_EQ(pixel(layer, 1, 1).alpha(), 0) << status;
      // The gap between the badge's edge and the dot is cut out of the avatar, for every status.
      const double gapMiddle = (g.badge / 2 + inner / 2) / 2;
      // Sampled to the left and above, where the avatar would otherwise be blue. To the right and
      // below, the points lie outside its circle and would be transparent even without the cut.
      EXPECT_EQ(pixel(layer, c - gapMiddle, c).alpha(), 0) << status;
      EXPECT_EQ(pixel(layer, c, c - gapMiddle).alpha(), 0) << status;

      const QColor centre = pixel(layer, c, c);
      // This point is 0.3 × √2, about 0.42 of inner, from the centre, still within the dot's
      // radius of 0.5.
      const QColor lowerRight = pixel(layer, c + 0.3 * inner, c + 0.3 * inner);
      const QColor below = pixel(layer, c, c + 0.3 * inner);
      const QColor ring = pixel(layer, c + 0.4 * inner, c);
      const QColor fill = PresenceBadgeStyle::of(*ambrell::json::enumFromRaw<ambrell::PresenceStatusCase>(status)).fill;
      if (QLatin1String(status) == QLatin1String("online")) {
        EXPECT_EQ(centre, fill);
        EXPECT_EQ(lowerRight, fill);
      } else if (QLatin1String(status) == QLatin1String("idle")) {
        EXPECT_EQ(pixel(layer, c - 0.25 * inner, c - 0.25 * inner).alpha(), 0);  // the crescent's centre
        EXPECT_EQ(lowerRight, fill);
      } else if (QLatin1String(status) == QLatin1String("dnd")) {
        EXPECT_EQ(centre.alpha(), 0);  // the bar
        // The bar is flat enough that the dot is filled again 0.3 of inner below the centre.
        EXPECT_EQ(below, fill);
        EXPECT_EQ(lowerRight, fill);
      } else {
        EXPECT_EQ(centre.alpha(), 0);  // the hollow dot
        EXPECT_EQ(ring, AvatarPresenceCanvas::ringColor);
      }
    }
  }
}

// For small the radius is 8. The point near the bounding corner is 7.5 × √2, about 10.6, from the
// centre and so outside, although it lies in the badge's square.
TEST(AvatarPresenceCanvas, TheBadgeHitShapeIsItsDisc) {
  AvatarPresenceCanvas canvas;
  canvas.setControlSize(AvatarPresenceCanvas::Small);
  const auto g = canvas.geometry();
  const double c = g.offset + g.badge / 2;
  EXPECT_TRUE(canvas.badgeContains(c, c));
  EXPECT_TRUE(canvas.badgeContains(c + g.badge / 2 - 0.1, c));
  EXPECT_FALSE(canvas.badgeContains(g.offset + 0.5, g.offset + 0.5));  // the disc's bounding corner
  EXPECT_FALSE(canvas.badgeContains(g.side / 2, g.side / 2));
}

TEST(AvatarWithPresenceView, LoadsTheStillAvatarAndAnimatesTheBadgeBetweenStatuses) {
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start());
  // The key "100" is the file's part of the attachment path requested below.
  service.model().files()["100"] = {"image/png", test::pngBytes({160, 160}, Qt::blue)};
  test::AppTestServices services;
  QQmlEngine engine;
  services.provide(engine);
  QQuickWindow window;

  // With `animate` false an "a_" avatar shows as a still image from its address unchanged.
  const QString url = service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/100/a_avatar.png"))).toString();
  QQmlComponent component(&engine);
  component.setData(QStringLiteral("import Tarnwick\nAvatarWithPresence { avatarURL: \"%1\"; presence: \"idle\"; "
                                   "controlSize: AvatarPresenceCanvas.Small }")
                        .arg(url)
                        .toUtf8(),
                    QUrl());
  // The pointer owns the view, since setParentItem sets only the visual parent. Being declared
  // last, the view is destroyed before the window and the engine.
  std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(view) << component.errorString().toStdString();
  view->setParentItem(window.contentItem());
  EXPECT_EQ(view->implicitWidth(), 32);
  auto* canvas = view->findChild<AvatarPresenceCanvas*>(QStringLiteral("avatarCanvas"));
  ASSERT_TRUE(canvas);
  ASSERT_TRUE(test::waitUntil([&] { return canvas->source() && canvas->source()->phase() == ImageItem::Success; }));
  // A single request with the .png path shows that no .gif was tried first.
  ASSERT_EQ(service.rest().requests().size(), 1u);
  EXPECT_EQ(service.rest().requests()[0].path(), "/attachments/1/100/a_avatar.png");
  EXPECT_EQ(canvas->property("crescent").toDouble(), 0.75);
  EXPECT_EQ(canvas->helpKey(), QStringLiteral("user.presence.idle"));

  // Idle to online: the crescent shrinks to nothing and the fill turns, animated.
  view->setProperty("presence", QStringLiteral("online"));
  // Read before the event loop runs again, so a value that jumped instead of animating would
  // already be 0 here.
  EXPECT_GT(canvas->property("crescent").toDouble(), 0.0);
  ASSERT_TRUE(test::waitUntil([&] { return canvas->property("crescent").toDouble() == 0.0; }));
  ASSERT_TRUE(test::waitUntil([&] { return canvas->property("fill").value<QColor>() == canvas->styleFill(); }));
  EXPECT_EQ(canvas->helpKey(), QStringLiteral("user.presence.online"));
}

}  // namespace
}  // namespace tarnwick
