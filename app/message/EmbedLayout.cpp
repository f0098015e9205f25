/*
 * Works out how an embed's fields, image and strip are laid out, from their values alone.
 */
#include "app/message/EmbedLayout.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr double maxImageWidth = 384;
constexpr double defaultImageHeight = 216;

}  // namespace

std::vector<std::vector<ambrell::EmbedField>> groupFields(const std::vector<ambrell::EmbedField>& fields) {
  std::vector<std::vector<ambrell::EmbedField>> rows;
  int column = 0;
  std::size_t current = 0;
  for (const ambrell::EmbedField& field : fields) {
    if (field.inline_.value_or(false)) {
      if (column == 0) {
        rows.emplace_back();
        current = rows.size() - 1;
      }
      rows[current].push_back(field);
      // Runs 0, 1, 2 and back to 0, so a fourth inline field opens a new row.
      column = column == 2 ? 0 : column + 1;
    } else {
      column = 0;
      rows.push_back({field});
    }
  }
  return rows;
}

QSizeF embedImageSize(std::optional<int64_t> width, std::optional<int64_t> height) {
  if (!width || *width <= 0) return {maxImageWidth, defaultImageHeight};
  // Only ever shrinks: a 200 wide image stays 200.
  const double shownWidth = std::min(double(*width), maxImageWidth);
  if (!height || *height <= 0) return {shownWidth, defaultImageHeight};
  // Height follows the shown width: 800 by 400 has ratio 2, so 384 wide gives 192 high.
  return {shownWidth, shownWidth / (double(*width) / double(*height))};
}

std::optional<QColor> embedStripColor(std::optional<int64_t> color) {
  if (!color) return std::nullopt;
  return QColor::fromRgb(int((*color >> 16) & 0xFF), int((*color >> 8) & 0xFF), int(*color & 0xFF));
}

}  // namespace tarnwick
