#include <gtest/gtest.h>

#include <QColor>

#include "app/profiles/BoxBlur.h"

namespace tarnwick {
namespace {

TEST(BoxBlur, SpreadsAPixelEvenlyOverItsBox) {
  QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setPixelColor(4, 4, Qt::white);
  const QImage blurred = boxBlurred(image, 1);
  // 255 / 9, rounded, in every channel of the 3 × 3 box around the pixel, nothing outside it.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool inBox = std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1;
      const QColor pixel = blurred.pixelColor(x, y);
      EXPECT_EQ(pixel.alpha(), inBox ? 28 : 0) << x << "," << y;
      if (inBox) {
        EXPECT_GE(pixel.red(), 250) << "unpremultiplied, the colour stays white";
      }
    }
  }
}

TEST(BoxBlur, FadesAnOpaqueImageAtItsEdgesAndKeepsItsMiddle) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(QColor(200, 100, 50));
  const QImage blurred = boxBlurred(image, 4);
  ASSERT_EQ(blurred.size(), image.size());
  EXPECT_EQ(blurred.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(blurred.pixelColor(20, 10), QColor(200, 100, 50));
  // The corner sees 5 of the 9 pixels of its box on each axis: 255 × 25 / 81.
  EXPECT_NEAR(blurred.pixelColor(0, 0).alpha(), 79, 1);
  // Along an edge, 5 of 9 on one axis only.
  EXPECT_NEAR(blurred.pixelColor(20, 0).alpha(), 142, 1);
}

TEST(BoxBlur, RadiusZeroOnlyConverts) {
  QImage image(3, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QImage same = boxBlurred(image, 0);
  EXPECT_EQ(same.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(same.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_TRUE(boxBlurred(QImage(), 4).isNull());
}

}  // namespace
}  // namespace tarnwick
