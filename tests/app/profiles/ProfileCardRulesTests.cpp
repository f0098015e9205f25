/*
 * Pins what a profile card shows, computed without any view from a user, an optional loaded
 * profile, an optional presence and flags for webhook and load error. The user is there from the
 * start, and the profile adds to it when it arrives; each field has its own rule for which of the
 * two counts. The strip and the custom status are also tested through their own functions, and the
 * rest through the combined card state.
 */
#include <gtest/gtest.h>

#include "app/profiles/ProfileCardRules.h"
#include "tests/app/profiles/ProfileRecords.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

using ambrell::ActivityType;
using ambrell::PresenceStatus;
using test::activity;
using test::presence;
using test::profileOf;

// Every expected image address begins with the host set here. The override is a member, so it is
// in place before each test's body runs.
class ProfileCardRulesTest : public ::testing::Test {
 protected:
  test::ConfigOverride cdn{[](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; }};
};

// The two sources are not treated alike: a banner may come from the profile or, failing that, from
// the user, but an accent colour counts only from the profile.
TEST_F(ProfileCardRulesTest, ChoosesBannerThenAccentThenBlurredAvatar) {
  // Both helpers take the user by value and return the changed copy, so the shared plain user
  // stays as it is between cases.
  auto withBanner = [](ambrell::User user, std::optional<std::string> banner) {
    user.banner = std::move(banner);
    return user;
  };
  auto withAccent = [](ambrell::User user, std::optional<std::int64_t> accent) {
    user.accent_color = accent;
    return user;
  };
  const ambrell::User plain = test::user("7");
  const struct {
    const char* what;
    ambrell::User user;
    std::optional<ambrell::UserProfile> profile;
    ProfileStripForm form;
    const char* url;
    bool animated;
    // For a still banner this is the placeholder behind the image, black unless the profile has an
    // accent colour. For an accent strip it is the colour itself, from the low 24 bits: 0x10ff2030
    // gives ff, 20, 30.
    QColor fill;
  } cases[] = {
      {"the user's banner shows before the profile arrives", withBanner(plain, "b1"), std::nullopt,
       ProfileStripForm::banner, "https://cdn.test/banners/7/b1.png?size=600", false, Qt::black},
      {"the profile's banner replaces the user's", withBanner(plain, "b1"), profileOf(withBanner(plain, "b2")),
       ProfileStripForm::banner, "https://cdn.test/banners/7/b2.png?size=600", false, Qt::black},
      {"a profile without a banner keeps the user's", withBanner(plain, "b1"), profileOf(plain),
       ProfileStripForm::banner, "https://cdn.test/banners/7/b1.png?size=600", false, Qt::black},
      {"the banner's placeholder is the accent colour", withBanner(plain, "b1"),
       profileOf(withAccent(plain, 0x336699)), ProfileStripForm::banner, "https://cdn.test/banners/7/b1.png?size=600",
       false, QColor(0x33, 0x66, 0x99)},
      {"an animated banner plays as a GIF, its size kept", withBanner(plain, "a_77"), std::nullopt,
       ProfileStripForm::banner, "https://cdn.test/banners/7/a_77.gif?size=600", true, Qt::transparent},
      {"an accent colour without a banner", plain, profileOf(withAccent(plain, 0x10ff2030)), ProfileStripForm::accent,
       "", false, QColor(0xff, 0x20, 0x30)},
      {"accent 0 is black, a colour", plain, profileOf(withAccent(plain, 0)), ProfileStripForm::accent, "", false,
       Qt::black},
      {"the user's own accent colour does not count", withAccent(plain, 0x336699), std::nullopt,
       ProfileStripForm::blurredAvatar, "https://cdn.test/embed/avatars/2.png", false, Qt::transparent},
      {"neither: the blurred avatar", plain, profileOf(plain), ProfileStripForm::blurredAvatar,
       "https://cdn.test/embed/avatars/2.png", false, Qt::transparent},
  };
  for (const auto& each : cases) {
    const ProfileStripChoice strip = profileStrip(each.user, each.profile);
    EXPECT_EQ(strip.form, each.form) << each.what;
    // An accent strip has no image, so its address is empty. The blurred avatar of a user without
    // a picture is the default one numbered by discriminator modulo 5: 0042 gives 2.
    EXPECT_EQ(strip.imageURL.toString().toStdString(), each.url) << each.what;
    EXPECT_EQ(strip.animated, each.animated) << each.what;
    EXPECT_EQ(strip.fill, each.fill) << each.what;
  }
}

