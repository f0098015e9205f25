/*
 * Gives QML the sticker rules as callable methods, first turning its untyped hover value into an
 * optional index.
 */
#include "app/message/StickerDisplay.h"

#include "app/message/StickerRules.h"

namespace tarnwick {

namespace {

std::optional<int> indexOf(const QVariant& hovered) {
  bool isNumber = false;
  const int index = hovered.toInt(&isNumber);
  // A failed toInt also returns 0, which is a real cell's index, so without these tests "no hover"
  // would highlight the first cell.
  if (!hovered.isValid() || hovered.isNull() || !isNumber) return std::nullopt;
  return index;
}

}  // namespace

double StickerDisplay::errorSymbolSize(double side) const { return stickerErrorSymbolSize(side); }

double StickerDisplay::cellScale(int index, const QVariant& hovered) const {
  return stickerCellLook(index, indexOf(hovered)).scale;
}

double StickerDisplay::cellOpacity(int index, const QVariant& hovered) const {
  return stickerCellLook(index, indexOf(hovered)).opacity;
}

}  // namespace tarnwick
