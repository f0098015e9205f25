#pragma once

#include <cstdint>
#include <memory>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/gateway/TimerSource.h"
#include "app/core/UIState.h"

namespace tarnwick {

class MainWindowServices;

// The loading overlay's logic. The overlay covers the main window until the first messages are there
// (`loaded`) and again after each return of the start-up phase to `initial`. It shows a tip, chosen
// once when the tip first comes on screen; a while after that (15 s), and again that long after each
// return to `initial`, it offers the emergency log-out, on one timer that each of those moments starts
// afresh. While the session reports the network as unreachable it shows the no-network line instead
// (before the session's first socket, nothing has reported it). While the network is there but the
// service does not answer (the first connection and its first retry failed, and no session opened
// since), it says so, counting down the seconds to the socket's next try.
class LoadingViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // The key of the tip shown (its English text); empty until the tip first comes on screen.
  Q_PROPERTY(QString displayedTip READ displayedTip NOTIFY displayedTipChanged)
  // The delay has passed since the tip came on screen or since the last return to `initial`.
  Q_PROPERTY(bool showLogoutButton READ showLogoutButton NOTIFY showLogoutButtonChanged)
  Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)
  Q_PROPERTY(bool serviceUnanswered READ serviceUnanswered NOTIFY serviceUnansweredChanged)
  // Whole seconds until the socket tries again, counting down; 0 once it is trying.
  Q_PROPERTY(int secondsToNextTry READ secondsToNextTry NOTIFY serviceUnansweredChanged)
  // The phase is `messageLoad`: the overlay is faded out and lets clicks through.
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QUrl statusPage READ statusPage CONSTANT)

 public:
  // The tips in their order, each its own localisation key.
  static const QStringList& loadingTips();
  // The tip shown once in a billion times.
  static const QString rareTip;
  // The tip for a draw: the rare tip when `rareDraw` (uniform in 0…999,999,999) is 0, else the tip
  // at `pick` (uniform in 0…26).
  static QString loadingTip(std::uint32_t rareDraw, int pick);

  // Made by QML: the services come from its engine once it is complete.
  explicit LoadingViewModel(QObject* parent = nullptr);
  explicit LoadingViewModel(MainWindowServices& services, QObject* parent = nullptr);

  QString displayedTip() const { return displayedTip_; }
  bool showLogoutButton() const { return showLogoutButton_; }
  bool reachable() const;
  bool serviceUnanswered() const { return serviceUnanswered_; }
  int secondsToNextTry() const { return secondsToNextTry_; }
  bool loaded() const;
  QUrl statusPage() const;

  // The tip has come on screen: the first time, the tip is chosen and the log-out delay starts.
  Q_INVOKABLE void tipShown();
  // The emergency log-out: forgets the remembered guild and channels, ends the session, logs the
  // account of the token in use out (its token and record go, as from its row, and the service ends
  // the token whatever happens to the shared client's token meanwhile), puts the phase and the
  // selection back to their start, and shows the login screen.
  Q_INVOKABLE void logOut();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void displayedTipChanged();
  void showLogoutButtonChanged();
  void reachableChanged();
  void serviceUnansweredChanged();
  void loadedChanged();

 private:
  void attach(MainWindowServices& services);
  void setShowLogoutButton(bool show);
  void phaseEntered(UIState::LoadingState phase);
  // Starts the delay afresh; a delay running is dropped.
  void startLogOutDelay();
  void reconnectScheduled(int attempt, double delaySeconds);
  void clearServiceUnanswered();

  MainWindowServices* services_ = nullptr;
  QString displayedTip_;
  bool showLogoutButton_ = false;
  std::unique_ptr<ambrell::TimerSource::Timer> logOutDelay_;
  bool serviceUnanswered_ = false;
  int secondsToNextTry_ = 0;
  std::unique_ptr<ambrell::TimerSource::Timer> countdown_;
};

}  // namespace tarnwick
