/*
 * Maps one file of a release between JSON and a struct: codingFields pairs each key with the
 * member that holds it, and the member's type decides how the value is checked, for example GHURL
 * for addresses and GHDate for times to the second.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Coding.h"
#include "app/onboarding/GHAuthor.h"
#include "app/onboarding/GHDate.h"
#include "app/onboarding/GHURL.h"

namespace tarnwick {

// One file attached to a release. Every listed field is required; its `label`, null unless the
// uploader gave one, is not read.
struct GHReleaseAsset {
  GHURL url;
  int64_t id = 0;
  std::string name;
  GHAuthor uploader;
  std::string content_type;
  std::string state;
  // 64 bits hold a size past 2,147,483,647, where a 32-bit int would overflow.
  int64_t size = 0;
  int64_t download_count = 0;
  GHDate created_at;
  GHDate updated_at;
  GHURL browser_download_url;

  // A member needs an entry here to be read or written; without one it keeps its default.
  static constexpr auto codingFields() {
    using ambrell::json::field;
    return std::tuple{field("url", &GHReleaseAsset::url),
                      field("id", &GHReleaseAsset::id),
                      field("name", &GHReleaseAsset::name),
                      field("uploader", &GHReleaseAsset::uploader),
                      field("content_type", &GHReleaseAsset::content_type),
                      field("state", &GHReleaseAsset::state),
                      field("size", &GHReleaseAsset::size),
                      field("download_count", &GHReleaseAsset::download_count),
                      field("created_at", &GHReleaseAsset::created_at),
                      field("updated_at", &GHReleaseAsset::updated_at),
                      field("browser_download_url", &GHReleaseAsset::browser_download_url)};
  }
};

}  // namespace tarnwick
