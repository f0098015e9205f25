// The checks of what a window shows, on small windows made to hold one fault each: each fault must be
// found (and named at its item), and a sound window must pass.
#include <memory>
#include <ostream>
#include <string>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/EventLoop.h"
#include "tests/support/VisibleTreeChecks.h"
#include "tests/support/WindowFrames.h"
#include "tests/support/WindowPixels.h"

namespace tarnwick::test {
namespace {

// A window of 400x300 whose content is `body`, on screen, with a frame swapped.
class FixtureWindow {
 public:
  // Builds, shows and settles the window before the constructor returns, so a test can inspect it
  // at once. A body that fails to load leaves `window` null with a failure recorded. A constructor
  // cannot use the ASSERT macros, so each test has to check `window` itself before it calls
  // `faults()` or `item()`, which use it unchecked.
  explicit FixtureWindow(const QByteArray& body) {
    QQmlComponent component(&engine);
    // The body starts on the fourth line of the composed document, so a position in an error
    // message is three lines further down than in the body.
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Window { width: 400; height: 300; visible: true; color: \"#202020\"\n" + body + "\n}",
                      QUrl(QStringLiteral("qrc:/fixture/Fixture.qml")));
    // The caller owns what `create()` returns, so the unique_ptr takes it over. The cast gives
    // null when nothing was created.
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
      ADD_FAILURE() << component.errorString().toStdString();
      return;
    }
    // Exposure comes first because `settle()` waits for swapped frames, which a window not yet on
    // screen may not deliver.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
  }

  // A few frames, for what the first one started (a popup's transition, a loader).
  void settle() {
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(nextFrame(window.get())) << "the window swapped no frame";
  }

  // One fault per line as "path: what". The expected texts of the cases are cut from this form, so
  // a change to the separator breaks those that span both halves.
  QString faults() const {
    QStringList lines;
    for (const auto& fault : viewFaults(window.get())) lines << fault.path + QStringLiteral(": ") + fault.what;
    return lines.join(u'\n');
  }

  // Searches by objectName through all levels of children and gives null when none matches, hence
  // the null checks in the tests.
  QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(QString::fromLatin1(name)); }

  // Declared before the window on purpose: members are destroyed in reverse order, so the window
  // and its items go while their engine still lives.
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
};

// Rows of 40 px in a list of its own, on a background of its own.
constexpr const char* kList = R"(
  Rectangle { objectName: "pane"; anchors.fill: parent; color: "#303040"
    ListView { objectName: "rows"; anchors.fill: parent; model: 5
      delegate: Rectangle { width: ListView.view.width; height: 40; color: "#c0c0c0"
                            Text { text: "row " + index } } } })";

struct FaultCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  const char* body;
  const char* found;  // what the report must say (a part of it), empty for a sound window
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `FaultCase`. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class ViewChecks : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ViewChecks, FindEachFaultAndNameItsItem) {
  FixtureWindow fixture(GetParam().body);
  ASSERT_TRUE(fixture.window);
  const QString faults = fixture.faults();
  // A sound window needs a branch of its own: every string contains the empty one, so the
  // `contains` check below would pass whatever was reported.
  if (*GetParam().found == '\0') {
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
  } else {
    // Only a part has to match, so further faults in the same window do not fail the case.
    EXPECT_TRUE(faults.contains(QString::fromUtf8(GetParam().found))) << "found instead:\n" << faults.toStdString();
    // The pass-or-fail form of the check has to reject the same window that the list of faults
    // describes.
    EXPECT_FALSE(soundView(fixture.window.get()));
  }
}

