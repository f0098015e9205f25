/*
 * Drives a profile card through the states it passes while its data arrives, and checks what it
 * offers the view after each step. The user, the profile and the load error are set on the card
 * directly, while presences reach it through the signal of a RecordingProfileSession. One test
 * goes from a bare user to a loaded profile, then to presences and a failed load; the other covers
 * the webhook form and the clipboard.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "app/profiles/ProfileCardViewModel.h"
#include "tests/app/profiles/ProfileRecords.h"
#include "tests/app/profiles/RecordingProfileSession.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

using ambrell::ActivityType;
using ambrell::PresenceStatus;

class ProfileCardModelTest : public ::testing::Test {
 protected:
  test::ConfigOverride cdn{[](ambrell::AmbrellConfig& config) { config.cdnURL = "https://cdn.test/"; }};
  test::RecordingProfileSession session;
};

TEST_F(ProfileCardModelTest, RedrawsAsTheProfileAndThePresenceArrive) {
  ProfileCardViewModel card(session);
  ambrell::User user = test::user("7", "abc", "0001");
  user.banner = "b1";
  user.public_flags = ambrell::UserFlags::verifiedBot;
  card.setUserValue(QVariant::fromValue(user));
  EXPECT_TRUE(card.showsLoadingBar());
  EXPECT_FALSE(card.showsBadges());
  EXPECT_EQ(card.stripForm(), ProfileCardViewModel::Banner);
  EXPECT_EQ(card.stripImageURL().toString(), QStringLiteral("https://cdn.test/banners/7/b1.png?size=600"));
  EXPECT_EQ(card.presenceStatus(), QStringLiteral("offline"));
  EXPECT_FALSE(card.hasCustomStatus());
  EXPECT_EQ(card.publicFlags(), QVariant(double(1 << 16)));

  QSignalSpy redraws(&card, &ProfileCardViewModel::stateChanged);
  ambrell::User loaded = user;
  loaded.banner = "b2";
  loaded.bio = "*hello*";
  loaded.flags = ambrell::UserFlags::hypesquadOnlineHouse1;
  card.setProfileValue(QVariant::fromValue(test::profileOf(loaded)));
  EXPECT_FALSE(card.showsLoadingBar());
  EXPECT_TRUE(card.showsBadges());
  // The loaded user keeps verifiedBot in public_flags from the copy, yet the one badge expected
  // belongs to the bit set in flags.
  EXPECT_EQ(card.badges(), (QVariantList{QVariantMap{{"asset", "HypesquadBravery"}, {"tooltip", "House Bravery Member"}}}));
  EXPECT_EQ(card.bio(), QStringLiteral("*hello*"));
  EXPECT_EQ(card.stripImageURL().toString(), QStringLiteral("https://cdn.test/banners/7/b2.png?size=600"));

  session.setPresence(test::presence("8", PresenceStatus::online));
  EXPECT_EQ(card.presenceStatus(), QStringLiteral("offline")) << "another user's presence";
  session.setPresence(test::presence("7", PresenceStatus::dnd, {test::activity(ActivityType::custom, "in a meeting")}));
  EXPECT_EQ(card.presenceStatus(), QStringLiteral("dnd"));
  EXPECT_TRUE(card.hasCustomStatus());
  EXPECT_EQ(card.customStatus(), QStringLiteral("in a meeting"));
  // The spy was attached after the user was set, so the three redraws cover the profile and the
  // two presence updates, the other user's among them.
  EXPECT_EQ(redraws.count(), 3);

  card.setProfileValue(QVariant());
  EXPECT_TRUE(card.showsLoadingBar()) << "an empty value is no profile";
  card.setLoadError(true);
  EXPECT_FALSE(card.showsLoadingBar());
  EXPECT_TRUE(card.showsLoadError());
}

TEST_F(ProfileCardModelTest, CopiesTheTagToTheClipboard) {
  ProfileCardViewModel card(session);
  card.setUserValue(QVariant::fromValue(test::user("9", "hook", "0000")));
  card.setIsWebhook(true);
  EXPECT_EQ(card.tag(), QString());
  EXPECT_FALSE(card.showsSlot());
  // What is shown and what is copied differ: tag() is empty for a webhook, but the clipboard still
  // gets the name, the # and the discriminator.
  card.copyTag();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hook#0000"));
}

}  // namespace
}  // namespace tarnwick
