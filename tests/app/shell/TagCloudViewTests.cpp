/*
 * Exercises the flow layout of TagCloudView in two ways: as a plain function of tag sizes and a
 * width, and as a live item in a QML scene. The parameterised suite compares positions and total
 * height for each CloudCase. The scene test changes the cloud's width and then one tag's width,
 * waiting for the implicit height to follow before it reads any position.
 */
#include <gtest/gtest.h>

#include "app/shell/TagCloudView.h"
#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

struct CloudCase {
  const char* name;
  QList<QSizeF> sizes;
  qreal width;
  QList<QPointF> positions;
  qreal height;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// CloudCase.
void PrintTo(const CloudCase& c, std::ostream* out) { *out << c.name; }

class TagCloudRows : public ::testing::TestWithParam<CloudCase> {};

TEST_P(TagCloudRows, PlaceTagsInOrderAndWrapWhenTheyWouldEndBeyondTheWidth) {
  const CloudCase& c = GetParam();
  const auto placed = TagCloudView::layout(c.sizes, c.width);
  EXPECT_EQ(placed.positions, c.positions);
  EXPECT_EQ(placed.height, c.height);
  // Each pass starts from nothing, so a second one places the same.
  EXPECT_EQ(TagCloudView::layout(c.sizes, c.width).positions, placed.positions);
}

// The expected values follow one rule: a tag whose right edge would pass the width goes back to x
// 0 and moves y down by its own height, and the total is the lowest bottom edge. With {40, 30}
// then {100, 10} at width 100, 40 + 100 is too wide, so the second tag lands at y 10 and ends at
// 20, and the height stays 30.
INSTANTIATE_TEST_SUITE_P(
    Widths, TagCloudRows,
    ::testing::Values(
        CloudCase{"Empty", {}, 120, {}, 0},
        CloudCase{"EndingExactlyAtTheWidthStaysOnTheRow", {{40, 20}, {40, 20}, {40, 20}}, 120, {{0, 0}, {40, 0}, {80, 0}}, 20},
        CloudCase{"OnePointNarrowerWrapsTheThird", {{40, 20}, {40, 20}, {40, 20}}, 119, {{0, 0}, {40, 0}, {0, 20}}, 40},
        CloudCase{"AnOversizeFirstTagSitsBelowAnEmptyFirstRow", {{200, 20}}, 120, {{0, 20}}, 40},
        CloudCase{"AnOversizeFirstTagIsAloneInItsRow", {{200, 20}, {40, 20}}, 120, {{0, 20}, {0, 40}}, 60},
        CloudCase{"AnOversizeTagInTheMiddleStandsAlone", {{40, 20}, {200, 24}, {40, 20}}, 120, {{0, 0}, {0, 24}, {0, 44}}, 64},
        CloudCase{"ANewRowStepsDownByTheHeightOfTheTagThatOpensIt", {{40, 30}, {100, 10}}, 100, {{0, 0}, {0, 10}}, 30},
        CloudCase{"ManyRows", {{50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}}, 100,
                  {{0, 0}, {50, 0}, {0, 20}, {50, 20}, {0, 40}}, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TagCloudView, ReflowsWhenItsWidthChangesAndSizesItselfToItsRows) {
  test::AppQuickScene scene(R"(
import QtQuick
import Tarnwick
Item {
    TagCloudView {
        objectName: "cloud"
        width: 120
        Repeater {
            model: 3
            Rectangle { objectName: "tag" + index; width: 36; height: 16; color: "red" }
        }
    }
}
)");
  auto* cloud = scene.find<QQuickItem>(QStringLiteral("cloud"));
  ASSERT_NE(cloud, nullptr);
  QQuickItem* first = nullptr;
  QQuickItem* third = nullptr;
  for (QQuickItem* child : cloud->childItems()) {
    if (child->objectName() == QLatin1String("tag0")) first = child;
    if (child->objectName() == QLatin1String("tag2")) third = child;
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return cloud->implicitHeight() == 20; })) << cloud->implicitHeight();
  // A 36 by 16 tag takes a cell of 40 by 20, with 2 points free on each side. Three cells fill 120
  // exactly, and the third tag starts at 80 + 2.
  EXPECT_EQ(third->position(), QPointF(82, 2));

  cloud->setWidth(119);
  ASSERT_TRUE(test::waitUntil([&] { return cloud->implicitHeight() == 40; })) << cloud->implicitHeight();
  EXPECT_EQ(third->position(), QPointF(2, 22));

  // A tag that grows beyond the width moves to a row of its own, below an empty first row.
  first->setWidth(120);
  ASSERT_TRUE(test::waitUntil([&] { return cloud->implicitHeight() == 60; })) << cloud->implicitHeight();
  // The first cell is now 124 wide against 119, so it opens a row at y 20. The second no longer
  // fits beside it and opens one at y 40, where the third follows at 40 + 2.
  EXPECT_EQ(first->position(), QPointF(2, 22));
  EXPECT_EQ(third->position(), QPointF(42, 42));
}

}  // namespace
}  // namespace tarnwick