// The sizes expected here follow from the 400x300 window. In RowsDrawnOverEachOther, row 1 is laid
// out at y 40 and moved up by 30, so it covers 10 to 50 and shares 30 px with row 0, which covers
// 0 to 40. The move is a transform that leaves `y` alone, so comparing `y` and `height` would miss
// it.
INSTANTIATE_TEST_SUITE_P(
    Windows, ViewChecks,
    ::testing::Values(
        FaultCase{"SoundList", kList, ""},
        // Rows laid out before their content had a size: each row at no height, its content drawn over
        // the next ones'.
        FaultCase{"RowsOfNoHeight", R"(
          ListView { objectName: "stacked"; anchors.fill: parent; model: 4
            delegate: Item { width: ListView.view.width; height: 0
                             Rectangle { width: parent.width; height: 40; color: "gray" } } })",
                  "ListView#stacked/Item[row 1]: row 1 is shown with the size 400.0x0.0"},
        FaultCase{"RowsDrawnOverEachOther", R"(
          ListView { objectName: "stacked"; anchors.fill: parent; model: 3
            delegate: Rectangle { width: ListView.view.width; height: 40; color: "gray"
                                  transform: Translate { y: -index * 30 } } })",
                  "ListView#stacked: row 0 and row 1 overlap by 400.0x30.0"},
        FaultCase{"RowWiderThanItsList", R"(
          ListView { objectName: "wide"; width: 200; height: 300; model: 2
            delegate: Rectangle { width: 260; height: 40; color: "gray" } })",
                  "row 0 spans 0.0..260.0 across a list of 200.0"},
        FaultCase{"RowThatDrawsNothing", R"(
          ListView { objectName: "empty"; anchors.fill: parent; model: 2
            delegate: Item { width: ListView.view.width; height: 40 } })",
                  "ListView#empty/Item[row 0]: row 0 draws nothing"},
        FaultCase{"RowInvisibleYetClickable", R"(
          ListView { anchors.fill: parent; model: 2
            delegate: Rectangle { width: ListView.view.width; height: 40; opacity: index === 1 ? 0 : 1 } })",
                  "row 1 is transparent, yet takes clicks"},
        FaultCase{"TwoListsInOnePlace", R"(
          ListView { objectName: "current"; anchors.fill: parent; model: 2
            delegate: Rectangle { width: ListView.view.width; height: 40 } }
          ListView { objectName: "earlier"; anchors.fill: parent; model: 3
            delegate: Rectangle { width: ListView.view.width; height: 40 } })",
                  "ListView#earlier: is shown in the same place as ListView#current"},
        FaultCase{"RepeaterRowsOfNoHeight", R"(
          Column { objectName: "column"; Repeater { model: 3
            Item { width: 100; height: index === 2 ? 0 : 20; Rectangle { width: 100; height: 20 } } } })",
                  "Column#column/Item: row 2 is shown with the size 100.0x0.0"},
        FaultCase{"LoaderShowingMoreThanItsItem", R"(
          Loader { objectName: "slot"; anchors.fill: parent
            sourceComponent: Rectangle { objectName: "current"; color: "blue" }
            Rectangle { objectName: "replaced"; width: 100; height: 100; color: "red" } })",
                  "Loader#slot/Rectangle#replaced: is shown by a Loader whose item it no longer is"},
        FaultCase{"StackViewShowingAnEarlierPage", R"(
          StackView { objectName: "stack"; anchors.fill: parent
            Component.onCompleted: { push(first, {}, StackView.Immediate); push(second, {}, StackView.Immediate); currentItem.visible = true
                                     get(0).visible = true }
            Component { id: first; Rectangle { objectName: "first"; color: "red" } }
            Component { id: second; Rectangle { objectName: "second"; color: "blue" } } })",
                  "StackView#stack/Rectangle#first: is shown by a StackView, yet is not its current page"},
        FaultCase{"OpenPopup", R"(
          Popup { objectName: "menu"; width: 100; height: 100; visible: true
            contentItem: Rectangle { color: "white" } })",
                  ""},
        FaultCase{"PopupLayerWithoutAPopup", R"(
          Rectangle { objectName: "leftOver"; parent: Overlay.overlay; width: 50; height: 50; color: "red" })",
                  "Rectangle#leftOver: is shown in the popup layer while no popup is open"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows have no objectName, so the index tells them apart. The list's inner content item, which
// holds the rows, does not appear in the path.
TEST(ItemPaths, NameTheTypesAndObjectNamesDownToTheRow) {
  FixtureWindow fixture(kList);
  ASSERT_TRUE(fixture.window);
  QQuickItem* list = fixture.item("rows");
  ASSERT_NE(list, nullptr);
  const auto rows = listViewRows(list);
  // Guards `rows[2]` below.
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(itemPath(rows[2].second).toStdString(), "Rectangle#pane/ListView#rows/Rectangle[row 2]");
}

TEST(WindowPixels, TheAreaBesideTheRowsShowsOnlyTheBackground) {
  FixtureWindow fixture(kList);
  ASSERT_TRUE(fixture.window);
  QQuickItem* list = fixture.item("rows");
  ASSERT_NE(list, nullptr);
  // The list paints nothing itself, so the colour comes from the pane behind it, not from the
  // window's own #202020 or the rows' #c0c0c0.
  EXPECT_EQ(backgroundBeneath(list).name().toStdString(), "#303040");
  // Five rows of 40 px in 300: the lower 100 px are the list's without a row.
  EXPECT_EQ(rowlessArea(list).boundingRect(), QRect(0, 200 + 2, 400, 98));
  // Both pictures of the window have to agree.
  for (const auto source : {WindowPicture::scene, WindowPicture::screen})
    EXPECT_TRUE(showsOnlyBackgroundBesideRows(fixture.window.get(), list, source));
}

// What the tree cannot see: something beneath the list, no part of it, drawn where it has no row.
TEST(WindowPixels, FindWhatIsDrawnWhereTheListHasNoRow) {
  // The red rectangle is declared before the list, so it lies beneath it and shows through. The
  // two rows end at y 80, well above its 250 to 280.
  FixtureWindow fixture(R"(
    Rectangle { anchors.fill: parent; color: "#303040"
      Rectangle { objectName: "stale"; y: 250; width: 120; height: 30; color: "#ff0000" }
      ListView { objectName: "rows"; anchors.fill: parent; model: 2
        delegate: Rectangle { width: ListView.view.width; height: 40; color: "#c0c0c0" } } })");
  ASSERT_TRUE(fixture.window);
  ASSERT_NE(fixture.item("rows"), nullptr);
  // The item tree alone counts as sound here, so only the pixel check below can tell.
  EXPECT_TRUE(fixture.faults().isEmpty()) << fixture.faults().toStdString();
  for (const auto source : {WindowPicture::scene, WindowPicture::screen}) {
    const auto result = showsOnlyBackgroundBesideRows(fixture.window.get(), fixture.item("rows"), source);
    ASSERT_FALSE(result);
    // 120 x 30 gives the 3600 pixels, and the colour and position named are those of the
    // rectangle's top left corner. The exact count leaves no room for blended edges or missed
    // pixels.
    EXPECT_THAT(result.message(), ::testing::HasSubstr("3600 pixels where it shows no row are not its background #303040, "
                                                       "within (0, 250) 120x30: #ff0000 at (0, 250)"));
  }
}

}  // namespace
}  // namespace tarnwick::test
