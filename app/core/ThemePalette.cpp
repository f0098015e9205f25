/*
 * Holds the literal colours of the light and dark schemes and copies one palette into another. The
 * fill functions write fields directly and emit nothing, so they suit scratch palettes; a palette
 * that views are bound to is updated through assign, which notifies them.
 */
#include "app/core/ThemePalette.h"

#include <tuple>

namespace tarnwick {

namespace {

// A tuple of references to the colours, used both to compare and to copy. Being a template, it
// accepts const and mutable palettes. A new colour must be listed here too, or assign would
// neither notice nor copy it.
template <class Palette>
auto colours(Palette& p) {
  return std::tie(p.window, p.sidebar, p.surface, p.elevated, p.control, p.text, p.secondaryText, p.tertiaryText,
                  p.accent, p.accentText, p.separator, p.hover, p.selection, p.link, p.mention, p.codeBackground,
                  p.danger, p.success, p.warning, p.gray);
}

}  // namespace

void ThemePalette::fillLight(ThemePalette& p) {
  p.dark_ = false;
  p.window = QColor(0xffffff);
  p.sidebar = QColor(0xf1f2f4);
  p.surface = QColor(0xf6f7f8);
  p.elevated = QColor(0xffffff);
  p.control = QColor(0xe3e5e8);
  p.text = QColor(0x1f2125);
  p.secondaryText = QColor(0x5b5f66);
  p.tertiaryText = QColor(0x8a8e95);
  p.accent = QColor(0x4a5fd6);
  p.accentText = QColor(0xffffff);
  p.separator = QColor(0xdcdee2);
  // Black with an alpha of 18 out of 255, about 7 percent, so it darkens whatever lies beneath;
  // the dark scheme uses translucent white instead.
  p.hover = QColor(0, 0, 0, 0x12);
  p.selection = QColor(0, 0, 0, 0x1f);
  p.link = QColor(0x1f6fc7);
  p.mention = QColor(0xfff4d6);
  p.codeBackground = QColor(0xeceef1);
  p.danger = QColor(0xd1383d);
  p.success = QColor(0x1f9d55);
  p.warning = QColor(0xc77d0a);
  p.gray = QColor(0x8e8e93);
}

void ThemePalette::fillDark(ThemePalette& p) {
  p.dark_ = true;
  p.window = QColor(0x2a2c31);
  p.sidebar = QColor(0x1e2024);
  p.surface = QColor(0x24262b);
  p.elevated = QColor(0x33363c);
  p.control = QColor(0x3b3e45);
  p.text = QColor(0xe8e9eb);
  p.secondaryText = QColor(0xa9adb4);
  p.tertiaryText = QColor(0x7c8089);
  p.accent = QColor(0x5b6ee1);
  p.accentText = QColor(0xffffff);
  p.separator = QColor(0x3c3f46);
  p.hover = QColor(255, 255, 255, 0x10);
  p.selection = QColor(255, 255, 255, 0x1c);
  p.link = QColor(0x5aa9f0);
  p.mention = QColor(0x4a4230);
  p.codeBackground = QColor(0x202227);
  p.danger = QColor(0xed5b5f);
  p.success = QColor(0x3cc47c);
  p.warning = QColor(0xf0a83a);
  p.gray = QColor(0x8e8e93);
}

// All fields are written before the single signal, so no handler sees a mix of two schemes.
void ThemePalette::assign(const ThemePalette& other) {
  if (dark_ == other.dark_ && colours(*this) == colours(other)) return;
  dark_ = other.dark_;
  colours(*this) = colours(other);
  Q_EMIT changed();
}

}  // namespace tarnwick
