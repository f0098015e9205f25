#pragma once

#include <QObject>
#include <QString>

namespace tarnwick {

class AccountSwitcher;

// The browser engine, once the login page has loaded it, stays in the process until the process ends:
// its context lives as long as the application object, and its helper processes with it, together
// more than the signed-in application holds without it. So once a sign-in through the login screen
// has its READY and its token is read back from the keychain, the process asks to start afresh (the
// same program and arguments, `wanted`), and that start signs in from the keychain as every later
// start does, without the engine. The token goes nowhere but the keychain.
//
// Not for the add-account sheet's sign-ins, which come in a running session the user is using; not
// when the engine was never loaded (the token typed into the form on a start that never showed the
// page); and never in a start that is itself such a restart (`restarted`), so that a keychain that
// keeps nothing across processes cannot make the starts go round.
class SignInRestart : public QObject {
  Q_OBJECT

 public:
  SignInRestart(AccountSwitcher& accounts, bool restarted, QObject* parent = nullptr);

  bool wanted() const { return wanted_; }

 Q_SIGNALS:
  // Once: the event loop should end, and the process start afresh after its objects are gone.
  void restartWanted();

 private:
  void signedIn(const QString& id, bool addedAccount);

  AccountSwitcher& accounts_;
  const bool restarted_;
  bool checking_ = false;
  bool wanted_ = false;
};

}  // namespace tarnwick
