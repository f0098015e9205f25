/*
 * Tests VectorAnimationView on three levels: playback of a tiny animation written to a temporary
 * file, drawing in a QML scene compared pixel by pixel, and loading of the animations shipped with
 * the application. The playback tests use a view outside any scene and follow it through its play
 * and currentFrame signals while the event loop runs. The drawing tests grab the scene as an
 * image, with a known background behind the view.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/shell/VectorAnimationView.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// Six frames at 60 frames a second: a square that moves right.
constexpr char tinyAnimation[] = R"({"v":"5.7.4","fr":60,"ip":0,"op":6,"w":20,"h":20,"nm":"tiny","ddd":0,"assets":[],
"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"square","sr":1,"ao":0,"ip":0,"op":6,"st":0,"bm":0,
"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]},
"p":{"a":1,"k":[{"t":0,"s":[5,10,0],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":5,"s":[15,10,0]}]}},
"shapes":[{"ty":"rc","nm":"box","d":1,"p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[8,8]},"r":{"a":0,"k":0}},
{"ty":"fl","nm":"fill","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1}]}]})";

class VectorAnimation : public ::testing::Test {
 protected:
  // The file is closed before the view reads it, so that everything written is on disk. Loading is
  // finished when setSource returns. The frames run from 0 up to but not including 6, so the last
  // one is 5.
  void SetUp() override {
    QFile file(folder.filePath(QStringLiteral("tiny.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tinyAnimation);
    file.close();
    view.setSource(file.fileName());
    ASSERT_TRUE(view.loaded());
    ASSERT_EQ(view.frameCount(), 6);
  }

  // Declared before the view, so the animation file outlives the view that was loaded from it.
  QTemporaryDir folder;
  VectorAnimationView view;
};

TEST_F(VectorAnimation, PlayedOnceItEndsOnItsLastFrameAndResetsPlay) {
  EXPECT_EQ(view.loopMode(), VectorAnimationView::LoopMode::PlayOnce);
  int playChanges = 0;
  QObject::connect(&view, &VectorAnimationView::playChanged, [&] { ++playChanges; });
  view.setPlay(true);
  ASSERT_TRUE(test::waitUntil([&] { return !view.play(); }));
  EXPECT_EQ(view.currentFrame(), 5);
  // One change for the start and one for the view's own reset at the end.
  EXPECT_EQ(playChanges, 2);

  view.setPlay(true);
  EXPECT_EQ(view.currentFrame(), 0) << "playing a finished animation again starts it over";
  ASSERT_TRUE(test::waitUntil([&] { return !view.play(); }));
}

TEST_F(VectorAnimation, LoopingItWrapsAroundAndKeepsPlaying) {
  view.setLoopMode(VectorAnimationView::LoopMode::Loop);
  int wraps = 0;
  int last = 0;
  QObject::connect(&view, &VectorAnimationView::currentFrameChanged, [&] {
    // A frame number that falls, such as from 5 to 0, marks a new round. At 60 frames a second a
    // round of six frames takes 100 ms.
    if (view.currentFrame() < last) ++wraps;
    last = view.currentFrame();
  });
  view.setPlay(true);
  ASSERT_TRUE(test::waitUntil([&] { return wraps >= 2; }));
  EXPECT_TRUE(view.play());
}

TEST_F(VectorAnimation, PauseHoldsTheFrameAndPlayContinuesFromIt) {
  view.setPlay(true);
  ASSERT_TRUE(test::waitUntil([&] { return view.currentFrame() >= 2; }));
  view.setPlay(false);
  const int held = view.currentFrame();
  // On the last frame playing again would start over, and the expectation of the next frame below
  // would not hold.
  ASSERT_LT(held, 5);
  QElapsedTimer waited;
  waited.start();
  // 120 ms is longer than the whole animation, so a view that had not really paused would have
  // moved by then.
  test::waitUntil([&] { return waited.elapsed() > 120; });
  EXPECT_EQ(view.currentFrame(), held);

  std::vector<int> frames;
  // Connected while paused, so the first number recorded is the first frame after playing resumes.
  QObject::connect(&view, &VectorAnimationView::currentFrameChanged, [&] { frames.push_back(view.currentFrame()); });
  view.setPlay(true);
  ASSERT_TRUE(test::waitUntil([&] { return !view.play(); }));
  ASSERT_FALSE(frames.empty());
  // The time spent paused is not caught up: held at 2, the view shows 3 next.
  EXPECT_EQ(frames.front(), held + 1);
}

TEST_F(VectorAnimation, InvertedItsColoursAreInvertedAndItsTransparencyKept) {
  test::AppQuickScene scene(R"(
import QtQuick
import Tarnwick
Item {
    Rectangle { width: 40; height: 20; color: "#808080" }
    VectorAnimationView { objectName: "plain"; width: 20; height: 20 }
    VectorAnimationView { objectName: "inverted"; x: 20; width: 20; height: 20; inverted: true }
}
)", {40, 20});
  // The scene's views start without an animation and get the fixture's file here, as its path is
  // not known in the QML text.
  for (const char* name : {"plain", "inverted"}) {
    auto* shown = scene.find<VectorAnimationView>(QString::fromLatin1(name));
    ASSERT_NE(shown, nullptr);
    shown->setSource(view.source());
  }
  const QImage picture = scene.grab();
  // On the first frame the 8 by 8 square is centred on (5, 10), so this pixel lies in its middle.
  // The inverted view begins at x 20, which puts the same point at 25, where red (255, 0, 0)
  // becomes (0, 255, 255).
  EXPECT_EQ(QColor(picture.pixel(5, 10)), QColor(255, 0, 0)) << "the square as stored";
  EXPECT_EQ(QColor(picture.pixel(25, 10)), QColor(0, 255, 255)) << "the square inverted";
  // This is (18, 2) within the inverted view, outside the square. Inverting the colours without
  // keeping the transparency would cover the grey here.
  EXPECT_EQ(QColor(picture.pixel(38, 2)), QColor(0x80, 0x80, 0x80)) << "nothing drawn where the animation is clear";
}

TEST(VectorAnimationNames, AMissingAnimationDrawsNothingAndPlayDoesNothing) {
  test::AppQuickScene scene(R"(
import QtQuick
import Tarnwick
Item {
    VectorAnimationView { objectName: "view"; name: "no-such-animation"; width: 80; height: 80; play: true }
}
)");
  auto* view = scene.find<VectorAnimationView>(QStringLiteral("view"));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->loaded());
  // Play keeps the value it was given even though there is nothing to play.
  EXPECT_TRUE(view->play());
  const QImage picture = scene.grab().copy(0, 0, 80, 80);
  // The corner serves as the reference, so the test does not depend on which background colour the
  // scene has.
  const QRgb background = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(picture.pixel(x, y), background) << x << "," << y;
}

class ShippedAnimation : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedAnimation, LoadsAndDraws) {
  // Starts from a QByteArray so that + joins the texts; the name from the parameter ends up
  // between the quotes of the QML property.
  test::AppQuickScene scene(QByteArray(R"(
import QtQuick
import Tarnwick
Item {
    Rectangle { width: 160; height: 160; color: "black" }
    VectorAnimationView { objectName: "view"; name: ")") + GetParam() + R"("; width: 160; height: 160;
                          loopMode: VectorAnimationView.Loop; play: true }
}
)");
  auto* view = scene.find<VectorAnimationView>(QStringLiteral("view"));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->loaded());
  // Waits for some frames to pass, as an animation may show little or nothing at its very start.
  ASSERT_TRUE(test::waitUntil([&] { return view->currentFrame() >= 5; }));
  const QImage picture = scene.grab().copy(0, 0, 160, 160);
  // Counts pixels clearly brighter than the black behind the view. More than 50 of the 25,600 is
  // enough to show that something was drawn, whatever its shape.
  int lit = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) lit += qGray(picture.pixel(x, y)) > 60;
  EXPECT_GT(lit, 50);
  EXPECT_TRUE(view->play());
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedAnimation, ::testing::Values("typing-dots", "spinning-arc", "discord-loading-animation"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest accepts letters, digits and underscores in test names, so
                           // typing-dots becomes typing_dots.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tarnwick
