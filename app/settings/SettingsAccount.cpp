/*
 * Keeps an optional copy of the signed-in user and derives from it what the pages show. Every
 * property shares the one `changed` signal, so replacing the user refreshes them all; without a
 * user the getters here give an empty URL or an invalid variant.
 */
#include "app/settings/SettingsAccount.h"

#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "app/accounts/CurrentUserAvatar.h"

namespace tarnwick {

QString securityTwoFactorHeader(bool mfaEnabled) {
  return QStringLiteral("Two-Factor Authentication") + (mfaEnabled ? QStringLiteral(" (Enabled)") : QString());
}

QString accountTwoFactorHeader(bool mfaEnabled) {
  return QStringLiteral("TWO-FACTOR AUTHENTHICATION") + (mfaEnabled ? QStringLiteral(" ENABLED") : QString());
}

void SettingsAccount::setUserValue(const QVariant& user) {
  // The type must match exactly, with no conversion tried: an invalid variant, or one holding an
  // `ambrell::User`, clears the account.
  if (user.metaType() == QMetaType::fromType<ambrell::CurrentUser>()) user_ = user.value<ambrell::CurrentUser>();
  else user_.reset();
  Q_EMIT changed();
}

QUrl SettingsAccount::sidebarAvatarURL() const { return user_ ? avatarURL(*user_, 160) : QUrl(); }

QUrl SettingsAccount::pageAvatarURL() const { return user_ ? avatarURL(*user_, 240) : QUrl(); }

QVariant SettingsAccount::profileUser() const {
  return user_ ? QVariant::fromValue(ambrell::User::fromCurrentUser(*user_)) : QVariant();
}

QVariant SettingsAccount::localProfile() const {
  if (!user_) return {};
  // Only the user is filled in; the other fields keep the defaults of `UserProfile`.
  ambrell::UserProfile profile;
  profile.user = ambrell::User::fromCurrentUser(*user_);
  return QVariant::fromValue(profile);
}

}  // namespace tarnwick
