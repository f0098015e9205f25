#pragma once

#include <algorithm>
#include <vector>

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

namespace tarnwick {

// A list model over rows keyed by a `QString key` member. `applyRows` replaces the rows shown with
// new ones and announces no more than what differs: the rows that are gone, the rows that moved up,
// the new rows, and for each row kept `dataChanged` with exactly the roles `changedRoles` names.
template <class Row>
class KeyedListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

 protected:
  // The roles in which `next` differs from `shown`, a row of the same key.
  virtual QList<int> changedRoles(const Row& shown, const Row& next) const = 0;

  // The row of a valid index of this model; null otherwise.
  const Row* rowAt(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return nullptr;
    return &rows_[std::size_t(index.row())];
  }

  // `next` must not hold a key twice.
  void applyRows(std::vector<Row> next) {
    QSet<QString> nextKeys;
    nextKeys.reserve(qsizetype(next.size()));
    for (const Row& row : next) nextKeys.insert(row.key);
    for (int index = int(rows_.size()) - 1; index >= 0; --index) {
      if (nextKeys.contains(rows_[std::size_t(index)].key)) continue;
      beginRemoveRows({}, index, index);
      rows_.erase(rows_.begin() + index);
      endRemoveRows();
    }
    // Each place in turn: the row already there, one moved up from further down, or a new one.
    for (int index = 0; index < int(next.size()); ++index) {
      Row& wanted = next[std::size_t(index)];
      const auto place = rows_.begin() + index;
      if (index < int(rows_.size()) && place->key == wanted.key) {
        updateRow(index, std::move(wanted));
        continue;
      }
      const auto later = std::find_if(place, rows_.end(), [&](const Row& row) { return row.key == wanted.key; });
      if (later != rows_.end()) {
        const int from = int(later - rows_.begin());
        beginMoveRows({}, from, from, {}, index);
        std::rotate(place, later, later + 1);
        endMoveRows();
        updateRow(index, std::move(wanted));
        continue;
      }
      beginInsertRows({}, index, index);
      rows_.insert(place, std::move(wanted));
      endInsertRows();
    }
  }

  // Changes one role of the rows for which `change` returns true (it edits the row it is given).
  template <class Change>
  void updateRole(int role, Change change) {
    for (int index = 0; index < int(rows_.size()); ++index) {
      if (!change(rows_[std::size_t(index)])) continue;
      const QModelIndex changed = this->index(index);
      Q_EMIT this->dataChanged(changed, changed, {role});
    }
  }

 private:
  void updateRow(int index, Row row) {
    Row& shown = rows_[std::size_t(index)];
    const QList<int> roles = changedRoles(shown, row);
    if (roles.isEmpty()) return;
    shown = std::move(row);
    const QModelIndex changed = this->index(index);
    Q_EMIT this->dataChanged(changed, changed, roles);
  }

  std::vector<Row> rows_;
};

}  // namespace tarnwick
