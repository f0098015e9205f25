/*
 * Works out a row's colours and height from its inputs. look() gathers the stored flags and the
 * palette's colours, with black and gray standing in when there is no palette, and the static
 * lookFor() makes the choice from its arguments alone.
 */
#include "app/core/DiscordChannelButtonStyle.h"

namespace tarnwick {

DiscordChannelButtonStyle::Look DiscordChannelButtonStyle::lookFor(bool isSelected, bool hovered, ControlSize::Value size,
                                                                   const QColor& text, const QColor& gray) {
  Look look;
  look.foreground = isSelected ? text : gray;
  look.background = gray;
  // Selection is tested first, so a selected row keeps its 30% gray under the pointer.
  if (isSelected) look.background.setAlphaF(0.3f);
  else if (hovered) look.background.setAlphaF(0.2f);
  else look.background = Qt::transparent;
  look.height = size == ControlSize::Large ? 42 : 32;
  return look;
}

DiscordChannelButtonStyle::Look DiscordChannelButtonStyle::look() const {
  const QColor text = themePalette() ? themePalette()->text : QColor(Qt::black);
  const QColor gray = themePalette() ? themePalette()->gray : QColor(Qt::gray);
  return lookFor(isSelected_, hovered_, static_cast<ControlSize::Value>(controlSize_), text, gray);
}

}  // namespace tarnwick
