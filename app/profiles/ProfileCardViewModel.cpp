/*
 * Keeps a profile card's inputs and the state derived from them in step for QML. The setters store
 * an input, emit inputsChanged and call refresh(), which looks up the user's presence, derives the
 * whole state anew through profileCardState() and emits stateChanged. A change of presences in the
 * session runs the same refresh(), so no shown property is updated on its own.
 */
#include "app/profiles/ProfileCardViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>

#include "AmbrellCore/coding/EnumCoding.h"
#include "app/core/QmlServices.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/ProfileSession.h"

namespace tarnwick {

ProfileCardViewModel::ProfileCardViewModel(QObject* parent) : QObject(parent) { refresh(); }

ProfileCardViewModel::ProfileCardViewModel(ProfileSession& session, QObject* parent) : QObject(parent) { attach(&session); }

void ProfileCardViewModel::classBegin() {
  // A session given to the constructor wins; otherwise the engine's is taken here, before QML sets
  // the properties.
  if (!session_) attach(&providedInstance<ProfileServices>(qmlEngine(this))->session());
}

void ProfileCardViewModel::attach(ProfileSession* session) {
  session_ = session;
  connect(session, &ProfileSession::presencesChanged, this, &ProfileCardViewModel::refresh);
  refresh();
}

void ProfileCardViewModel::setUserValue(const QVariant& user) {
  inputs_.user = user.value<ambrell::User>();
  Q_EMIT inputsChanged();
  refresh();
}

QVariant ProfileCardViewModel::profileValue() const {
  return inputs_.profile ? QVariant::fromValue(*inputs_.profile) : QVariant();
}

void ProfileCardViewModel::setProfileValue(const QVariant& profile) {
  // Only an exact UserProfile counts as loaded; undefined or null from QML clears the profile
  // instead of turning into a default-made one.
  if (profile.metaType() == QMetaType::fromType<ambrell::UserProfile>()) inputs_.profile = profile.value<ambrell::UserProfile>();
  else inputs_.profile.reset();
  Q_EMIT inputsChanged();
  refresh();
}

void ProfileCardViewModel::setIsWebhook(bool isWebhook) {
  if (isWebhook == inputs_.isWebhook) return;
  inputs_.isWebhook = isWebhook;
  Q_EMIT inputsChanged();
  refresh();
}

void ProfileCardViewModel::setLoadError(bool loadError) {
  if (loadError == inputs_.loadError) return;
  inputs_.loadError = loadError;
  Q_EMIT inputsChanged();
  refresh();
}

QVariant ProfileCardViewModel::publicFlags() const {
  if (!inputs_.user.public_flags) return {};
  // QML numbers are doubles, exact for whole numbers up to 2^53.
  return QVariant::fromValue(double(inputs_.user.public_flags->rawValue));
}

QString ProfileCardViewModel::presenceStatus() const {
  return QString::fromStdString(state_.status.rawValue());
}

ProfileCardViewModel::StripForm ProfileCardViewModel::stripForm() const {
  switch (state_.strip.form) {
    case ProfileStripForm::banner: return Banner;
    case ProfileStripForm::accent: return Accent;
    case ProfileStripForm::blurredAvatar: return BlurredAvatar;
  }
  return BlurredAvatar;
}

QVariantList ProfileCardViewModel::badges() const {
  QVariantList list;
  for (const ProfileBadge& badge : state_.badges) {
    list.append(QVariantMap{{QStringLiteral("asset"), badge.asset}, {QStringLiteral("tooltip"), badge.tooltip}});
  }
  return list;
}

void ProfileCardViewModel::copyTag() const {
  QGuiApplication::clipboard()->setText(state_.copyText, QClipboard::Clipboard);
}

void ProfileCardViewModel::refresh() {
  // The pointer is a QPointer, so a destroyed session reads as none and the card falls back to
  // offline with no custom status.
  inputs_.presence = session_ ? session_->presence(inputs_.user.id) : std::nullopt;
  state_ = profileCardState(inputs_);
  Q_EMIT stateChanged();
}

}  // namespace tarnwick
