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
class LoginViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(LoginViewModel)
  Q_PROPERTY(tarnwick::WebViewModel* loginWVModel READ loginWVModel CONSTANT)
  Q_PROPERTY(bool tokenView READ tokenView NOTIFY tokenViewChanged)
  Q_PROPERTY(int tokenCount READ tokenCount NOTIFY tokenCountChanged)

 public:
  // For QML: the services come from the engine.
  explicit LoginViewModel(QObject* parent = nullptr);
  explicit LoginViewModel(AccountServices& services, QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  WebViewModel* loginWVModel() { return &loginWVModel_; }
  bool tokenView() const { return tokenView_; }
  int tokenCount() const { return tokenCount_; }

  // The screen came on screen.
  Q_INVOKABLE void appear();
  // The hidden "Token Login" button fired.
  Q_INVOKABLE void tokenLogin();
  // "login.token.back"
  Q_INVOKABLE void back();
  // "login.token.login" with the text as typed.
  Q_INVOKABLE void login(const QString& token);

 Q_SIGNALS:
  void tokenViewChanged();
  void tokenCountChanged();
  void loggedIn();

 private:
  void handOff();

  AccountServices* services_ = nullptr;
  WebViewModel loginWVModel_;
  bool tokenView_ = false;
  int tokenCount_ = 0;
};

}  // namespace tarnwick
