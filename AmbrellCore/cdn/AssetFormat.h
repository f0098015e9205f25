#pragma once

#include <string_view>

namespace ambrell {

// The image formats the CDN serves, in this order.
enum class AssetFormat { jpeg, png, webp, gif };

// The file extension of the format ("jpg" for jpeg).
constexpr std::string_view fileExtension(AssetFormat format) {
  switch (format) {
    case AssetFormat::jpeg: return "jpg";
    case AssetFormat::png: return "png";
    case AssetFormat::webp: return "webp";
    case AssetFormat::gif: return "gif";
  }
  return "png";
}

}  // namespace ambrell
