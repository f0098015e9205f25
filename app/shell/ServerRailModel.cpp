/*
 * Turns the session's guilds and server list into keyed rows for the rail's view. Both ways of
 * making the model lead to attach, which connects the session's signals to refresh and runs it
 * once. Each refresh compares its inputs with the last ones shown, and only on a difference builds
 * new rows, hands them to applyRows and drops the folder models that no row uses any more.
 */
#include "app/shell/ServerRailModel.h"

#include <QHash>
#include <QSet>

#include "Ambrell/gateway/CachedState.h"
#include "app/navigation/ServerFolderModel.h"
#include "app/navigation/ServerTile.h"
#include "app/core/GatewayEventRelay.h"
#include "app/shell/MainWindowServices.h"
#include "app/core/SessionReader.h"

namespace tarnwick {

ServerRailModel::ServerRailModel(QObject* parent) : KeyedListModel(parent) {}

ServerRailModel::ServerRailModel(const SessionReader& session, Preferences& preferences, QObject* parent)
    : KeyedListModel(parent) {
  attach(session, preferences);
}

void ServerRailModel::componentComplete() {
  // A model made with its services is attached already; attaching again would connect refresh to
  // each signal twice.
  if (session_) return;
  MainWindowServices& services = MainWindowServices::of(this);
  attach(services.relay().session(), services.preferences());
}

void ServerRailModel::attach(const SessionReader& session, Preferences& preferences) {
  session_ = &session;
  preferences_ = &preferences;
  connect(&session, &SessionReader::cacheChanged, this, &ServerRailModel::refresh);
  connect(&session, &SessionReader::guildFoldersChanged, this, &ServerRailModel::refresh);
  refresh();
}

void ServerRailModel::refresh() {
  const auto& guilds = session_->cache().guilds;
  // Most events (messages, typing, presences) leave the rail as it is: it is rebuilt only when what it
  // is made of changed, without copying every guild each time.
  Inputs inputs;
  // References into the tuple, so filling them fills `inputs`.
  auto& [guildInputs, folders] = inputs;
  guildInputs.reserve(guilds.size());
  for (const auto& [id, guild] : guilds)
    guildInputs.emplace_back(id, guild.properties.name, guild.properties.icon, guild.joined_at);
  folders = session_->guildFolders();
  // Before the first refresh the optional is empty and equals no inputs, so the first one goes
  // through even without guilds.
  if (shownInputs_ == inputs) return;
  shownInputs_ = std::move(inputs);

  std::vector<ServerRailRow> rows;
  QHash<QString, int> seen;
  std::map<QString, ServerFolderModel*> kept;
  for (const ServerListItem& item : serverListItems(guilds, session_->guildFolders())) {
    ServerRailRow row;
    row.guildID = QString::fromStdString(item.id());
    // A missing id starts at 0, so three entries with id "7" get the keys "7", "7#2" and "7#3".
    const int occurrence = ++seen[row.guildID];
    row.key = occurrence == 1 ? row.guildID : row.guildID + u'#' + QString::number(occurrence);
    if (const auto* guild = item.guild()) {
      row.name = QString::fromStdString(guild->properties.name);
      if (const auto icon = serverIconURL(guild->id, guild->properties.icon)) row.iconURL = icon->toString(QUrl::FullyEncoded);
    } else {
      row.isFolder = true;
      row.name = item.folder()->name;
      const auto existing = folders_.find(row.key);
      // A folder whose key stays keeps its model object, so the pointer in its row does not change
      // and setFolder updates the contents in place. A new model is owned by this one.
      row.folder = existing != folders_.end() ? existing->second : new ServerFolderModel(*preferences_, this);
      row.folder->setFolder(*item.folder());
      kept[row.key] = row.folder;
    }
    rows.push_back(std::move(row));
  }
  applyRows(std::move(rows));
  // Until applyRows has the new rows, the old ones still point to these models, so they are
  // released only afterwards, and deleteLater puts the deletion off to the event loop.
  for (const auto& [key, folder] : folders_)
    if (!kept.contains(key)) folder->deleteLater();
  folders_ = std::move(kept);
}

// Folders are compared by address: a change inside a folder that keeps its model is not reported
// here, since setFolder has already passed it to that model.
QList<int> ServerRailModel::changedRoles(const ServerRailRow& shown, const ServerRailRow& next) const {
  QList<int> roles;
  if (shown.isFolder != next.isFolder) roles.append(IsFolderRole);
  if (shown.guildID != next.guildID) roles.append(GuildIDRole);
  if (shown.name != next.name) roles.append(NameRole);
  if (shown.iconURL != next.iconURL) roles.append(IconURLRole);
  if (shown.folder != next.folder) roles.append(FolderRole);
  return roles;
}

QVariant ServerRailModel::data(const QModelIndex& index, int role) const {
  const ServerRailRow* row = rowAt(index);
  if (!row) return {};
  switch (role) {
    case IsFolderRole: return row->isFolder;
    case GuildIDRole: return row->guildID;
    case Qt::DisplayRole:
    case NameRole: return row->name;
    case IconURLRole: return row->iconURL;
    case FolderRole: return QVariant::fromValue(row->folder);
    default: return {};
  }
}

QHash<int, QByteArray> ServerRailModel::roleNames() const {
  return {{IsFolderRole, "isFolder"}, {GuildIDRole, "guildID"}, {NameRole, "name"}, {IconURLRole, "iconURL"},
          {FolderRole, "folder"}};
}

}  // namespace tarnwick
