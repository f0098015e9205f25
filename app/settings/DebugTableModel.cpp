/*
 * Turns the state of the gateway and of the start-up phase into labelled rows for a view.
 * `setServices` connects three change signals to `refresh` and loads the rows in a model reset;
 * from then on each signal rebuilds the whole list through `current` and copies over only the rows
 * whose value differs. `data` and `valueOf` read the stored `rows_`, not the services, so a change
 * shows only once a signal has brought it in.
 */
#include "app/settings/DebugTableModel.h"

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/config/AmbrellConfig.h"
#include "app/core/UIState.h"
#include "app/settings/SettingsServices.h"

namespace tarnwick {

namespace {

QString yesNo(bool value) { return value ? QStringLiteral("YES") : QStringLiteral("NO"); }

}  // namespace

std::vector<DebugTableItem> debugTableItems(bool connected, bool reachable, const QString& loadingStage) {
  // The three addresses come from the default configuration on each call, so between two calls
  // only the first three values depend on the arguments.
  const ambrell::AmbrellConfig config = ambrell::AmbrellConfig::default_();
  return {
      {QUuid::createUuid(), QStringLiteral("Gateway session established"), yesNo(connected)},
      {QUuid::createUuid(), QStringLiteral("Network reachable"), yesNo(reachable)},
      {QUuid::createUuid(), QStringLiteral("Loading stage"), loadingStage},
      {QUuid::createUuid(), QStringLiteral("Base URL"), config.baseURL.toString()},
      {QUuid::createUuid(), QStringLiteral("REST API base URL"), config.restBase().toString()},
      {QUuid::createUuid(), QStringLiteral("Gateway URL"), QString::fromStdString(config.gateway())},
  };
}

int DebugTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant DebugTableModel::data(const QModelIndex& index, int role) const {
  // Refuses an invalid index, one of another model, one past the last row and one with a parent,
  // so the subscript below stays in range.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const DebugTableItem& row = rows_[std::size_t(index.row())];
  switch (role) {
    case IdRole: return row.id.toString(QUuid::WithoutBraces);
    case ItemRole: return row.item;
    case ValRole: return row.val;
    default: return {};
  }
}

QHash<int, QByteArray> DebugTableModel::roleNames() const { return {{IdRole, "rowId"}, {ItemRole, "item"}, {ValRole, "val"}}; }

void DebugTableModel::setServices(SettingsServices* services) {
  if (services == services_) return;
  // The old gateway and state may live on after the swap; without this their signals would go on
  // refreshing a table that now shows other services.
  for (const auto& connection : connections_) disconnect(connection);
  connections_.clear();
  services_ = services;
  if (services_) {
    auto& gateway = services_->gateway();
    connections_.push_back(connect(&gateway, &ambrell::DiscordGateway::connectedChanged, this, &DebugTableModel::refresh));
    connections_.push_back(connect(&gateway, &ambrell::DiscordGateway::reachableChanged, this, &DebugTableModel::refresh));
    connections_.push_back(connect(&services_->state(), &UIState::loadingStateChanged, this, &DebugTableModel::refresh));
  }
  // The number of rows can change here, from none to six or back, which `dataChanged` cannot
  // express; hence the reset.
  beginResetModel();
  rows_ = current();
  endResetModel();
  Q_EMIT servicesChanged();
}

QString DebugTableModel::valueOf(const QString& item) const {
  for (const auto& row : rows_)
    if (row.item == item) return row.val;
  return {};
}

std::vector<DebugTableItem> DebugTableModel::current() const {
  if (!services_) return {};
  return debugTableItems(services_->gateway().connected(), services_->gateway().reachable(),
                         UIState::name(services_->state().loadingState()));
}

// Compares by position, which works because the labels stand in a fixed order. The loop ends with
// the shorter list, so an empty `next` leaves the rows as they are and no row is added or removed
// here.
void DebugTableModel::refresh() {
  std::vector<DebugTableItem> next = current();
  for (std::size_t i = 0; i < rows_.size() && i < next.size(); ++i) {
    if (rows_[i].val == next[i].val) continue;
    // Every row of `next` carries a fresh id, but only a changed row takes its own over. When the
    // session opens, row 0 goes from NO to YES with a new id while the other five keep theirs. The
    // label is the same, so `ItemRole` is not announced.
    rows_[i] = next[i];
    const QModelIndex changed = index(int(i));
    Q_EMIT dataChanged(changed, changed, {IdRole, ValRole});
  }
}

}  // namespace tarnwick
