#pragma once

#include <optional>

#include <QColor>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "app/profiles/ProfileCardRules.h"

namespace tarnwick {

class ProfileSession;

// What a profile card shows (MiniUserProfileView), from what its caller gives it: the user as the
// caller knows it, the full profile once loaded (an empty value while not), whether the user is a
// webhook and whether loading the profile failed. It reads the user's presence from the session and
// follows its changes. It only reads: loading the profile is the caller's work.
class ProfileCardViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(ProfileCardModel)
  // An ambrell::User.
  Q_PROPERTY(QVariant user READ userValue WRITE setUserValue NOTIFY inputsChanged)
  // An ambrell::UserProfile, or nothing while none is loaded.
  Q_PROPERTY(QVariant profile READ profileValue WRITE setProfileValue NOTIFY inputsChanged)
  Q_PROPERTY(bool isWebhook READ isWebhook WRITE setIsWebhook NOTIFY inputsChanged)
  Q_PROPERTY(bool loadError READ loadError WRITE setLoadError NOTIFY inputsChanged)

  Q_PROPERTY(QUrl avatarURL READ avatarURL NOTIFY stateChanged)
  Q_PROPERTY(QString username READ username NOTIFY stateChanged)
  // "#" and the discriminator, or "" (UserTag.h).
  Q_PROPERTY(QString tag READ tag NOTIFY stateChanged)
  Q_PROPERTY(QString copyText READ copyText NOTIFY stateChanged)
  Q_PROPERTY(bool showsNonUserBadge READ showsNonUserBadge NOTIFY stateChanged)
  // The user's public flags as a number, or undefined when the service sent none.
  Q_PROPERTY(QVariant publicFlags READ publicFlags NOTIFY stateChanged)
  // "online", "idle", "dnd", "offline" or "invisible".
  Q_PROPERTY(QString presenceStatus READ presenceStatus NOTIFY stateChanged)
  Q_PROPERTY(bool hasCustomStatus READ hasCustomStatus NOTIFY stateChanged)
  Q_PROPERTY(QString customStatus READ customStatus NOTIFY stateChanged)
  Q_PROPERTY(StripForm stripForm READ stripForm NOTIFY stateChanged)
  Q_PROPERTY(QUrl stripImageURL READ stripImageURL NOTIFY stateChanged)
  Q_PROPERTY(bool stripAnimated READ stripAnimated NOTIFY stateChanged)
  Q_PROPERTY(QColor stripFill READ stripFill NOTIFY stateChanged)
  Q_PROPERTY(bool showsBadges READ showsBadges NOTIFY stateChanged)
  // Each {"asset": name, "tooltip": text}, in order.
  Q_PROPERTY(QVariantList badges READ badges NOTIFY stateChanged)
  Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY stateChanged)
  Q_PROPERTY(bool showsLoadingBar READ showsLoadingBar NOTIFY stateChanged)
  Q_PROPERTY(QString bio READ bio NOTIFY stateChanged)
  Q_PROPERTY(bool showsSlot READ showsSlot NOTIFY stateChanged)

 public:
  enum StripForm { Banner, Accent, BlurredAvatar };
  Q_ENUM(StripForm)

  // In QML the session is the one provided to the engine (ProfileServices).
  explicit ProfileCardViewModel(QObject* parent = nullptr);
  explicit ProfileCardViewModel(ProfileSession& session, QObject* parent = nullptr);

  QVariant userValue() const { return QVariant::fromValue(inputs_.user); }
  void setUserValue(const QVariant& user);
  QVariant profileValue() const;
  void setProfileValue(const QVariant& profile);
  bool isWebhook() const { return inputs_.isWebhook; }
  void setIsWebhook(bool isWebhook);
  bool loadError() const { return inputs_.loadError; }
  void setLoadError(bool loadError);

  const ProfileCardState& state() const { return state_; }
  QUrl avatarURL() const { return state_.avatarURL; }
  QString username() const { return state_.username; }
  QString tag() const { return state_.tag; }
  QString copyText() const { return state_.copyText; }
  bool showsNonUserBadge() const { return state_.showsNonUserBadge; }
  QVariant publicFlags() const;
  QString presenceStatus() const;
  bool hasCustomStatus() const { return state_.customStatus.has_value(); }
  QString customStatus() const { return state_.customStatus.value_or(QString()); }
  StripForm stripForm() const;
  QUrl stripImageURL() const { return state_.strip.imageURL; }
  bool stripAnimated() const { return state_.strip.animated; }
  QColor stripFill() const { return state_.strip.fill; }
  bool showsBadges() const { return state_.showsBadges; }
  QVariantList badges() const;
  bool showsLoadError() const { return state_.showsLoadError; }
  bool showsLoadingBar() const { return state_.showsLoadingBar; }
  QString bio() const { return state_.bio; }
  bool showsSlot() const { return state_.showsSlot; }

  // Puts the user's tag (the name and its shown tag) on the clipboard as plain text.
  Q_INVOKABLE void copyTag() const;

  void classBegin() override;
  void componentComplete() override {}

 Q_SIGNALS:
  void inputsChanged();
  void stateChanged();

 private:
  void attach(ProfileSession* session);
  void refresh();

  QPointer<ProfileSession> session_;
  ProfileCardInputs inputs_;
  ProfileCardState state_;
};

}  // namespace tarnwick
