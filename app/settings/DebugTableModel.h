#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class SettingsServices;

// One row of the diagnostics table; a row made anew gets a new id.
struct DebugTableItem {
  QUuid id = QUuid::createUuid();
  QString item;
  QString val;
};

// The six rows, from what they show: the session open, the network reachable, the start-up phase's
// name, and the base, REST and gateway addresses of the library's configuration. Nothing secret is
// shown: no token, header or client identity.
std::vector<DebugTableItem> debugTableItems(bool connected, bool reachable, const QString& loadingStage);

// The diagnostics table, live: it follows the session's connected and reachable flags and the
// start-up phase, and remakes a row (with a new id) when its value changes.
class DebugTableModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/settings/SettingsServices.h")
  Q_PROPERTY(tarnwick::SettingsServices* services READ services WRITE setServices NOTIFY servicesChanged)

 public:
  enum Role { IdRole = Qt::UserRole + 1, ItemRole, ValRole };

  explicit DebugTableModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  SettingsServices* services() const { return services_; }
  void setServices(SettingsServices* services);

  // The value of the row labelled `item` (for tests and the view's checks).
  Q_INVOKABLE QString valueOf(const QString& item) const;

 Q_SIGNALS:
  void servicesChanged();

 private:
  std::vector<DebugTableItem> current() const;
  void refresh();

  QPointer<SettingsServices> services_;
  std::vector<QMetaObject::Connection> connections_;
  std::vector<DebugTableItem> rows_;
};

}  // namespace tarnwick
