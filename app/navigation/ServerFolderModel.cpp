/*
 * Feeds one rail folder to its view as a list of guild rows plus folder-wide properties. Each new
 * folder is turned into a full set of rows and handed to the keyed base list, and changedRoles
 * tells which roles differ between two versions of a row. The open state is not kept here: it is
 * read from and written to the preferences under a key made from the current folder id, so
 * setFolder must run before either call.
 */
#include "app/navigation/ServerFolderModel.h"

#include <QSet>

#include "app/core/Preferences.h"
#include "app/navigation/ServerTile.h"

namespace tarnwick {

ServerFolderModel::ServerFolderModel(Preferences& preferences, QObject* parent)
    : KeyedListModel(parent), preferences_(preferences) {}

void ServerFolderModel::setFolder(const GuildFolder& folder) {
  std::vector<ServerFolderRow> rows;
  QSet<QString> listed;
  for (const auto& guild : folder.guilds) {
    ServerFolderRow row{QString::fromStdString(guild.id), QString::fromStdString(guild.properties.name), {}};
    // A guild listed twice in a folder shows once.
    if (listed.contains(row.key)) continue;
    listed.insert(row.key);
    if (const auto icon = serverIconURL(guild.id, guild.properties.icon)) row.iconURL = icon->toString(QUrl::FullyEncoded);
    rows.push_back(std::move(row));
  }
  // The rows go in before folderChanged is emitted, because guildCount reads the row count and is
  // announced by that signal.
  applyRows(std::move(rows));
  folderID_ = QString::fromStdString(folder.id());
  name_ = folder.name;
  color_ = folder.color ? QVariant(*folder.color) : QVariant();
  Q_EMIT folderChanged();
}

bool ServerFolderModel::storedOpen() const {
  return preferences_.value(folderOpenKey(folderID_.toStdString())).toBool();
}

void ServerFolderModel::storeOpen(bool open) {
  const QString key = folderOpenKey(folderID_.toStdString());
  if (open) preferences_.setValue(key, true);
  else preferences_.remove(key);
}

// The key is not compared, since it identifies the row: another key means another guild.
QList<int> ServerFolderModel::changedRoles(const ServerFolderRow& shown, const ServerFolderRow& next) const {
  QList<int> roles;
  if (shown.name != next.name) roles.append(NameRole);
  if (shown.iconURL != next.iconURL) roles.append(IconURLRole);
  return roles;
}

QVariant ServerFolderModel::data(const QModelIndex& index, int role) const {
  const ServerFolderRow* row = rowAt(index);
  if (!row) return {};
  switch (role) {
    case GuildIDRole: return row->key;
    case Qt::DisplayRole:
    case NameRole: return row->name;
    case IconURLRole: return row->iconURL;
    default: return {};
  }
}

QHash<int, QByteArray> ServerFolderModel::roleNames() const {
  return {{GuildIDRole, "guildID"}, {NameRole, "name"}, {IconURLRole, "iconURL"}};
}

}  // namespace tarnwick
