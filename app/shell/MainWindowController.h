#pragma once

#include <cstdint>

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "app/core/GatewayEventRelay.h"
#include "app/core/UIState.h"

namespace ambrell {
class RobustWebSocket;
}

namespace tarnwick {

class MainWindowServices;
class WhatsNewCheck;

// The main window's part in the start-up (one per window, made with its content): on every READY the
// phase becomes `gatewayConn`, the account is stored as signed in and the voice state is announced
// (no channel, the user's mute and deafen flags, no video); on RESUMED only the voice state goes out;
// an invalid session of the current socket returns the phase to `initial`. These handlers are in place
// from the moment the controller is made, before the window's appearance action, follow every socket
// that the session makes later, and go with the window.
//
// It also keeps the user's guild selection: every selection is stored under "lastSelectedGuild" and
// restored when the phase reaches `gatewayConn` (or on appearance, when it already is `messageLoad`),
// falling back to the direct messages ("@me") when the session does not know the stored guild, and
// going to them when the selected guild is left or removed (not when it is only unavailable); and it
// owns the window's what's-new check, which runs whenever the phase reaches `messageLoad`.
class MainWindowController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(tarnwick::WhatsNewCheck* whatsNew READ whatsNew NOTIFY servicesChanged)

 public:
  // Made by QML: the services come from its engine once it is complete.
  explicit MainWindowController(QObject* parent = nullptr);
  explicit MainWindowController(MainWindowServices& services, QObject* parent = nullptr);
  ~MainWindowController() override;

  // The window has come on screen.
  Q_INVOKABLE void appear();
  // Selects the stored guild when the session knows it, else the direct messages.
  void loadLastSelectedGuild();

  WhatsNewCheck* whatsNew() const { return whatsNew_; }

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void servicesChanged();

 private:
  void attach(MainWindowServices& services);
  void bindSocket();
  void userReady(const ambrell::CurrentUser& user);
  void guildDeleted(const ambrell::GuildUnavailable& guild);
  void announceVoiceState();
  void storeSelection();
  void phaseEntered(UIState::LoadingState phase);

  MainWindowServices* services_ = nullptr;
  WhatsNewCheck* whatsNew_ = nullptr;
  // The socket whose invalid sessions this window follows, and its handler there. A handler of a
  // socket bound earlier acts only while its binding is the current one.
  ambrell::RobustWebSocket* boundSocket_ = nullptr;
  int sessionInvalidHandler_ = 0;
  std::uint64_t binding_ = 0;
};

}  // namespace tarnwick
