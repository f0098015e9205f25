#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QUrl>

#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "app/profiles/ProfileBadgeList.h"

namespace tarnwick {

// The three forms of the card's top strip, chosen in this order: the banner (a banner hash exists),
// the accent colour (the loaded profile has one), or the user's avatar blurred.
enum class ProfileStripForm { banner, accent, blurredAvatar };

struct ProfileStripChoice {
  ProfileStripForm form = ProfileStripForm::blurredAvatar;
  // The banner (600 pixels wide; its ".gif" form when animated) or the avatar to blur; empty for the
  // accent form.
  QUrl imageURL;
  bool animated = false;
  // The accent colour, or for a still banner the placeholder shown until it loads (the accent colour,
  // or black); transparent for an animated banner and the blurred avatar, which show nothing until
  // their picture is there.
  QColor fill = Qt::transparent;
};

// What the card shows, derived afresh from its inputs: the user as the caller knows it, the full
// profile once loaded, whether the user is a webhook, whether loading the profile failed, and the
// user's presence in the session.
struct ProfileCardInputs {
  ambrell::User user;
  std::optional<ambrell::UserProfile> profile;
  bool isWebhook = false;
  bool loadError = false;
  std::optional<ambrell::Presence> presence;
};

struct ProfileCardState {
  // From `user` only: the card shows what the caller knows even before the profile arrives.
  QUrl avatarURL;
  QString username;
  // "#" and the discriminator shown after the name (UserTag.h); "" for a webhook, which has none to
  // show, and for an account without one.
  QString tag;
  // What the copy button copies: the name with its tag (UserTag.h), for every user.
  QString copyText;
  bool showsNonUserBadge = false;

  ambrell::PresenceStatus status = ambrell::PresenceStatus::offline;
  std::optional<QString> customStatus;

  ProfileStripChoice strip;
  bool showsBadges = false;
  std::vector<ProfileBadge> badges;
  bool showsLoadError = false;
  bool showsLoadingBar = false;
  // Non-empty only when the bio is shown.
  QString bio;
  bool showsSlot = false;
};

ProfileCardState profileCardState(const ProfileCardInputs& inputs);

// The strip of a user with the loaded profile, if any: the profile's banner before the user's, the
// accent colour of the profile only (0 is black, a colour like any other).
ProfileStripChoice profileStrip(const ambrell::User& user, const std::optional<ambrell::UserProfile>& profile);

// The state text of the first custom activity, if that one has any; later custom activities are not
// looked at.
std::optional<QString> customStatus(const std::optional<ambrell::Presence>& presence);

}  // namespace tarnwick
