/*
 * Checks the colour arithmetic and the button looks built on such colours. The ColorMath tests fix
 * the numbers for modifyingHSB() and foregroundOn(); the look tests then use modifyingHSB() to
 * state the colours they expect from the two lookFor() functions, so a failure in the arithmetic
 * is best settled first. Looks are computed from plain arguments without a live control, and one
 * test drives a FlatButtonStyle object to see when it signals a change. Colours are compared
 * through expectColour(), which allows for rounding.
 */
#include <QColor>

#include <gtest/gtest.h>

#include "app/core/ColorMath.h"
#include "app/core/DiscordChannelButtonStyle.h"
#include "app/core/FlatButtonStyle.h"

namespace tarnwick {
namespace {

// Compares channel by channel, because QColor's own equality also depends on the colour model and
// on exact stored values. The tolerance of 0.005 lets one step of an 8-bit channel pass (1/255 is
// about 0.0039) but not two (0.0078). Red, green and blue count even at zero opacity.
void expectColour(const QColor& actual, const QColor& expected, const std::string& what) {
  const ColorComponents a = components(actual), e = components(expected);
  EXPECT_NEAR(a.red, e.red, 0.005) << what;
  EXPECT_NEAR(a.green, e.green, 0.005) << what;
  EXPECT_NEAR(a.blue, e.blue, 0.005) << what;
  EXPECT_NEAR(a.opacity, e.opacity, 0.005) << what;
}

QColor rgba(double r, double g, double b, double a = 1) { return QColor::fromRgbF(r, g, b, a); }

TEST(ColorMath, ModifyingHSBMultipliesSaturationAndBrightnessAndKeepsOpacity) {
  // The factors multiply hue, saturation and brightness. Red has saturation 1 and brightness 1, so
  // 0.96 and 0.76 give those values directly, and the two lower channels become 0.76 × (1 − 0.96)
  // = 0.0304. In the last row saturation 0.5 × 4 and brightness 1 × 2 are both cut to 1, which
  // gives pure blue.
  struct Case {
    QColor colour;
    double h, s, b;
    QColor expected;
  } cases[] = {
      {rgba(1, 0, 0), 1, 0.96, 0.76, rgba(0.76, 0.0304, 0.0304)},
      {rgba(1, 0, 0, 0.4), 1, 0.98, 0.67, rgba(0.67, 0.0134, 0.0134, 0.4)},
      {rgba(1, 1, 1), 1, 0.96, 0.76, rgba(0.76, 0.76, 0.76)},      // white has no hue: it greys
      {rgba(0.5, 0.5, 0.5), 1, 1, 1, rgba(0.5, 0.5, 0.5)},
      {rgba(0, 0, 1), 0.5, 1, 1, rgba(0, 1, 0)},                   // hue 2/3 halved: green
      {rgba(0.5, 0.5, 1), 1, 4, 2, rgba(0, 0, 1)},                 // results stay within 0…1
  };
  // The label includes alpha, which tells the two reds apart.
  for (const auto& c : cases) expectColour(modifyingHSB(c.colour, c.h, c.s, c.b), c.expected, c.colour.name(QColor::HexArgb).toStdString());
}

TEST(ColorMath, ComponentsAreSRGBFractions) {
  const ColorComponents c = components(QColor::fromHsvF(0, 1, 1, 0.25f));
  EXPECT_DOUBLE_EQ(c.red, 1);
  EXPECT_DOUBLE_EQ(c.green, 0);
  EXPECT_DOUBLE_EQ(c.blue, 0);
  // QColor keeps channels as 16-bit integers, so 0.25 comes back as about 0.250004. The values 0
  // and 1 above are exact.
  EXPECT_NEAR(c.opacity, 0.25, 1e-4);
}

TEST(ColorMath, ForegroundRule) {
  const QColor primary = rgba(0.1, 0.2, 0.3);
  // A background below half opacity is ignored and the primary colour is used. Otherwise the mean
  // of the three channels decides: above 0.6 gives black, 0.6 or less gives white. The accent has
  // channels 74, 95 and 214, a mean of about 0.50, hence white. Disabling keeps the chosen colour
  // at half opacity.
  struct Case {
    const char* name;
    QColor background;
    bool enabled;
    QColor expected;
  } cases[] = {
      {"clear", Qt::transparent, true, primary},
      {"mostly transparent white", rgba(1, 1, 1, 0.49), true, primary},
      {"half transparent white counts as white", rgba(1, 1, 1, 0.5), true, Qt::black},
      {"white", Qt::white, true, Qt::black},
      {"mean just above 0.6", rgba(0.61, 0.61, 0.61), true, Qt::black},
      {"mean exactly 0.6", rgba(0.6, 0.6, 0.6), true, Qt::white},
      {"accent", QColor(0x4a5fd6), true, Qt::white},
      {"disabled on white", Qt::white, false, rgba(0, 0, 0, 0.5)},
      {"disabled on clear", Qt::transparent, false, rgba(0.1, 0.2, 0.3, 0.5)},
  };
  for (const auto& c : cases) expectColour(foregroundOn(c.background, primary, c.enabled), c.expected, c.name);
}

const FlatButtonStyle::Colours colours{QColor(0x4a5fd6), QColor(0xe3e5e8), QColor(0xd1383d), QColor(0x8e8e93),
                                       QColor(0x1f2125)};

// Replaces the opacity and does not multiply it. The colour is a copy, so the shared constants
// stay unchanged.
QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

// One row of the table below. `name` also becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct LookCase {
  const char* name;
  FlatButtonStyle::Variant variant;
  FlatButtonStyle::State state;
  QColor background, border, foreground;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LookCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class FlatButtonLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(FlatButtonLook, Colours) {
  const LookCase& c = GetParam();
  const auto look = FlatButtonStyle::lookFor(c.variant, c.state, colours);
  expectColour(look.background, c.background, "background");
  expectColour(look.border, c.border, "border");
  expectColour(look.foreground, c.foreground, "foreground");
}

using V = FlatButtonStyle::Variant;
using S = FlatButtonStyle::State;
// Objects at namespace scope are initialised in the order they are written within a file, so these
// must stay below `colours`, from which several of them derive.
const QColor clear = Qt::transparent;
const QColor accent = colours.accent;
// Hover and press differ in their factors: the accent's brightness of 214 falls to about 163 when
// hovered and about 143 when pressed.
const QColor accentHovered = modifyingHSB(colours.accent, 1, 0.96, 0.76);
const QColor accentPressed = modifyingHSB(colours.accent, 1, 0.98, 0.67);
const QColor disabledGray = withAlpha(colours.gray, 0.25);

// A state lists enabled, hovered and pressed in that order, and S{} is enabled and idle. For
// outlined buttons hover decides whether the background is filled, while the press decides the
// tint, so a press whose pointer has left tints the border alone. The text colours agree with
// ForegroundRule: the hovered plain button has a mean near 0.68 and keeps black text, and the
// disabled gray at 0.25 opacity is too faint to count, which leaves the primary colour at half
// opacity.
INSTANTIATE_TEST_SUITE_P(
    Variants, FlatButtonLook,
    ::testing::Values(
        LookCase{"plain", V{}, S{}, colours.control, clear, Qt::black},
        LookCase{"plainHovered", V{}, S{true, true, false}, modifyingHSB(colours.control, 1, 0.96, 0.76), clear, Qt::black},
        LookCase{"prominent", V{true}, S{}, accent, clear, Qt::white},
        LookCase{"prominentHovered", V{true}, S{true, true, false}, accentHovered, clear, Qt::white},
        LookCase{"prominentPressedWinsOverHover", V{true}, S{true, true, true}, accentPressed, clear, Qt::white},
        LookCase{"outlinedIdleIsClearWithPrimaryText", V{true, true}, S{}, clear, accent, colours.primaryText},
        LookCase{"outlinedHoveredFillsWithTheBase", V{true, true}, S{true, true, false}, accent, accent, Qt::white},
        LookCase{"outlinedPressedIsHoverTinted", V{true, true}, S{true, true, true}, accentHovered, accentHovered, Qt::white},
        LookCase{"outlinedPressedAfterThePointerLeft", V{true, true}, S{true, false, true}, clear, accentHovered, colours.primaryText},
        LookCase{"outlinedTextHasNoBorder", V{true, true, true}, S{}, clear, clear, colours.primaryText},
        LookCase{"outlinedTextHovered", V{true, true, true}, S{true, true, false}, accent, clear, Qt::white},
        LookCase{"destructiveIsRedEvenWhenProminent", V{true, false, false, std::nullopt, ControlSize::Regular, true}, S{},
                 colours.danger, clear, Qt::white},
        LookCase{"customBaseBeatsDestructive", V{true, false, false, QColor(Qt::white), ControlSize::Regular, true}, S{},
                 Qt::white, clear, Qt::black},
        LookCase{"disabledPlainIsGrayInEveryState", V{}, S{false, true, true}, disabledGray, clear,
                 withAlpha(colours.primaryText, 0.5)},
        LookCase{"disabledProminent", V{true}, S{false, false, false}, disabledGray, clear, withAlpha(colours.primaryText, 0.5)},
        LookCase{"disabledOutlinedShowsOnlyItsBorder", V{false, true}, S{false, false, false}, clear, disabledGray,
                 withAlpha(colours.primaryText, 0.5)},
        LookCase{"disabledOutlinedFillsWhileHovered", V{false, true}, S{false, true, false}, disabledGray, disabledGray,
                 withAlpha(colours.primaryText, 0.5)},
        LookCase{"disabledOutlinedTextShowsNothing", V{false, true, true}, S{false, false, false}, clear, clear,
                 withAlpha(colours.primaryText, 0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs under the plain suite name, while the table above runs as Variants/FlatButtonLook, so a
// test filter for one does not select the other.
TEST(FlatButtonLook, Metrics) {
  // Mini measures the same as Regular. A textual button has its padding halved from 16 to 8 at
  // Small and Regular, but keeps 20 at Large.
  struct Case {
    ControlSize::Value size;
    bool textual;
    qreal padding, height, minimumWidth;
    int font;
  } cases[] = {
      {ControlSize::Mini, false, 16, 38, 96, 14},  {ControlSize::Small, false, 16, 32, 60, 14},
      {ControlSize::Small, true, 8, 32, 60, 14},   {ControlSize::Regular, false, 16, 38, 96, 14},
      {ControlSize::Regular, true, 8, 38, 96, 14}, {ControlSize::Large, false, 20, 48, 96, 16},
      {ControlSize::Large, true, 20, 48, 96, 16},
  };
  for (const auto& c : cases) {
    V variant;
    variant.textual = c.textual;
    variant.controlSize = c.size;
    const auto look = FlatButtonStyle::lookFor(variant, {}, colours);
    EXPECT_EQ(look.horizontalPadding, c.padding) << c.size << c.textual;
    EXPECT_EQ(look.height, c.height) << c.size;
    EXPECT_EQ(look.minimumWidth, c.minimumWidth) << c.size;
    EXPECT_EQ(look.fontPixelSize, c.font) << c.size;
  }
}

TEST(FlatButtonStyle, AnnouncesANewLookWhenTheStateOrTheSchemeChanges) {
  // Declared before the style, which is given a pointer to it, so the palette is destroyed after
  // the style.
  ThemePalette palette;
  ThemePalette::fillLight(palette);
  FlatButtonStyle style;
  style.setThemePalette(&palette);
  style.setProminent(true);
  int changes = 0;
  // Connected after the palette and the prominent flag are set, so those changes are not counted.
  QObject::connect(&style, &FlatButtonStyle::lookChanged, [&] { ++changes; });
  style.setHovered(true);
  // Setting the same value again must not signal, hence one change and not two.
  style.setHovered(true);
  EXPECT_EQ(changes, 1);
  expectColour(style.background(), modifyingHSB(palette.accent, 1, 0.96, 0.76), "hovered");
  ThemePalette dark;
  ThemePalette::fillDark(dark);
  // The palette is changed in place and the style follows it without being given it again.
  // Replacing all the colours counts as one change.
  palette.assign(dark);
  EXPECT_EQ(changes, 2);
  expectColour(style.background(), modifyingHSB(dark.accent, 1, 0.96, 0.76), "dark");
}

TEST(DiscordChannelButtonLook, SelectedHoveredAndSizes) {
  const QColor text(0x1f2125), gray(0x8e8e93);
  // Selection beats hover: a row with both stays at 0.3 opacity and does not add the 0.2. Large
  // alone is taller, at 42, and Small keeps the regular 32.
  struct Case {
    const char* name;
    bool selected, hovered;
    ControlSize::Value size;
    QColor background, foreground;
    qreal height;
  } cases[] = {
      {"idle", false, false, ControlSize::Regular, clear, gray, 32},
      {"hovered", false, true, ControlSize::Regular, withAlpha(gray, 0.2), gray, 32},
      {"selected", true, false, ControlSize::Regular, withAlpha(gray, 0.3), text, 32},
      {"selectedStaysAt0.3WhenHovered", true, true, ControlSize::Regular, withAlpha(gray, 0.3), text, 32},
      {"directMessageRowsAreLarge", false, false, ControlSize::Large, clear, gray, 42},
      {"small", false, false, ControlSize::Small, clear, gray, 32},
  };
  for (const auto& c : cases) {
    const auto look = DiscordChannelButtonStyle::lookFor(c.selected, c.hovered, c.size, text, gray);
    expectColour(look.background, c.background, c.name);
    expectColour(look.foreground, c.foreground, c.name);
    EXPECT_EQ(look.height, c.height) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
