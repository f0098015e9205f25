/*
 * Flattens the page tree into a fixed list of rows and answers for each whether it is shown and
 * selected. Searching removes no row: `refilter` changes an input, then announces the rows whose
 * visibility turned, and the view is left to hide them by `ShownRole`. The selection is kept as a
 * page name and turned into a row number by `rowOf` when needed, so it does not depend on the
 * filter.
 */
#include "app/settings/ModernSettingsModel.h"

namespace tarnwick {

// Rows hold pointers into the tree, which works because it is a constant static that is never
// rebuilt. Six sections and twenty pages give 26 rows: row 0 is the first section, row 1 its
// account page, row 2 the next section.
ModernSettingsModel::ModernSettingsModel(QObject* parent) : QAbstractListModel(parent) {
  for (const Page& section : modernSettingsPages()) {
    rows_.push_back({&section, true});
    for (const Page& page : section.children) rows_.push_back({&page, false});
  }
}

int ModernSettingsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ModernSettingsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Row& row = rows_[std::size_t(index.row())];
  const Page& node = *row.node;
  switch (role) {
    case KindRole: return row.isSection ? QStringLiteral("section") : QStringLiteral("page");
    case NameRole: return rawValue(node.name);
    case ShowsHeaderRole: return row.isSection && node.showName;
    case ShownRole: return shown(row);
    case IconNameRole: return node.icon ? node.icon->name : QString();
    case IconIsAssetRole: return node.icon && node.icon->resource == PageIcon::Resource::asset;
    case IconColorRole: return node.icon ? node.icon->baseColor : QColor();
    case SelectedRole: return !row.isSection && node.name == selected_;
    default: return {};
  }
}

QHash<int, QByteArray> ModernSettingsModel::roleNames() const {
  return {{KindRole, "kind"},         {NameRole, "name"},           {ShowsHeaderRole, "showsHeader"},
          {ShownRole, "shown"},       {IconNameRole, "iconName"},   {IconIsAssetRole, "iconIsAsset"},
          {IconColorRole, "iconColor"}, {SelectedRole, "selected"}};
}

void ModernSettingsModel::setFilter(const QString& filter) {
  if (filter == filter_) return;
  // The new value is assigned inside the callback so that `refilter` can still work out the old
  // visibility first.
  refilter([&] { filter_ = filter; });
}

void ModernSettingsModel::setLocalizer(Localizer* localizer) {
  if (localizer == localizer_) return;
  refilter([&] { localizer_ = localizer; });
}

template <class Change>
void ModernSettingsModel::refilter(Change change) {
  // Visibility is computed, not stored, so it has to be recorded before `change` runs; afterwards
  // the old filter or localizer is gone.
  std::vector<bool> before;
  for (const Row& row : rows_) before.push_back(shown(row));
  change();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (shown(rows_[i]) == before[i]) continue;
    const QModelIndex changed = index(int(i));
    Q_EMIT dataChanged(changed, changed, {ShownRole});
  }
  // Sent even if no row turned, since it also notifies the `filter` and `localizer` properties
  // themselves.
  Q_EMIT filterChanged();
}

bool ModernSettingsModel::pageShown(const Page& page) const {
  const QString key = rawValue(page.name);
  // Without a localizer the key itself is searched, so "settings" would then match the pages whose
  // raw value is a dotted key.
  return pageMatchesFilter(localizer_ ? localizer_->text(key) : key, filter_);
}

bool ModernSettingsModel::shown(const Row& row) const {
  if (!row.isSection) return pageShown(*row.node);
  // An empty filter matches every page, so the children need not be asked.
  if (filter_.isEmpty()) return true;
  for (const Page& page : row.node->children)
    if (pageShown(page)) return true;
  return false;
}

int ModernSettingsModel::shownPageCount() const {
  int count = 0;
  for (const Row& row : rows_)
    if (!row.isSection && shown(row)) ++count;
  return count;
}

void ModernSettingsModel::select(const QString& page) {
  const auto name = pageName(page);
  if (!name || *name == selected_) return;
  const int row = rowOf(*name);
  // Some names are known but have no page row: the sections, and "Connections" or "Log Out".
  // Refusing them keeps `selected_` on a page that has a row, so `previous` below is never -1.
  if (row < 0) return;
  const int previous = rowOf(selected_);
  // Set before the signals, because views read `SelectedRole` back when told. Going from "My
  // Account" to "User Profile" announces row 1, which loses the mark, then row 3, which gains it.
  selected_ = *name;
  Q_EMIT dataChanged(index(previous), index(previous), {SelectedRole});
  Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
  Q_EMIT selectedPageChanged();
}

int ModernSettingsModel::rowOf(PageName page) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].isSection && rows_[i].node->name == page) return int(i);
  return -1;
}

}  // namespace tarnwick
