#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "app/core/KeyedListModel.h"
#include "app/shell/ServerListItem.h"

namespace tarnwick {

class MainWindowServices;
class Preferences;
class ServerFolderModel;
class SessionReader;

// One entry of the rail as its view shows it.
struct ServerRailRow {
  // The entry's id; a later entry with the same id gets "#2", "#3"… after it, so each entry is drawn once.
  QString key;
  bool isFolder = false;
  // A guild's id (the folder's id for a folder: its first guild's).
  QString guildID;
  QString name;
  // A guild's icon address, "" without an icon.
  QString iconURL;
  // A folder's own model, kept for as long as an entry of its key is a folder.
  ServerFolderModel* folder = nullptr;
};

// The server rail's entries between the Home button and the add-server button (serverListItems), kept
// up to date with the session's guilds and the user's server list.
class ServerRailModel : public KeyedListModel<ServerRailRow>, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT

 public:
  enum Role { IsFolderRole = Qt::UserRole + 1, GuildIDRole, NameRole, IconURLRole, FolderRole };

  // Made by QML: the services come from its engine once it is complete.
  explicit ServerRailModel(QObject* parent = nullptr);
  ServerRailModel(const SessionReader& session, Preferences& preferences, QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void classBegin() override {}
  void componentComplete() override;

 private:
  // What the entries are made of: each guild's id, name, icon and join date, and the server list.
  using Inputs = std::tuple<std::vector<std::tuple<std::string, std::string, std::optional<std::string>, ambrell::Date>>,
                            std::vector<ambrell::GuildFolderItem>>;

  void attach(const SessionReader& session, Preferences& preferences);
  void refresh();
  QList<int> changedRoles(const ServerRailRow& shown, const ServerRailRow& next) const override;

  const SessionReader* session_ = nullptr;
  Preferences* preferences_ = nullptr;
  std::optional<Inputs> shownInputs_;
  std::map<QString, ServerFolderModel*> folders_;
};

}  // namespace tarnwick
