/*
 * Renders a profile strip to an image without a window and samples single pixels to check the
 * fill, the scaled picture, the blur and the round notch cut from the lower edge. Sample points
 * lie well inside or just beside an edge, so they depend on the geometry of a strip of 300 by 60.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/profiles/ProfileStripItem.h"

namespace tarnwick {
namespace {

// A remote image that has already arrived.
class ArrivedImage : public ImageItem {
 public:
  QImage picture;
  QImage displayedImage() const override { return picture; }
  // The picture is stored before the signal goes out, because a listener reads it back through
  // displayedImage().
  void arrive(QImage image) {
    picture = std::move(image);
    Q_EMIT displayedImageChanged();
  }
};

int alphaAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha(); }

TEST(ProfileStripItem, FillsTheStripAndCutsTheNotch) {
  ProfileStripItem strip;
  strip.setSize({300, 60});
  strip.setFill(QColor(0x33, 0x66, 0x99));
  const QImage drawn = strip.render(1);
  ASSERT_EQ(drawn.size(), QSize(300, 60));
  EXPECT_EQ(drawn.pixelColor(5, 58), QColor(0x33, 0x66, 0x99));
  EXPECT_EQ(drawn.pixelColor(200, 10), QColor(0x33, 0x66, 0x99));
  EXPECT_EQ(alphaAt(drawn, 60, 58), 0) << "the notch's middle";
  EXPECT_EQ(alphaAt(drawn, 60, 16), 0) << "just under the notch's top (60 - 46)";
  EXPECT_EQ(alphaAt(drawn, 60, 12), 255) << "just over it";
  // Antialiased: the notch's edge is neither in nor out.
  int partial = 0;
  // The notch's top lies at y 14, so the two rows from there, near its middle, hold the pixels
  // that its curve covers in part.
  for (int y = 14; y <= 15; ++y)
    for (int x = 55; x <= 65; ++x) partial += alphaAt(drawn, x, y) > 0 && alphaAt(drawn, x, y) < 255;
  EXPECT_GT(partial, 0);

  const QImage doubled = strip.render(2);
  EXPECT_EQ(doubled.size(), QSize(600, 120));
  // The point (60, 58) of the first rendering, doubled: the notch grows with the scale.
  EXPECT_EQ(alphaAt(doubled, 120, 116), 0);
}

TEST(ProfileStripItem, DrawsThePictureOnceItArrivesAndBlursItWhenAsked) {
  ArrivedImage source;
  ProfileStripItem strip;
  strip.setSize({300, 60});
  strip.setSource(&source);
  EXPECT_EQ(alphaAt(strip.render(1), 150, 30), 0) << "no picture and no fill: transparent";

  QImage picture(150, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The picture is half the strip's size, so the black columns 70 to 79 land on 140 to 159 once
  // scaled. That puts x 150 inside the band and x 130 outside it.
  for (int y = 0; y < 30; ++y)
    for (int x = 70; x < 80; ++x) picture.setPixelColor(x, y, Qt::black);
  source.arrive(picture);
  const QImage sharp = strip.render(1);
  EXPECT_EQ(sharp.pixelColor(150, 30), QColor(Qt::black)) << "the picture scaled to fill the strip";
  EXPECT_EQ(sharp.pixelColor(130, 30), QColor(Qt::white));
  EXPECT_EQ(alphaAt(sharp, 299, 0), 255);

  strip.setBlurRadius(4);
  const QImage blurred = strip.render(1);
  EXPECT_EQ(blurred.pixelColor(150, 30), QColor(Qt::black));
  // Two pixels left of the band's edge at 140, within reach of a blur of radius 4, so black and
  // white mix here.
  const int edge = blurred.pixelColor(138, 30).red();
  EXPECT_GT(edge, 0) << "the band's edge is spread over its neighbours";
  EXPECT_LT(edge, 255);
  EXPECT_LT(alphaAt(blurred, 299, 0), 255) << "not opaque: the edges fade out";
  EXPECT_EQ(alphaAt(blurred, 60, 58), 0) << "the notch is cut after the blur";
}

}  // namespace
}  // namespace tarnwick
