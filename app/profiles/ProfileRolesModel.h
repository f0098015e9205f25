#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/Role.h"

namespace tarnwick {

// The role tags of a profile: one row per role, keyed by the role's id, with its name and colour.
class ProfileRolesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Role lists belong to an avatar's popover")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Field { IdRole = Qt::UserRole + 1, NameRole, ColorRole };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(roles_.size()); }

  // Takes the new list: the same ids in the same order update the rows whose name or colour changed;
  // any other list replaces the rows.
  void setRoles(std::vector<ambrell::Role> roles);

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<ambrell::Role> roles_;
};

}  // namespace tarnwick
