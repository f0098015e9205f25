#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/accounts/WebViewModel.h"

namespace tarnwick {

class AccountServices;

// The login screen's state and its token hand-off. The web view's model is made with the screen and
// lives as long as it; the hidden "Token Login" shortcut opens the token form from its fifth use on.
// Whenever the model's token changes to a value, the token goes, in this order, to the account store
// (pending until READY names its account), the gateway (after ending a fully loaded session), the REST
// client, and `attemptLogin` becomes false; `loggedIn` comes last.
//
// A screen made after the service refused a sign-in says so (`refused`) and holds its page back
// (`pageHeld`) until the user asks for it again (retry), so that a page that signs in by itself does
// not sign the refused token in again; it opens on the token form when the token was typed. A token
// the service refused in this run is never handed over again: it only shows the refusal once more.
class LoginViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(LoginViewModel)
  Q_PROPERTY(tarnwick::WebViewModel* loginWVModel READ loginWVModel CONSTANT)
  Q_PROPERTY(bool tokenView READ tokenView NOTIFY tokenViewChanged)
  Q_PROPERTY(int tokenCount READ tokenCount NOTIFY tokenCountChanged)
  // Set by the owner before the screen is complete: the screen adds an account (the footer's sheet).
  Q_PROPERTY(bool addingAccount MEMBER addingAccount_)
  Q_PROPERTY(bool refused READ refused NOTIFY refusedChanged)
  Q_PROPERTY(bool pageHeld READ pageHeld NOTIFY pageHeldChanged)

 public:
  // For QML: the services come from the engine.
  explicit LoginViewModel(QObject* parent = nullptr);
  explicit LoginViewModel(AccountServices& services, bool addingAccount = false, QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  WebViewModel* loginWVModel() { return &loginWVModel_; }
  bool tokenView() const { return tokenView_; }
  int tokenCount() const { return tokenCount_; }
  bool refused() const { return refused_; }
  // Also while the screen is being made, so that its page loads only once it knows whether to.
  bool pageHeld() const { return !started_ || pageHeld_; }

  // The screen came on screen.
  Q_INVOKABLE void appear();
  // The hidden "Token Login" button fired.
  Q_INVOKABLE void tokenLogin();
  // "login.token.back"
  Q_INVOKABLE void back();
  // "login.token.login" with the text as typed.
  Q_INVOKABLE void login(const QString& token);
  // "login.retry": a held page is made and loads, a page that failed to load loads again
  // (`reloadRequested`); the refusal is no longer shown.
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  void tokenViewChanged();
  void tokenCountChanged();
  void refusedChanged();
  void pageHeldChanged();
  void reloadRequested();
  void loggedIn();

 private:
  // Takes a refusal that waits to be told.
  void start();
  void handOff();
  void setRefused(bool refused);

  AccountServices* services_ = nullptr;
  WebViewModel loginWVModel_;
  bool tokenView_ = false;
  int tokenCount_ = 0;
  bool addingAccount_ = false;
  bool refused_ = false;
  bool pageHeld_ = false;
  bool started_ = false;
};

}  // namespace tarnwick
