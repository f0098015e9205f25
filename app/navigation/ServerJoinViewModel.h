#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/navigation/NavigationServices.h"

namespace tarnwick {

class AnalyticsWrapper;

// The server-join dialog's logic: the invite typed or pasted, whether a lookup runs, and the error
// shown in place of the field header ("server.join.fieldHeader.invalid" for nothing to look up,
// "server.join.fieldHeader.notFound" for a lookup that found no invite, "" for none). It cuts the code
// out of the text, looks the invite up and reports "invite_opened", "network_action_invite_resolve"
// and "resolve_invite". It joins nothing: a found invite only clears the error.
class ServerJoinViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(ServerJoinModel)
  Q_PROPERTY(QString invite READ invite WRITE setInvite NOTIFY inviteChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  static constexpr const char* location = "Join Guild";

  explicit ServerJoinViewModel(QObject* parent = nullptr);
  ServerJoinViewModel(const AnalyticsWrapper& analytics, InviteLookup lookUpInvite, QObject* parent = nullptr);

  QString invite() const { return invite_; }
  void setInvite(const QString& invite);
  bool loading() const { return runningJoins_ > 0; }
  QString error() const { return error_; }

  // The join button and the field's Return: a join of its own, also while another one waits.
  Q_INVOKABLE void startJoin();
  QCoro::Task<> join();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void inviteChanged();
  void loadingChanged();
  void errorChanged();

 private:
  QCoro::Task<> runJoin();
  void setError(const QString& error);

  const AnalyticsWrapper* analytics_ = nullptr;
  InviteLookup lookUpInvite_;
  QString invite_;
  QString error_;
  int runningJoins_ = 0;
};

}  // namespace tarnwick
