#include <gtest/gtest.h>

#include "AmbrellCore/rest/APIPath.h"

using ambrell::APIPath;

namespace {

// Templates are checked when a row is compiled, so a mistake here shows as a build failure.
static_assert(APIPath::isWellFormed("webhooks/{1}/{2:token}/messages/{3}"));
static_assert(APIPath::isWellFormed("guilds"));
static_assert(!APIPath::isWellFormed("webhooks/{1}/{2:tok}"));
static_assert(!APIPath::isWellFormed("webhooks/{1}/{2:token"));
static_assert(!APIPath::isWellFormed("webhooks/{:token}"));
static_assert(!APIPath::isWellFormed("guilds/{2}"));
static_assert(APIPath::isTokenPlace("webhooks/{1}/{2:token}", 2));
static_assert(!APIPath::isTokenPlace("webhooks/{1}/{2:token}", 1));

TEST(PathTemplate, ATokenPlaceGoesOnTheWireAsGivenAndShowsRedactedInLogs) {
  const APIPath path = APIPath::route("webhooks/{1}/{2:token}/slack", {"9", "tok/en"});
  EXPECT_EQ(path.encoded(), "webhooks/9/tok%2Fen/slack");
  EXPECT_EQ(path.logText(), "webhooks/9/<redacted>/slack");
}

}  // namespace
