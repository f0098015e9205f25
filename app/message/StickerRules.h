#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include "AmbrellCore/messages/StickerItem.h"
#include "app/message/StickerPlayCondition.h"

namespace tarnwick {

// The CDN address of a sticker's image or document: `cdnBase` + "stickers/" + id, then ".png" for a
// still PNG, ".png?passthrough=true" for an animated PNG, ".json" for a vector animation. Nothing
// for an id that is not 1-20 digits: the sticker shows its error view and nothing is requested.
std::optional<QUrl> stickerURL(const ambrell::StickerItem& sticker, const std::string& cdnBase);

// The largest vector sticker document read; a larger one is not parsed and shows the error view.
inline constexpr qsizetype maxStickerDocumentBytes = 5 * 1024 * 1024;

// Whether a vector sticker plays: always; only while hovered; or, for the setting's condition, when
// the setting is on or while hovered.
bool stickerPlays(StickerPlayCondition::Value condition, bool alwaysAnimate, bool hovered);
// Whether a report of the pointer entering or leaving the animation is kept: only where hovering
// decides (under the pointer, or the setting's condition with the setting off); elsewhere the
// report is dropped and the last hover state stays.
bool stickerTakesHover(StickerPlayCondition::Value condition, bool alwaysAnimate);

// The point size of the error view's symbol in a square of `side`: 10 less, and never below 1.
double stickerErrorSymbolSize(double side);

// The rows of a pack's sticker grid: ⌈count / 3⌉ rows of the indices [first, end), three a row.
struct StickerGridRow {
  int first = 0;
  int end = 0;
  bool operator==(const StickerGridRow&) const = default;
};
std::vector<StickerGridRow> stickerGridRows(int count);

// How a grid cell is drawn: the hovered one larger and opaque, every other one (all of them while
// none is hovered) dimmed.
struct StickerCellLook {
  double scale = 1.0;
  double opacity = 0.5;
  bool operator==(const StickerCellLook&) const = default;
};
StickerCellLook stickerCellLook(int index, std::optional<int> hovered);

// The banner of a pack: the CDN's store asset of `bannerAssetID` as WebP at size 1024; nothing
// without an id or for one that is not 1-20 digits (no request is made).
std::optional<QUrl> stickerPackBannerAddress(const std::optional<std::string>& bannerAssetID);

}  // namespace tarnwick
