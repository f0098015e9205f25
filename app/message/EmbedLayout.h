#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QSizeF>

#include "AmbrellCore/messages/EmbedField.h"

namespace tarnwick {

// The rows of an embed's fields: inline fields fill rows of at most three, in order; any other field
// (inline false or absent) has a row of its own and ends the run, so the next inline field opens a
// new row. Five inline fields give rows of 3 and 2; inline, inline, not inline, inline give
// [i, i], [n], [i].
std::vector<std::vector<ambrell::EmbedField>> groupFields(const std::vector<ambrell::EmbedField>& fields);

// The size an embed's image is drawn at, in points: at most 384 wide; keeping the image's
// proportions when both sides are known, else 216 high, and 384 by 216 without a width. A side of 0
// or less is taken as unknown (it would divide by zero or draw nothing).
QSizeF embedImageSize(std::optional<int64_t> width, std::optional<int64_t> height);

// The colour of the band at an embed's leading edge, red, green and blue in bits 16-23, 8-15 and
// 0-7 (0xRRGGBB; higher bits are ignored); no band without a colour.
std::optional<QColor> embedStripColor(std::optional<int64_t> color);

}  // namespace tarnwick
