/*
 * Checks how a stored user becomes what the account page displays: header texts, name, contact
 * data, avatar addresses and the profile behind the preview. The view tests start from a view
 * without a user, hand it one wrapped in a QVariant through setUserValue, and read the getters.
 * Handing over a changed copy of the same user replaces what the getters returned before.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/models/UserProfile.h"
#include "app/settings/SettingsAccount.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

// Avatar, phone, bio and mfa_enabled are left untouched here, so a test adds just the fields it is
// about. The name mixes non-ASCII letters with markup to show that it passes through the view
// neither damaged nor escaped.
ambrell::CurrentUser account() {
  ambrell::CurrentUser user;
  user.id = "80351110224678912";
  user.username = "Ünïcode <b>name</b>";
  user.discriminator = "1337";
  user.email = "nelly@example.org";
  user.premium = true;
  return user;
}

TEST(AccountPageHeaders, AreTheWrittenTextsWithTheEnabledMarkAppended) {
  EXPECT_EQ(securityTwoFactorHeader(false).toUtf8(), QByteArray("Two-Factor Authentication"));
  EXPECT_EQ(securityTwoFactorHeader(true).toUtf8(), QByteArray("Two-Factor Authentication (Enabled)"));
  EXPECT_EQ(accountTwoFactorHeader(false).toUtf8(), QByteArray("TWO-FACTOR AUTHENTHICATION"));
  EXPECT_EQ(accountTwoFactorHeader(true).toUtf8(), QByteArray("TWO-FACTOR AUTHENTHICATION ENABLED"));
}

TEST(SettingsAccountView, ShowsTheAccountAsStored) {
  test::ConfigOverride cdn([](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; });
  SettingsAccount view;
  EXPECT_EQ(view.username(), QString());
  EXPECT_FALSE(view.mfaEnabled());

  ambrell::CurrentUser user = account();
  view.setUserValue(QVariant::fromValue(user));
  EXPECT_EQ(view.username(), "Ünïcode <b>name</b>");
  EXPECT_EQ(view.email(), "nelly@example.org");
  EXPECT_FALSE(view.hasPhone());
  // Without an avatar, the default avatar of the discriminator (1337 mod 5 = 2) at any size.
  EXPECT_EQ(view.sidebarAvatarURL().toString(), "https://cdn.test/embed/avatars/2.png");
  EXPECT_EQ(view.securityTwoFactorHeader(), "Two-Factor Authentication");

  user.avatar = "a1b2c3";
  user.phone = "+44 20 7946 0000";
  user.mfa_enabled = true;
  view.setUserValue(QVariant::fromValue(user));
  EXPECT_TRUE(view.hasPhone());
  EXPECT_EQ(view.phone(), "+44 20 7946 0000");
  // With an avatar hash the path is built from the user id and the hash, and the two getters
  // differ just in the requested size.
  EXPECT_EQ(view.sidebarAvatarURL().toString(), "https://cdn.test/avatars/80351110224678912/a1b2c3.webp?size=160");
  EXPECT_EQ(view.pageAvatarURL().toString(), "https://cdn.test/avatars/80351110224678912/a1b2c3.webp?size=240");
  EXPECT_EQ(view.accountTwoFactorHeader(), "TWO-FACTOR AUTHENTHICATION ENABLED");
}

TEST(SettingsAccountView, BuildsTheProfilePreviewHereWithoutASubscription) {
  SettingsAccount view;
  EXPECT_FALSE(view.localProfile().isValid());
  ambrell::CurrentUser user = account();
  user.bio = "Hi **there**";
  view.setUserValue(QVariant::fromValue(user));
  EXPECT_EQ(view.bio(), "Hi **there**");

  // value() returns a default-constructed profile when the variant holds another type, so the
  // empty fields alone would prove little. The id and bio comparisons below show that the user
  // really came through.
  const auto profile = view.localProfile().value<ambrell::UserProfile>();
  EXPECT_TRUE(profile.connected_accounts.empty());
  EXPECT_FALSE(profile.guild_member.has_value());
  EXPECT_FALSE(profile.premium_since.has_value());
  EXPECT_FALSE(profile.premium_guild_since.has_value());
  EXPECT_FALSE(profile.premium_type.has_value());
  EXPECT_FALSE(profile.mutual_guilds.has_value());
  EXPECT_EQ(profile.user.id, user.id);
  EXPECT_EQ(profile.user.bio, user.bio);
  EXPECT_EQ(profile.user.bot, false);
}

}  // namespace
}  // namespace tarnwick
