/*
 * Builds image addresses on the CDN. Each public function only chooses the path segments, and one
 * private helper encodes them, joins them onto the configured base and adds the size.
 */
#include "AmbrellCore/cdn/CDNAddresses.h"

#include <initializer_list>

#include "AmbrellCore/coding/HybridSnowflake.h"
#include "AmbrellCore/config/AmbrellConfig.h"

namespace ambrell {

namespace {

// The application whose store assets hold the sticker-pack banners.
constexpr const char* kStickerPackApplication = "710982414301790216";

QUrl cdnAddress(std::initializer_list<std::string> segments, std::optional<int> size) {
  // No slash is put before the first segment, so the configured cdnURL has to end with one.
  QByteArray address = QByteArray::fromStdString(AmbrellConfig::default_().cdnURL);
  bool first = true;
  for (const auto& segment : segments) {
    if (!first) address += '/';
    // Encoding each segment by itself turns a "/" inside an ID or hash into %2F, so a value cannot
    // add a path level.
    address += QUrl::toPercentEncoding(QString::fromStdString(segment));
    first = false;
  }
  if (size) address += "?size=" + QByteArray::number(*size);
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

std::string withExtension(const std::string& name, AssetFormat format) {
  return name + "." + std::string(fileExtension(format));
}

}  // namespace

QUrl avatarURL(const std::string& hash, const std::string& userID, AssetFormat format, std::optional<int> size) {
  return cdnAddress({"avatars", userID, withExtension(hash, format)}, size);
}

QUrl bannerURL(const std::string& hash, const std::string& userID, AssetFormat format, std::optional<int> size) {
  return cdnAddress({"banners", userID, withExtension(hash, format)}, size);
}

QUrl guildIconURL(const std::string& hash, const std::string& guildID, AssetFormat format, std::optional<int> size) {
  return cdnAddress({"icons", guildID, withExtension(hash, format)}, size);
}

QUrl defaultAvatar(const std::string& discriminator) {
  // "1234" gives 4, hence "embed/avatars/4.png"; text that does not parse as a number counts as 0.
  const int64_t index = parseDecimalInt64(discriminator).value_or(0) % 5;
  return cdnAddress({"embed", "avatars", std::to_string(index) + ".png"}, std::nullopt);
}

QUrl stickerPackBannerURL(const std::string& assetID, AssetFormat format, std::optional<int> size) {
  return cdnAddress({"app-assets", kStickerPackApplication, "store", withExtension(assetID, format)}, size);
}

}  // namespace ambrell