// The avatar follows the opposite rule to the banner: the profile's picture is ignored even when
// it differs from the user's.
TEST_F(ProfileCardRulesTest, TakesTheAvatarFromTheUserAsAStillImage) {
  ambrell::User user = test::user("7");
  user.avatar = "a_f00d";
  ambrell::User other = user;
  other.avatar = "different";
  const auto state = profileCardState({.user = user, .profile = profileOf(other)});
  // The address stays .png despite the "a_" name, because switching to .gif is left to
  // AvatarImageChoice.
  EXPECT_EQ(state.avatarURL.toString(), QStringLiteral("https://cdn.test/avatars/7/a_f00d.png?size=160"))
      << "the avatar view plays it when it is animated; the loaded profile's avatar is not used";
  user.avatar.reset();
  user.discriminator = "1236";
  // 1236 modulo 5 is 1, hence the image 1.png. Card and strip have to agree on this default.
  EXPECT_EQ(profileCardState({.user = user}).avatarURL.toString(), QStringLiteral("https://cdn.test/embed/avatars/1.png"));
  EXPECT_EQ(profileStrip(user, std::nullopt).imageURL.toString(), QStringLiteral("https://cdn.test/embed/avatars/1.png"));
}

// The id becomes a part of the address path, so "../7" would change which path is requested. The
// last id has 21 digits, more than an unsigned 64-bit number can have.
TEST_F(ProfileCardRulesTest, PutsNoIdButTheServicesIntoAnAddress) {
  for (const std::string id : {"", "../7", "7/../../x", "123456789012345678901"}) {
    ambrell::User user = test::user(id);
    user.avatar = "f00d";
    user.banner = "b1";
    const auto state = profileCardState({.user = user});
    // There is no fallback to a default avatar here: a user with a picture but an unusable id gets
    // no address at all.
    EXPECT_TRUE(state.avatarURL.isEmpty()) << id;
    // The banner is dropped for the same reason, so the strip falls through to its last form, with
    // nothing to load.
    EXPECT_EQ(state.strip.form, ProfileStripForm::blurredAvatar) << id;
    EXPECT_TRUE(state.strip.imageURL.isEmpty()) << id;
  }
}

// The first custom activity decides, even if it has no state; the search does not go on to a later
// one. Activities of other types before it are skipped.
TEST_F(ProfileCardRulesTest, ShowsTheFirstCustomStatusOnly) {
  const struct {
    const char* what;
    std::optional<ambrell::Presence> presence;
    std::optional<QString> status;
  } cases[] = {
      {"no presence", std::nullopt, std::nullopt},
      {"a custom status after a game",
       presence("7", PresenceStatus::dnd, {activity(ActivityType::game, "playing"), activity(ActivityType::custom, "busy")}),
       QStringLiteral("busy")},
      {"the first custom activity has no state, a later one does",
       presence("7", PresenceStatus::online,
                {activity(ActivityType::custom, std::nullopt), activity(ActivityType::custom, "later")}),
       std::nullopt},
      {"no custom activity", presence("7", PresenceStatus::idle, {activity(ActivityType::listening, "music")}), std::nullopt},
  };
  for (const auto& each : cases) EXPECT_EQ(customStatus(each.presence), each.status) << each.what;

  EXPECT_EQ(profileCardState({.user = test::user("7")}).status, PresenceStatus::offline) << "no presence entry is offline";
  EXPECT_EQ(profileCardState({.user = test::user("7"), .presence = presence("7", PresenceStatus::idle)}).status,
            PresenceStatus::idle);
}

