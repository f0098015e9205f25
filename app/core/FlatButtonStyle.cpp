/*
 * Computes a button's colours and sizes in one pass: a base colour is picked from the variant,
 * shaded by the state into a fill, and the fill is then shared out to background and border.
 * look() collects the properties and palette colours for the static lookFor(), and every getter
 * calls it afresh, so nothing is cached.
 */
#include "app/core/FlatButtonStyle.h"

#include "app/core/ColorMath.h"

namespace tarnwick {

FlatButtonStyle::Look FlatButtonStyle::lookFor(const Variant& variant, const State& state, const Colours& colours) {
  QColor base = colours.control;
  if (variant.customBase) base = *variant.customBase;
  else if (variant.destructive) base = colours.danger;
  else if (variant.prominent) base = colours.accent;

  const bool pressedSolid = state.pressed && !variant.outlined;
  // An outlined button reacts one step later than a solid one: hovering fills it with the plain
  // base, and only a press brings the tint.
  const bool hoverTint = (state.hovered && !variant.outlined) || (state.pressed && variant.outlined);

  Look look;
  if (!state.enabled) {
    look.fill = colours.gray;
    look.fill.setAlphaF(0.25f);
  } else if (pressedSolid) {
    look.fill = modifyingHSB(base, 1, 0.98, 0.67);
  } else if (hoverTint) {
    look.fill = modifyingHSB(base, 1, 0.96, 0.76);
  } else {
    look.fill = base;
  }
  // An outlined button pressed without hover stays clear, and the tint shows only in its border.
  look.background = !variant.outlined || state.hovered ? look.fill : QColor(Qt::transparent);
  look.border = variant.outlined && !variant.textual ? look.fill : QColor(Qt::transparent);
  look.foreground = foregroundOn(look.background, colours.primaryText, state.enabled);

  const bool large = variant.controlSize == ControlSize::Large;
  const bool small = variant.controlSize == ControlSize::Small;
  look.horizontalPadding = large ? 20 : variant.textual ? 8 : 16;
  look.height = large ? 48 : small ? 32 : 38;
  look.minimumWidth = small ? 60 : 96;
  look.fontPixelSize = large ? 16 : 14;
  return look;
}

FlatButtonStyle::Look FlatButtonStyle::look() const {
  Variant variant{prominent_, outlined_, textual_, std::nullopt, static_cast<ControlSize::Value>(controlSize_), destructive_};
  // QML's undefined arrives as an invalid variant, which leaves customBase empty.
  if (customBase_.isValid() && !customBase_.isNull()) variant.customBase = customBase_.value<QColor>();
  Colours colours;
  if (themePalette()) {
    colours = {themePalette()->accent, themePalette()->control, themePalette()->danger, themePalette()->gray,
               themePalette()->text};
  }
  return lookFor(variant, {enabled_, hovered_, pressed_}, colours);
}

}  // namespace tarnwick
