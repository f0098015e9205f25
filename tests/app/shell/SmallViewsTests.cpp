/*
 * Renders small QML views in a scene and checks what they show: the pixels of a progress ring and
 * the mouse cursor over a pointable area. The ring's cases share one parameterised test, which
 * grabs the scene as a picture and looks for the accent colour quarter by quarter. The cursor test
 * sends moves to the window and drains the event loop before it reads the cursor.
 */
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

// Whether the picture has a pixel close to `colour` inside `area`.
bool shows(const QImage& picture, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // The three channel differences are added up, so 13 off in each channel (39) still matches
      // and 14 off in each (42) does not.
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 40)
        return true;
    }
  return false;
}

struct RingCase {
  const char* name;
  double progress;
  // Where the accent arc shows, by quarter of the ring (clockwise from the top: top-right,
  // bottom-right, bottom-left, top-left).
  bool quarters[4];
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class ProgressRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(ProgressRing, DrawsTheArcFromTheTopClockwise) {
  const RingCase& c = GetParam();
  test::AppQuickScene scene(QByteArray(R"(
import QtQuick
import Tarnwick
Item {
    CircularProgressView { width: 100; height: 100; lineWidth: 10; progress: )") +
                            QByteArray::number(c.progress) + " }\n}\n");
  const QImage picture = scene.grab();
  const QColor accent = scene.services().theme.palette()->accent;
  // The band from 45 to 54 belongs to no quarter, so an arc that ends near a boundary is not
  // counted in the next one.
  const QRect quarters[4] = {{55, 0, 45, 45}, {55, 55, 45, 45}, {0, 55, 45, 45}, {0, 0, 45, 45}};
  for (int q = 0; q < 4; ++q) EXPECT_EQ(shows(picture, quarters[q], accent), c.quarters[q]) << "quarter " << q;
  // The track shows wherever the arc does not.
  EXPECT_FALSE(shows(picture, {40, 40, 20, 20}, accent)) << "the middle stays empty";
}

// 0.24 ends at 86.4 degrees and 0.74 at 266.4, just short of a boundary, so the next quarter must
// stay without accent.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressRing,
                         ::testing::Values(RingCase{"Nothing", 0, {false, false, false, false}},
                                           RingCase{"BelowZeroIsNothing", -0.5, {false, false, false, false}},
                                           RingCase{"AQuarter", 0.24, {true, false, false, false}},
                                           RingCase{"ThreeQuarters", 0.74, {true, true, true, false}},
                                           RingCase{"AboveOneIsTheWholeRing", 1.5, {true, true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

void moveTo(QQuickWindow& window, QPointF position) {
  QMouseEvent move(QEvent::MouseMove, position, window.mapToGlobal(position), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QGuiApplication::sendEvent(&window, &move);
}

TEST(Pointable, ShowsThePointingHandOverAnEnabledControlOnly) {
  test::AppQuickScene scene(R"(
import QtQuick
import Tarnwick
Item {
    Rectangle { x: 0; width: 100; height: 100; Pointable {} }
    Rectangle { x: 200; width: 100; height: 100; enabled: false; Pointable {} }
}
)");
  moveTo(scene.window(), {50, 50});
  test::drainEvents();
  EXPECT_EQ(scene.window().cursor().shape(), Qt::PointingHandCursor);
  // x = 150 lies in the gap between the rectangles, so the hand must also be given up on leaving
  // the first.
  moveTo(scene.window(), {150, 50});
  test::drainEvents();
  EXPECT_EQ(scene.window().cursor().shape(), Qt::ArrowCursor);
  moveTo(scene.window(), {250, 50});
  test::drainEvents();
  EXPECT_EQ(scene.window().cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace tarnwick
