#pragma once

#include <optional>
#include <string>

#include <QUrl>

#include "AmbrellCore/cdn/AssetFormat.h"

namespace ambrell {

// CDN addresses under `AmbrellConfig::default_().cdnURL`. Each path segment is percent-encoded; a
// size, when given, is the query item "size".

// cdn + "avatars/" + userID + "/" + hash + "." + extension
QUrl avatarURL(const std::string& hash, const std::string& userID, AssetFormat format,
               std::optional<int> size = std::nullopt);
// cdn + "banners/" + userID + "/" + hash + "." + extension
QUrl bannerURL(const std::string& hash, const std::string& userID, AssetFormat format,
               std::optional<int> size = std::nullopt);
// cdn + "icons/" + guildID + "/" + hash + "." + extension
QUrl guildIconURL(const std::string& hash, const std::string& guildID, AssetFormat format,
                  std::optional<int> size = std::nullopt);
// cdn + "embed/avatars/" + n + ".png", n the discriminator as a decimal number modulo 5, or 0.
QUrl defaultAvatar(const std::string& discriminator);
// cdn + "app-assets/710982414301790216/store/" + assetID + "." + extension
QUrl stickerPackBannerURL(const std::string& assetID, AssetFormat format, std::optional<int> size = std::nullopt);

}  // namespace ambrell
