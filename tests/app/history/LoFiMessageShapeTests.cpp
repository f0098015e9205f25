/*
 * Draws thousands of placeholder shapes from randomLoFiMessageShape and checks each against
 * inclusive bounds, then the share with an image over the whole run.
 */
#include <gtest/gtest.h>

#include "app/history/LoFiMessageShape.h"

namespace tarnwick {
namespace {

TEST(LoFiMessageShape, SizesStayInTheirRangesAndAboutThreeRowsInTenCarryAnImage) {
  // The fixed seed repeats the same draws on each run, so the check of the share cannot fail by
  // chance now and then.
  QRandomGenerator random(20240501);
  constexpr int rows = 4000;
  int withImage = 0;
  bool someDiffer = false;
  LoFiMessageShape previous = randomLoFiMessageShape(random);
  for (int row = 0; row < rows; ++row) {
    const LoFiMessageShape shape = randomLoFiMessageShape(random);
    EXPECT_GE(shape.nameOpacity, 0.2);
    EXPECT_LE(shape.nameOpacity, 0.35);
    EXPECT_GE(shape.nameWidth, 80);
    EXPECT_LE(shape.nameWidth, 120);
    EXPECT_GE(shape.wordWidths.size(), 3u);
    EXPECT_LE(shape.wordWidths.size(), 24u);
    for (const double width : shape.wordWidths) {
      EXPECT_GE(width, 30);
      EXPECT_LE(width, 80);
    }
    if (shape.image) {
      ++withImage;
      EXPECT_GE(shape.image->width(), 150);
      EXPECT_LE(shape.image->width(), 400);
      EXPECT_GE(shape.image->height(), 100);
      EXPECT_LE(shape.image->height(), 300);
    }
    someDiffer = someDiffer || shape.nameWidth != previous.nameWidth;
    previous = shape;
  }
  // Allows 1080 to 1320 images in 4000 rows, about four standard deviations to either side of
  // 1200.
  EXPECT_NEAR(double(withImage) / rows, 0.3, 0.03);
  EXPECT_TRUE(someDiffer) << "each draw makes a new shape";
}

}  // namespace
}  // namespace tarnwick
