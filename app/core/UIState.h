#pragma once

#include <string>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/core/ServerContext.h"

namespace tarnwick {

// The one application-wide state object: the start-up phase, whether the login screen replaces the
// main window, the user's self-mute and self-deafen flags, the guild pane's context and the selected
// guild. Every assignment announces a change, even of an equal value; what must happen only when the
// phase really changes (the phase's reactions) follows `loadingStateEntered` instead. Main thread only.
class UIState : public QObject {
  Q_OBJECT
  Q_PROPERTY(LoadingState loadingState READ loadingState WRITE setLoadingState NOTIFY loadingStateChanged)
  Q_PROPERTY(bool attemptLogin READ attemptLogin WRITE setAttemptLogin NOTIFY attemptLoginChanged)
  Q_PROPERTY(bool selfMute READ selfMute WRITE setSelfMute NOTIFY selfMuteChanged)
  Q_PROPERTY(bool selfDeaf READ selfDeaf WRITE setSelfDeaf NOTIFY selfDeafChanged)
  Q_PROPERTY(tarnwick::ServerContext* serverCtx READ serverCtx CONSTANT)
  // Empty (null) while no guild is selected; "@me" for the direct-message list.
  Q_PROPERTY(QString selectedGuildID READ selectedGuildID WRITE setSelectedGuildID NOTIFY selectedGuildIDChanged)

 public:
  enum class LoadingState { initial, gatewayConn, messageLoad };
  Q_ENUM(LoadingState)

  explicit UIState(QObject* parent = nullptr) : QObject(parent), serverCtx_(this) {}

  // The case name, as the diagnostics page shows it.
  static QString name(LoadingState state);

  LoadingState loadingState() const { return loadingState_; }
  void setLoadingState(LoadingState state) {
    const LoadingState previous = loadingState_;
    loadingState_ = state;
    Q_EMIT loadingStateChanged();
    if (state != previous) Q_EMIT loadingStateEntered(state);
  }
  bool attemptLogin() const { return attemptLogin_; }
  void setAttemptLogin(bool attempt) {
    attemptLogin_ = attempt;
    Q_EMIT attemptLoginChanged();
  }
  bool selfMute() const { return selfMute_; }
  void setSelfMute(bool mute) {
    selfMute_ = mute;
    Q_EMIT selfMuteChanged();
  }
  bool selfDeaf() const { return selfDeaf_; }
  void setSelfDeaf(bool deaf) {
    selfDeaf_ = deaf;
    Q_EMIT selfDeafChanged();
  }
  ServerContext* serverCtx() { return &serverCtx_; }
  QString selectedGuildID() const { return selectedGuildID_; }
  void setSelectedGuildID(const QString& id) {
    selectedGuildID_ = id;
    Q_EMIT selectedGuildIDChanged();
  }
  // Back to no guild and no channel, as at start: what the next account's views must not take over.
  void resetSelection() {
    setSelectedGuildID(QString());
    serverCtx_.setChannel(std::nullopt);
    serverCtx_.setGuild(std::nullopt);
  }
  // The selection belongs to the account whose session made it: a session of another account (a
  // switch, an added account, a stored account taking over) starts from no selection, so that its
  // views neither show nor fetch the previous account's channel.
  void keepSelectionFor(const std::string& userID) {
    if (!selectionOwner_.empty() && selectionOwner_ != userID) resetSelection();
    selectionOwner_ = userID;
  }

 Q_SIGNALS:
  void loadingStateChanged();
  // After loadingStateChanged, when the phase differs from the one before.
  void loadingStateEntered(tarnwick::UIState::LoadingState state);
  void attemptLoginChanged();
  void selfMuteChanged();
  void selfDeafChanged();
  void selectedGuildIDChanged();

 private:
  LoadingState loadingState_ = LoadingState::initial;
  bool attemptLogin_ = false;
  bool selfMute_ = false;
  bool selfDeaf_ = false;
  ServerContext serverCtx_;
  QString selectedGuildID_;
  std::string selectionOwner_;
};

// QML reads the provided UIState as the singleton `UIState` (the class itself stays default-constructible).
struct UIStateForQml {
  Q_GADGET
  QML_FOREIGN(tarnwick::UIState)
  QML_NAMED_ELEMENT(UIState)
  QML_SINGLETON

 public:
  static UIState* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<UIState>(engine); }
};

}  // namespace tarnwick
