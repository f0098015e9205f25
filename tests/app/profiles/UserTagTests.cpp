/*
 * Checks that a discriminator of "0" or an empty one adds nothing to the shown tag or the copied
 * name, while "4821", "0000" and "0001" follow a "#" with their leading zeros kept.
 */
#include <gtest/gtest.h>

#include "app/profiles/UserTag.h"

namespace tarnwick {
namespace {

TEST(UserTag, AnAccountWithoutADiscriminatorShowsAndCopiesTheBareName) {
  const struct {
    const char* discriminator;
    const char* shown;
    const char* copied;
  } cases[] = {
      {"0", "", "mira.k"},
      {"", "", "mira.k"},
      {"4821", "#4821", "mira.k#4821"},
      {"0000", "#0000", "mira.k#0000"},
      {"0001", "#0001", "mira.k#0001"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(shownTag(each.discriminator).toStdString(), each.shown) << each.discriminator;
    EXPECT_EQ(copiedTag("mira.k", each.discriminator).toStdString(), each.copied) << each.discriminator;
  }
}

}  // namespace
}  // namespace tarnwick
