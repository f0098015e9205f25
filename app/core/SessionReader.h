#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Ambrell/gateway/IDMap.h"

namespace ambrell {
class DiscordGateway;
struct CachedState;
struct GuildFolderItem;
struct Presence;
struct ReadStateEntry;
struct User;
}  // namespace ambrell

namespace tarnwick {

// What the view models read of the gateway session, and the signals that say it changed: the
// session's own values, never copies, so a read is always current. Nothing here changes the
// session; a view model that acts on it goes through its services. Main thread only, like the
// session, which must outlive it.
class SessionReader : public QObject {
  Q_OBJECT

 public:
  explicit SessionReader(const ambrell::DiscordGateway& gateway, QObject* parent = nullptr);

  // The signed-in user's id; none before READY and after a disconnect.
  std::optional<std::string> currentUserID() const;
  // The newest message the user has read in the channel; none while the read state does not say.
  std::optional<std::string> lastReadID(const std::string& channelID) const;
  // The users the session knows, by id.
  const ambrell::IDMap<ambrell::User>& users() const;
  // Everything the session caches: guilds, the account's members, direct messages, the user.
  const ambrell::CachedState& cache() const;
  // By user id.
  const ambrell::IDMap<ambrell::Presence>& presences() const;
  // By channel id.
  const ambrell::IDMap<ambrell::ReadStateEntry>& readState() const;
  const std::vector<ambrell::GuildFolderItem>& guildFolders() const;
  bool connected() const;
  bool reachable() const;

 Q_SIGNALS:
  // Once per event that changed the cache (the users and the current user among it).
  void cacheChanged();
  void presencesChanged();
  void readStateChanged();
  void guildFoldersChanged();
  void connectedChanged();
  void reachableChanged();

 private:
  const ambrell::DiscordGateway& gateway_;
};

}  // namespace tarnwick
