#pragma once

#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/KeyedListModel.h"

namespace tarnwick {

class AccountServices;

struct AccountListRow {
  QString key;  // the account id
  QString name;
  // "#" and the discriminator, or "" (UserTag.h).
  QString tag;
  QUrl avatar;
  bool isCurrent = false;
  // A divider follows every row but the last.
  bool dividerBelow = false;
};

// The rows of the account switcher: the stored accounts in stored order, the signed-in one
// (`currentUserID`) marked, and the two actions of a row.
class AccountListModel : public KeyedListModel<AccountListRow>, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString currentUserID READ currentUserID WRITE setCurrentUserID NOTIFY currentUserIDChanged)

 public:
  enum Role { IdRole = Qt::UserRole + 1, NameRole, TagRole, AvatarRole, IsCurrentRole, DividerBelowRole };

  explicit AccountListModel(QObject* parent = nullptr);
  explicit AccountListModel(AccountServices& services, QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  const QString& currentUserID() const { return currentUserID_; }
  void setCurrentUserID(const QString& id);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // "Switch": `switched` follows when the client switched (the sheet closes).
  Q_INVOKABLE void switchTo(const QString& id);
  // The row's "settings.user.logOut".
  Q_INVOKABLE void logOut(const QString& id);

 Q_SIGNALS:
  void currentUserIDChanged();
  void switched();

 protected:
  QList<int> changedRoles(const AccountListRow& shown, const AccountListRow& next) const override;

 private:
  void attach(AccountServices& services);
  void refresh();

  AccountServices* services_ = nullptr;
  QString currentUserID_;
};

}  // namespace tarnwick
