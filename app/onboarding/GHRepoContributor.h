/*
 * Holds a contributor record as the service sends it, with codingFields tying every JSON key to
 * its member. GitHubAPI::getRepoContributors reads a list of these, and MinimalContributor::from
 * takes the login, two addresses and the contribution count from a record.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Coding.h"
#include "app/onboarding/GHURL.h"

namespace tarnwick {

// One contributor of a repository. `gravatar_id` and `email` are optional (absent or null read as no
// value, and no value is left out when written); every other field is required. `type` is free text,
// so a contributor of any kind of account reads.
struct GHRepoContributor {
  std::string login;
  int64_t id = 0;
  std::string node_id;
  GHURL avatar_url;
  std::optional<std::string> gravatar_id;
  GHURL url;
  // The web profile page, which MinimalContributor keeps as its own url; the url member above is a
  // different address and is not carried over.
  GHURL html_url;
  GHURL followers_url;
  // The service sends a template here, ending in "{/other_user}", and the strict parsing of GHURL
  // refuses braces; as plain text it reads. gists_url, starred_url and events_url are text as
  // well.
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
  int64_t contributions = 0;
  std::optional<std::string> email;

  // The quoted keys are the wire names, so a member can be renamed without changing the format,
  // but a changed key makes a required field fail to read.
  static constexpr auto codingFields() {
    using ambrell::json::field;
    return std::tuple{field("login", &GHRepoContributor::login),
                      field("id", &GHRepoContributor::id),
                      field("node_id", &GHRepoContributor::node_id),
                      field("avatar_url", &GHRepoContributor::avatar_url),
                      field("gravatar_id", &GHRepoContributor::gravatar_id),
                      field("url", &GHRepoContributor::url),
                      field("html_url", &GHRepoContributor::html_url),
                      field("followers_url", &GHRepoContributor::followers_url),
                      field("following_url", &GHRepoContributor::following_url),
                      field("gists_url", &GHRepoContributor::gists_url),
                      field("starred_url", &GHRepoContributor::starred_url),
                      field("subscriptions_url", &GHRepoContributor::subscriptions_url),
                      field("organizations_url", &GHRepoContributor::organizations_url),
                      field("repos_url", &GHRepoContributor::repos_url),
                      field("events_url", &GHRepoContributor::events_url),
                      field("received_events_url", &GHRepoContributor::received_events_url),
                      field("type", &GHRepoContributor::type),
                      field("site_admin", &GHRepoContributor::site_admin),
                      field("contributions", &GHRepoContributor::contributions),
                      field("email", &GHRepoContributor::email)};
  }
};

}  // namespace tarnwick
