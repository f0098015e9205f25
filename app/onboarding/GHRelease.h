#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AmbrellCore/coding/Coding.h"
#include "app/onboarding/GHAuthor.h"
#include "app/onboarding/GHDate.h"
#include "app/onboarding/GHReleaseAsset.h"
#include "app/onboarding/GHURL.h"

namespace tarnwick {

// One release of a repository, read as the service's published schema allows: `name`, `published_at`
// and `body` may be null or absent (a release without a title, not yet published, or without notes),
// and `mentions_count` is sent only when the notes mention people; each reads as no value and is left
// out when written. Every other field is required, so a release missing one (or holding null there)
// does not read at all. The application uses `body` (the notes, in Markdown), `tag_name` and
// `html_url`; the rest is read and carried.
struct GHRelease {
  GHURL url;
  GHURL assets_url;
  std::string upload_url;
  GHURL html_url;
  int64_t id = 0;
  GHAuthor author;
  std::string tag_name;
  std::string target_commitish;
  std::optional<std::string> name;
  bool draft = false;
  bool prerelease = false;
  GHDate created_at;
  std::optional<GHDate> published_at;
  std::vector<GHReleaseAsset> assets;
  GHURL tarball_url;
  GHURL zipball_url;
  std::optional<std::string> body;
  std::optional<int64_t> mentions_count;

  static constexpr auto codingFields() {
    using ambrell::json::field;
    return std::tuple{field("url", &GHRelease::url),
                      field("assets_url", &GHRelease::assets_url),
                      field("upload_url", &GHRelease::upload_url),
                      field("html_url", &GHRelease::html_url),
                      field("id", &GHRelease::id),
                      field("author", &GHRelease::author),
                      field("tag_name", &GHRelease::tag_name),
                      field("target_commitish", &GHRelease::target_commitish),
                      field("name", &GHRelease::name),
                      field("draft", &GHRelease::draft),
                      field("prerelease", &GHRelease::prerelease),
                      field("created_at", &GHRelease::created_at),
                      field("published_at", &GHRelease::published_at),
                      field("assets", &GHRelease::assets),
                      field("tarball_url", &GHRelease::tarball_url),
                      field("zipball_url", &GHRelease::zipball_url),
                      field("body", &GHRelease::body),
                      field("mentions_count", &GHRelease::mentions_count)};
  }
};

}  // namespace tarnwick
