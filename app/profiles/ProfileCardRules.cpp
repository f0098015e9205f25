/*
 * Derives everything a profile card shows from one set of inputs, with no state kept between
 * calls. profileCardState() fills the fields in one pass and leaves the top strip to
 * profileStrip() and the status text to customStatus(). The user as the caller knows it gives the
 * name and avatar, while the loaded profile adds badges, bio and accent colour.
 */
#include "app/profiles/ProfileCardRules.h"

#include "AmbrellCore/cdn/CDNAddresses.h"
#include "app/media/CdnId.h"
#include "app/message/ShownText.h"
#include "app/profiles/PresenceBadge.h"
#include "app/profiles/ProfileAddresses.h"
#include "app/profiles/UserTag.h"

namespace tarnwick {

namespace {

// The card's avatar is 80 points; images are asked for at twice their size.
constexpr int kAvatarPixels = 160;
// The banner is 300 points wide.
constexpr int kBannerPixels = 600;

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

ProfileStripChoice profileStrip(const ambrell::User& user, const std::optional<ambrell::UserProfile>& profile) {
  std::optional<std::int64_t> accent;
  std::optional<std::string> banner = user.banner;
  if (profile) {
    accent = profile->user.accent_color;
    // The user's own banner stays when the loaded profile has none.
    if (profile->user.banner) banner = profile->user.banner;
  }
  ProfileStripChoice strip;
  // With an id that is not a service id no banner address is built, and the strip falls to the
  // accent colour or the avatar.
  if (banner && isCdnId(QString::fromStdString(user.id))) {
    const QUrl address = ambrell::bannerURL(*banner, user.id, ambrell::AssetFormat::png, kBannerPixels);
    const AvatarImageChoice picture = AvatarImageChoice::of(address, true);
    strip.form = ProfileStripForm::banner;
    strip.animated = picture.animated;
    strip.imageURL = picture.url;
    if (!strip.animated) strip.fill = serviceColor(accent.value_or(0));
  } else if (accent) {
    strip.form = ProfileStripForm::accent;
    strip.fill = serviceColor(*accent);
  } else {
    strip.form = ProfileStripForm::blurredAvatar;
    strip.imageURL = profileAvatarURL(user, kAvatarPixels);
  }
  return strip;
}

std::optional<QString> customStatus(const std::optional<ambrell::Presence>& presence) {
  if (!presence) return std::nullopt;
  for (const auto& activity : presence->activities) {
    if (activity.type != ambrell::ActivityType::custom) continue;
    if (!activity.state) return std::nullopt;
    return text(*activity.state);
  }
  return std::nullopt;
}

ProfileCardState profileCardState(const ProfileCardInputs& inputs) {
  const ambrell::User& user = inputs.user;
  const auto& profile = inputs.profile;
  ProfileCardState state;
  state.avatarURL = profileAvatarURL(user, kAvatarPixels);
  state.username = shownName(user.username);
  state.tag = inputs.isWebhook ? QString() : shownTag(user.discriminator);
  state.copyText = copiedTag(user.username, user.discriminator);
  state.showsNonUserBadge = user.bot.value_or(false) || inputs.isWebhook;

  // Without a presence the status keeps its default, offline.
  if (inputs.presence) state.status = inputs.presence->status;
  state.customStatus = customStatus(inputs.presence);

  state.strip = profileStrip(user, profile);
  state.showsBadges = profile.has_value();
  // The flags are those of the loaded profile, not of the caller's user.
  if (profile) state.badges = profileBadges(profile->user.flags, profile->premium_type);
  state.showsLoadError = inputs.loadError;
  // A webhook never shows the bar; for others it shows while there is neither a profile nor an
  // error, so clearing the error without a profile brings it back.
  state.showsLoadingBar = !inputs.isWebhook && !profile && !inputs.loadError;
  if (!inputs.isWebhook && profile && profile->user.bio) state.bio = text(*profile->user.bio);
  state.showsSlot = !inputs.isWebhook;
  return state;
}

}  // namespace tarnwick
