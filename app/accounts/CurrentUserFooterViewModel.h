#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/PresenceStatus.h"
#include "app/accounts/FooterPresence.h"

namespace tarnwick {

class AccountServices;

// The current user's footer: who is signed in (from the session's cache; `hasUser` is false until
// READY), the status and custom status shown (from the presence map), and the one way the user
// changes them, `updatePresence`: the presence map at once, then the gateway, then the service's
// stored settings, whose failure puts the map's entry back. `settingPresence` holds while any such
// update is waiting for the service.
class CurrentUserFooterViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(CurrentUserFooterModel)
  Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
  Q_PROPERTY(QString userID READ userID NOTIFY userChanged)
  Q_PROPERTY(QString username READ username NOTIFY userChanged)
  Q_PROPERTY(QString bio READ bio NOTIFY userChanged)
  Q_PROPERTY(QUrl avatarURL READ avatarURL NOTIFY userChanged)
  // For the profile card: the user (an ambrell::User) and a profile of nothing but that user, made
  // here without a request.
  Q_PROPERTY(QVariant profileUser READ profileUser NOTIFY userChanged)
  Q_PROPERTY(QVariant profile READ profile NOTIFY userChanged)
  Q_PROPERTY(QString status READ status NOTIFY presenceChanged)
  Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY presenceChanged)
  Q_PROPERTY(bool hasCustomStatus READ hasCustomStatus NOTIFY presenceChanged)
  Q_PROPERTY(QString secondLine READ secondLine NOTIFY presenceChanged)
  Q_PROPERTY(bool settingPresence READ settingPresence NOTIFY settingPresenceChanged)
  // The presence menu's entries in order: {status, icon, label}.
  Q_PROPERTY(QVariantList presences READ presences CONSTANT)

 public:
  explicit CurrentUserFooterViewModel(QObject* parent = nullptr);
  explicit CurrentUserFooterViewModel(AccountServices& services, QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  bool hasUser() const { return user_.has_value(); }
  const std::optional<ambrell::CurrentUser>& user() const { return user_; }
  QString userID() const;
  QString username() const;
  QString bio() const;
  QUrl avatarURL() const;
  QVariant profileUser() const;
  QVariant profile() const;
  QString status() const { return statusText(shown_.status); }
  QString statusLabel() const { return QStringLiteral("user.presence.") + status(); }
  bool hasCustomStatus() const { return shown_.customActivity.has_value(); }
  QString secondLine() const;
  bool settingPresence() const { return updatesInFlight_ > 0; }
  static QVariantList presences();

  // `customStatus`: a new custom status text (an empty one too); none keeps or clears it as
  // `clearCustomStatus` says.
  void updatePresence(ambrell::PresenceStatus status, std::optional<std::string> customStatus, bool clearCustomStatus);

  // The presence menu's entry of that status text.
  Q_INVOKABLE void choosePresence(const QString& status);
  // The custom status's clear button, with the status shown.
  Q_INVOKABLE void clearCustomStatus();
  // The custom status dialog's "Save", with the status shown.
  Q_INVOKABLE void saveCustomStatus(const QString& text);
  // The user button opened the profile popover.
  Q_INVOKABLE void userPopoverOpened();
  // "Switch Accounts" opened the account switcher.
  Q_INVOKABLE void accountSwitcherOpened();

 Q_SIGNALS:
  void userChanged();
  void presenceChanged();
  void settingPresenceChanged();

 private:
  void attach(AccountServices& services);
  void readUser();
  void readPresence();
  void updateFinished();

  AccountServices* services_ = nullptr;
  std::optional<ambrell::CurrentUser> user_;
  FooterPresence shown_;
  int updatesInFlight_ = 0;
};

}  // namespace tarnwick
