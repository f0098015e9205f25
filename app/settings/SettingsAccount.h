#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/CurrentUser.h"

namespace tarnwick {

// The two-factor headers of the account pages, shown as written (the account page's own spelling is
// kept as users of older versions know it).
QString securityTwoFactorHeader(bool mfaEnabled);
QString accountTwoFactorHeader(bool mfaEnabled);

// What the settings pages show of the signed-in account (an ambrell::CurrentUser given as `user`).
// Only reads: no page changes the account.
class SettingsAccount : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant user READ userValue WRITE setUserValue NOTIFY changed)
  Q_PROPERTY(QString username READ username NOTIFY changed)
  Q_PROPERTY(QString email READ email NOTIFY changed)
  Q_PROPERTY(bool hasPhone READ hasPhone NOTIFY changed)
  Q_PROPERTY(QString phone READ phone NOTIFY changed)
  Q_PROPERTY(bool mfaEnabled READ mfaEnabled NOTIFY changed)
  Q_PROPERTY(QString securityTwoFactorHeader READ securityTwoFactorHeader NOTIFY changed)
  Q_PROPERTY(QString accountTwoFactorHeader READ accountTwoFactorHeader NOTIFY changed)
  // The avatar for the sidebar's 40-point row and for the pages' 100-point circle.
  Q_PROPERTY(QUrl sidebarAvatarURL READ sidebarAvatarURL NOTIFY changed)
  Q_PROPERTY(QUrl pageAvatarURL READ pageAvatarURL NOTIFY changed)
  Q_PROPERTY(QString bio READ bio NOTIFY changed)
  // The account as a user (an ambrell::User), for the profile card.
  Q_PROPERTY(QVariant profileUser READ profileUser NOTIFY changed)

 public:
  explicit SettingsAccount(QObject* parent = nullptr) : QObject(parent) {}

  QVariant userValue() const { return user_ ? QVariant::fromValue(*user_) : QVariant(); }
  void setUserValue(const QVariant& user);

  QString username() const { return user_ ? QString::fromStdString(user_->username) : QString(); }
  QString email() const { return user_ ? QString::fromStdString(user_->email) : QString(); }
  bool hasPhone() const { return user_ && user_->phone; }
  QString phone() const { return hasPhone() ? QString::fromStdString(*user_->phone) : QString(); }
  bool mfaEnabled() const { return user_ && user_->mfa_enabled; }
  QString securityTwoFactorHeader() const { return tarnwick::securityTwoFactorHeader(mfaEnabled()); }
  QString accountTwoFactorHeader() const { return tarnwick::accountTwoFactorHeader(mfaEnabled()); }
  QUrl sidebarAvatarURL() const;
  QUrl pageAvatarURL() const;
  QString bio() const { return user_ && user_->bio ? QString::fromStdString(*user_->bio) : QString(); }
  QVariant profileUser() const;

  // A profile of the account built here, as the profile page's preview shows it: no linked accounts,
  // no guild member, no subscription, the account as its user.
  Q_INVOKABLE QVariant localProfile() const;

 Q_SIGNALS:
  void changed();

 private:
  std::optional<ambrell::CurrentUser> user_;
};

}  // namespace tarnwick
