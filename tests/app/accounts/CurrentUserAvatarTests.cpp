/*
 * Checks the address avatarURL gives for a user, one table row at a time. A row with an avatar
 * hash expects a path made of the user's id and the hash, with the requested size as its query,
 * passed on as it is even when 0 or 5000. A row without a hash expects a numbered default picture
 * picked from the discriminator, where the size plays no part. The CDN base is overridden before
 * the loop runs, so the expected addresses can be fixed text.
 */
#include <gtest/gtest.h>

#include "app/accounts/CurrentUserAvatar.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

TEST(CurrentUserAvatar, AddressesOfUploadedAndDefaultAvatars) {
  test::ConfigOverride config{[](ambrell::AmbrellConfig& c) { c.cdnURL = "https://cdn.example/"; }};
  struct Row {
    // Only nullopt selects a default picture; an empty hash is still a hash and gives "42/.webp".
    std::optional<std::string> avatar;
    std::string discriminator;
    int size;
    const char* address;
  };
  // The default picture is the discriminator's remainder by 5: 1337 leaves 2 and 0005 leaves 0.
  // Text that is not wholly a number, or does not fit 64 bits, counts as 0, while the largest
  // signed 64-bit value still counts and leaves 2.
  const Row rows[] = {
      {"abc", "0001", 160, "https://cdn.example/avatars/42/abc.webp?size=160"},
      // An animated avatar's hash gets the still format too.
      {"a_abc", "0001", 80, "https://cdn.example/avatars/42/a_abc.webp?size=80"},
      {"", "0001", 64, "https://cdn.example/avatars/42/.webp?size=64"},
      {"abc", "0001", 0, "https://cdn.example/avatars/42/abc.webp?size=0"},
      {"abc", "0001", 5000, "https://cdn.example/avatars/42/abc.webp?size=5000"},
      {std::nullopt, "0001", 160, "https://cdn.example/embed/avatars/1.png"},
      {std::nullopt, "1337", 160, "https://cdn.example/embed/avatars/2.png"},
      {std::nullopt, "0005", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "0000", 0, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "+12", 160, "https://cdn.example/embed/avatars/2.png"},
      // The remainder keeps the dividend's sign.
      {std::nullopt, "-7", 160, "https://cdn.example/embed/avatars/-2.png"},
      {std::nullopt, "", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "abc", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "12a", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "+", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "99999999999999999999", 160, "https://cdn.example/embed/avatars/0.png"},
      {std::nullopt, "9223372036854775807", 160, "https://cdn.example/embed/avatars/2.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    ambrell::CurrentUser user;
    user.id = "42";
    user.avatar = row.avatar;
    user.discriminator = row.discriminator;
    EXPECT_EQ(avatarURL(user, row.size).toString(QUrl::FullyEncoded).toStdString(), row.address);
  }
}

}  // namespace
}  // namespace tarnwick
