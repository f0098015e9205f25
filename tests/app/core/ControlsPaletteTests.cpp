// Quick Controls inside an area with the application's palette take its colours in either forced
// scheme; controls outside keep the platform's.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>

#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

// Reads the colour through Qt's property system, as a control's palette is itself an object with
// one property per role. With a group such as "disabled" it steps into that group's palette first.
// An unknown role name gives an invalid colour, which equals no valid one.
QColor role(QObject* control, const char* name, const char* group = nullptr) {
  QObject* palette = control->property("palette").value<QObject*>();
  if (group) palette = palette->property(group).value<QObject*>();
  return palette->property(name).value<QColor>();
}

TEST(ControlsPalette, ControlsWithinTheAreaFollowTheSchemeAndOthersKeepThePlatformsColours) {
  test::AppQuickScene scene(R"(
import QtQuick
import QtQuick.Controls
import Tarnwick
Item {
    Item {
        id: area
        width: 200; height: 40
        ControlsPalette { target: area; scheme: Theme.palette }
        Row { Button { objectName: "inside"; text: "A" } Button { objectName: "disabled"; text: "B"; enabled: false } }
    }
    Button { objectName: "outside"; y: 50; text: "C" }
}
)");
  auto* inside = scene.find("inside");
  auto* disabled = scene.find("disabled");
  auto* outside = scene.find("outside");
  ASSERT_TRUE(inside && disabled && outside);
  const ThemePalette& palette = *scene.services().theme.palette();

  // The same controls live through both rounds, so the second round shows that they follow a
  // change of scheme and not just the scheme they were created with.
  for (const char* scheme : {"dark", "light"}) {
    scene.services().preferences.setTheme(QString::fromLatin1(scheme));
    // Stops here if the scheme did not switch, since the comparisons below would otherwise be made
    // against the other scheme's colours.
    ASSERT_EQ(palette.dark(), QLatin1String(scheme) == QLatin1String("dark"));
    EXPECT_EQ(role(inside, "button"), palette.control) << scheme;
    EXPECT_EQ(role(inside, "buttonText"), palette.text) << scheme;
    EXPECT_EQ(role(inside, "window"), palette.window) << scheme;
    EXPECT_EQ(role(inside, "highlight"), palette.accent) << scheme;
    EXPECT_EQ(role(disabled, "buttonText", "disabled"), palette.tertiaryText) << scheme;
    EXPECT_EQ(role(outside, "button"), QGuiApplication::palette().color(QPalette::Button)) << scheme;
  }
}

}  // namespace
}  // namespace tarnwick
