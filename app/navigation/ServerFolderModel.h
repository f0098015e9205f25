#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/core/KeyedListModel.h"
#include "app/navigation/GuildFolder.h"

namespace tarnwick {

class Preferences;

// One guild of a rail folder as its server button shows it.
struct ServerFolderRow {
  // The guild's id.
  QString key;
  QString name;
  // The guild's icon address, "" without an icon.
  QString iconURL;
};

// A folder of the server rail for its view: its id, name and colour, its guilds keyed by id, and its
// open state as the user left it ("folders." + id + ".open" holds true while it is open).
class ServerFolderModel : public KeyedListModel<ServerFolderRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The server rail makes its folders")
  Q_PROPERTY(QString folderID READ folderID NOTIFY folderChanged)
  Q_PROPERTY(QString name READ name NOTIFY folderChanged)
  // The folder's colour, or undefined for the accent colour.
  Q_PROPERTY(QVariant color READ color NOTIFY folderChanged)
  Q_PROPERTY(int guildCount READ guildCount NOTIFY folderChanged)

 public:
  enum Role { GuildIDRole = Qt::UserRole + 1, NameRole, IconURLRole };

  explicit ServerFolderModel(Preferences& preferences, QObject* parent = nullptr);

  void setFolder(const GuildFolder& folder);

  QString folderID() const { return folderID_; }
  QString name() const { return name_; }
  QVariant color() const { return color_; }
  int guildCount() const { return rowCount(); }

  Q_INVOKABLE bool storedOpen() const;
  // Stores true while open; removes the key when closed.
  Q_INVOKABLE void storeOpen(bool open);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void folderChanged();

 private:
  QList<int> changedRoles(const ServerFolderRow& shown, const ServerFolderRow& next) const override;

  Preferences& preferences_;
  QString folderID_;
  QString name_;
  QVariant color_;
};

}  // namespace tarnwick
