#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Coding.h"
#include "app/onboarding/GHURL.h"

namespace tarnwick {

// An account as the source-hosting service describes it: the author of a release, the uploader of an
// asset. Every field is required; `type` is free text ("User", "Bot", "Organization", …), so a release
// made by a bot or an organisation reads.
struct GHAuthor {
  std::string login;
  int64_t id = 0;
  GHURL avatar_url;
  GHURL url;
  GHURL html_url;
  GHURL followers_url;
  std::string following_url;
  std::string gists_url;
  std::string starred_url;
  GHURL subscriptions_url;
  GHURL organizations_url;
  GHURL repos_url;
  std::string events_url;
  GHURL received_events_url;
  std::string type;
  bool site_admin = false;

  static constexpr auto codingFields() {
    using ambrell::json::field;
    return std::tuple{field("login", &GHAuthor::login),
                      field("id", &GHAuthor::id),
                      field("avatar_url", &GHAuthor::avatar_url),
                      field("url", &GHAuthor::url),
                      field("html_url", &GHAuthor::html_url),
                      field("followers_url", &GHAuthor::followers_url),
                      field("following_url", &GHAuthor::following_url),
                      field("gists_url", &GHAuthor::gists_url),
                      field("starred_url", &GHAuthor::starred_url),
                      field("subscriptions_url", &GHAuthor::subscriptions_url),
                      field("organizations_url", &GHAuthor::organizations_url),
                      field("repos_url", &GHAuthor::repos_url),
                      field("events_url", &GHAuthor::events_url),
                      field("received_events_url", &GHAuthor::received_events_url),
                      field("type", &GHAuthor::type),
                      field("site_admin", &GHAuthor::site_admin)};
  }
};

}  // namespace tarnwick