// The loading bar needs three things: no profile, no error and no webhook. Badges need only a
// loaded profile, so a webhook with one shows them, although its bio and slot stay hidden.
TEST_F(ProfileCardRulesTest, ShowsWhatTheInputsAllow) {
  ambrell::User bot = test::user("8", "helper", "0001");
  bot.bot = true;
  ambrell::User withBio = test::user("7");
  withBio.bio = "  line one\n  line two";
  ambrell::User emptyBio = test::user("7");
  emptyBio.bio = "";
  const struct {
    const char* what;
    // Fields not named in a case keep their defaults, so each case lists just what differs from a
    // lone user that is still loading.
    ProfileCardInputs inputs;
    // The cases fill these by position, so their order has to match the values in every row.
    bool loadingBar, badges, loadError, slot, nonUserBadge;
    // The bio is passed on as written, with its leading spaces and line break.
    const char* bio;
    // The tag is the discriminator with its "#", and it is empty for a webhook.
    const char* tag;
  } cases[] = {
      {"loading", {.user = test::user("7")}, true, false, false, true, false, "", "#0042"},
      {"loaded with a bio", {.user = test::user("7"), .profile = profileOf(withBio)}, false, true, false, true, false,
       "  line one\n  line two", "#0042"},
      {"an empty bio shows nothing", {.user = test::user("7"), .profile = profileOf(emptyBio)}, false, true, false, true,
       false, "", "#0042"},
      {"failed: no bar, no badges", {.user = test::user("7"), .loadError = true}, false, false, true, true, false, "", "#0042"},
      {"a bot keeps its discriminator", {.user = bot}, true, false, false, true, true, "", "#0001"},
      {"a webhook: never the bar, the bio or the slot",
       {.user = test::user("9", "hook", "0000"), .profile = profileOf(withBio), .isWebhook = true}, false, true, false,
       false, true, "", ""},
      {"a webhook while nothing is loaded", {.user = test::user("9", "hook", "0000"), .isWebhook = true}, false, false,
       false, false, true, "", ""},
  };
  for (const auto& each : cases) {
    const ProfileCardState state = profileCardState(each.inputs);
    EXPECT_EQ(state.showsLoadingBar, each.loadingBar) << each.what;
    EXPECT_EQ(state.showsBadges, each.badges) << each.what;
    EXPECT_EQ(state.showsLoadError, each.loadError) << each.what;
    EXPECT_EQ(state.showsSlot, each.slot) << each.what;
    EXPECT_EQ(state.showsNonUserBadge, each.nonUserBadge) << each.what;
    EXPECT_EQ(state.bio.toStdString(), each.bio) << each.what;
    EXPECT_EQ(state.tag.toStdString(), each.tag) << each.what;
  }
}

// The display name is set only to show that it appears in neither the username nor the copied
// text.
TEST_F(ProfileCardRulesTest, CopiesTheTagAndShowsTheUsernameNeverTheDisplayName) {
  ambrell::User user = test::user("7", "abc", "0001");
  user.global_name = "Ada Lovelace";
  const auto state = profileCardState({.user = user});
  EXPECT_EQ(state.username, QStringLiteral("abc"));
  EXPECT_EQ(state.copyText, QStringLiteral("abc#0001"));
  EXPECT_EQ(profileCardState({.user = user, .isWebhook = true}).copyText, QStringLiteral("abc#0001"))
      << "a webhook's tag is copied whole although its discriminator is not shown";
  // A discriminator of "0" marks a unique name, so here, unlike for a webhook, the copied text
  // loses the number as well.
  const auto unique = profileCardState({.user = test::user("8", "mira.k", "0")});
  EXPECT_EQ(unique.tag, QString()) << "no \"#0\" after a unique name";
  EXPECT_EQ(unique.copyText, QStringLiteral("mira.k"));
}

TEST_F(ProfileCardRulesTest, TakesBadgesFromTheLoadedProfile) {
  ambrell::User user = test::user("7");
  user.flags = ambrell::UserFlags::staff;
  // The user has the staff flag, but without a profile the list is empty, so flags on the user
  // alone do nothing.
  EXPECT_TRUE(profileCardState({.user = user}).badges.empty()) << "the caller's user carries no badges";
  ambrell::UserProfile profile = profileOf(user);
  profile.premium_type = ambrell::UserPremiumType::nitro;
  // The roles are reversed: this user has no flags set by the test and the profile has them, so
  // both badges must come from the profile, the subscription last.
  const auto badges = profileCardState({.user = test::user("7"), .profile = profile}).badges;
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges[0].asset, QStringLiteral("DiscordStaff"));
  EXPECT_EQ(badges[1].asset, QStringLiteral("NitroSubscriber"));
}

}  // namespace
}  // namespace tarnwick
