/*
 * Presents a profile's roles to QML as a flat list. setRoles() compares role ids to choose between
 * a full reset and updates of single rows, so views can keep their delegates when only names or
 * colours change.
 */
#include "app/profiles/ProfileRolesModel.h"

#include <algorithm>

#include "app/profiles/ProfileAddresses.h"

namespace tarnwick {

int ProfileRolesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ProfileRolesModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ambrell::Role& row = roles_[std::size_t(index.row())];
  switch (role) {
    case IdRole: return QString::fromStdString(row.id);
    case NameRole: return QString::fromStdString(row.name);
    case ColorRole: return serviceColor(row.color);
    default: return {};
  }
}

QHash<int, QByteArray> ProfileRolesModel::roleNames() const {
  return {{IdRole, "roleID"}, {NameRole, "name"}, {ColorRole, "roleColor"}};
}

void ProfileRolesModel::setRoles(std::vector<ambrell::Role> roles) {
  // True only for the same ids in the same order and number; the loop below relies on that to
  // index both lists by one row.
  const bool sameRows = std::equal(roles.begin(), roles.end(), roles_.begin(), roles_.end(),
                                   [](const ambrell::Role& a, const ambrell::Role& b) { return a.id == b.id; });
  if (!sameRows) {
    const int before = count();
    beginResetModel();
    roles_ = std::move(roles);
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
    return;
  }
  for (std::size_t row = 0; row < roles.size(); ++row) {
    QList<int> changed;
    if (roles[row].name != roles_[row].name) changed.append(NameRole);
    if (roles[row].color != roles_[row].color) changed.append(ColorRole);
    // Moved only after the comparisons above have read it, and before the signal, since views read
    // the new values through data() when it arrives.
    roles_[row] = std::move(roles[row]);
    if (!changed.isEmpty()) Q_EMIT dataChanged(index(int(row)), index(int(row)), changed);
  }
}

}  // namespace tarnwick
