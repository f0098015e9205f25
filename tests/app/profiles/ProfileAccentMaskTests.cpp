#include <gtest/gtest.h>

#include "app/profiles/ProfileAccentMask.h"

namespace tarnwick {
namespace {

TEST(ProfileAccentMask, CutsAHalfDiscOfRadius46CentredAt60OutOfTheBottomEdge) {
  const ProfileAccentMask mask{14, 92};
  const qreal h = 60;
  const QPainterPath path = mask.path(QRectF(0, 0, 300, h));
  EXPECT_EQ(path.fillRule(), Qt::WindingFill);
  const struct {
    QPointF point;
    bool inside;
  } cases[] = {
      {{60, h - 1}, false},    // the notch's centre, just above the bottom edge
      {{5, h - 1}, true},      // left of the notch
      {{110, h - 1}, true},    // right of the notch
      {{60, h - 45}, false},   // just under the notch's top
      {{60, h - 47}, true},    // just over it
      {{15, h - 1}, false},    // just inside the notch's left end
      {{13, h - 1}, true},     // just outside it
      {{105, h - 1}, false},   // just inside the right end
      {{107, h - 1}, true},    // just outside it
      {{1, 1}, true},
      {{299, 1}, true},
      {{299, h - 1}, true},
      {{150, h + 1}, false},   // below the strip
      {{301, 1}, false},       // right of the strip
  };
  for (const auto& [point, inside] : cases) {
    EXPECT_EQ(path.contains(point), inside) << point.x() << "," << point.y();
  }
}

TEST(ProfileAccentMask, KeepsItsOwnOriginWhateverTheRectanglesPosition) {
  const ProfileAccentMask mask{14, 92};
  EXPECT_EQ(mask.path(QRectF(50, 30, 300, 60)), mask.path(QRectF(0, 0, 300, 60)));
  // A taller strip (the 120-point banner) keeps the notch on its bottom edge.
  const QPainterPath banner = mask.path(QRectF(0, 0, 300, 120));
  EXPECT_FALSE(banner.contains(QPointF(60, 119)));
  EXPECT_TRUE(banner.contains(QPointF(60, 73)));
}

}  // namespace
}  // namespace tarnwick
