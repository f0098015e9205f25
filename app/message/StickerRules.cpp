#include "app/message/StickerRules.h"

#include <algorithm>

#include "AmbrellCore/cdn/CDNAddresses.h"
#include "app/media/CdnId.h"

namespace tarnwick {

std::optional<QUrl> stickerURL(const ambrell::StickerItem& sticker, const std::string& cdnBase) {
  const QString id = QString::fromStdString(sticker.id);
  if (!isCdnId(id)) return std::nullopt;
  const QString base = QString::fromStdString(cdnBase) + QStringLiteral("stickers/") + id;
  switch (sticker.format_type.kind()) {
    case ambrell::StickerFormat::png: return QUrl(base + QStringLiteral(".png"));
    case ambrell::StickerFormat::aPNG: return QUrl(base + QStringLiteral(".png?passthrough=true"));
    case ambrell::StickerFormat::lottie: return QUrl(base + QStringLiteral(".json"));
    case ambrell::StickerFormat::unknown: break;  // a format it cannot draw: the placeholder
  }
  return std::nullopt;
}

bool stickerPlays(StickerPlayCondition::Value condition, bool alwaysAnimate, bool hovered) {
  switch (condition) {
    case StickerPlayCondition::Always: return true;
    case StickerPlayCondition::OnHover: return hovered;
    case StickerPlayCondition::UseDefault: return alwaysAnimate || hovered;
  }
  return false;
}

bool stickerTakesHover(StickerPlayCondition::Value condition, bool alwaysAnimate) {
  return condition == StickerPlayCondition::OnHover || (condition == StickerPlayCondition::UseDefault && !alwaysAnimate);
}

double stickerErrorSymbolSize(double side) { return std::max(1.0, side - 10); }

std::vector<StickerGridRow> stickerGridRows(int count) {
  std::vector<StickerGridRow> rows;
  for (int first = 0; first < count; first += 3) rows.push_back({first, std::min(first + 3, count)});
  return rows;
}

StickerCellLook stickerCellLook(int index, std::optional<int> hovered) {
  if (hovered && *hovered == index) return {1.1, 1.0};
  return {1.0, 0.5};
}

std::optional<QUrl> stickerPackBannerAddress(const std::optional<std::string>& bannerAssetID) {
  if (!bannerAssetID || !isCdnId(QString::fromStdString(*bannerAssetID))) return std::nullopt;
  return ambrell::stickerPackBannerURL(*bannerAssetID, ambrell::AssetFormat::webp, 1024);
}

}  // namespace tarnwick
