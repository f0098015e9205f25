#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Ambrell/gateway/CachedState.h"
#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/events/EventDispatch.h"
#include "AmbrellCore/gateway/GatewayData.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/gateway/GatewayOutgoingOpcodes.h"
#include "AmbrellCore/gateway/RobustWebSocket.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/ReadStateEntry.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// The gateway session: the one object through which the application talks to the gateway. It owns
// the socket of the current connection, applies every dispatch event to the session cache and to the
// published presences, read state and server folders, and then hands the event on through `onEvent`.
// Per event the cache announces exactly one change (`cacheChanged`), after any of the other maps that
// changed announced theirs, so views redraw once; the event's handlers run after that.
//
// Lives on the main thread, like its socket.
class DiscordGateway : public QObject {
  Q_OBJECT
  Q_PROPERTY(ambrell::CachedState cache READ cache NOTIFY cacheChanged)
  Q_PROPERTY(ambrell::IDMap<ambrell::Presence> presences READ presences NOTIFY presencesChanged)
  Q_PROPERTY(std::vector<ambrell::GuildFolderItem> guildFolders READ guildFolders NOTIFY guildFoldersChanged)
  Q_PROPERTY(std::vector<ambrell::Channel> privateChannels READ privateChannels NOTIFY privateChannelsChanged)
  Q_PROPERTY(ambrell::IDMap<ambrell::ReadStateEntry> readState READ readState NOTIFY readStateChanged)
  Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
  Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)

 public:
  using Seconds = RobustWebSocket::Seconds;
  // Makes the socket of a new connection; it opens before it returns.
  using SocketFactory =
      std::function<std::unique_ptr<RobustWebSocket>(Secret token, Seconds timeout, qint64 maxMessageSize)>;

  // A connection that brings no hello within this time is given up and retried.
  static constexpr Seconds connectionTimeout{4.0};
  // The largest gateway message accepted (a large account's READY fits well).
  static constexpr qint64 maxMessageSize = 10485760;

  // Sockets on the system's network, timers and reachability, with the default back-off.
  static SocketFactory systemSocketFactory();

  // Connects at once when given a token; the application passes none and connects later.
  explicit DiscordGateway(std::optional<Secret> token = std::nullopt,
                          SocketFactory makeSocket = systemSocketFactory(), QObject* parent = nullptr);
  ~DiscordGateway() override;

  // Every dispatch event, after it has been applied here: the socket's own shared copy, handed on. Its
  // handlers run in the same turn of the main loop as the apply, right after the cache's announcement.
  EventDispatch<GatewayIncoming::Data> onEvent;
  // The current socket's server refused its token.
  EventDispatch<> onAuthFailure;

  // The socket of the current connection, for subscribing to its `onSessionInvalid`; none before the
  // first connect(). It stays valid until the next connect() replaces it (`socketReplaced`).
  RobustWebSocket* socket() const { return socket_.get(); }

  const CachedState& cache() const { return cache_; }
  // By user id.
  const IDMap<Presence>& presences() const { return presences_; }
  const std::vector<GuildFolderItem>& guildFolders() const { return guildFolders_; }
  // Always empty: the direct messages are in the cache.
  const std::vector<Channel>& privateChannels() const { return privateChannels_; }
  // By channel id.
  const IDMap<ReadStateEntry>& readState() const { return readState_; }
  // The session is open: READY or RESUMED arrived and the connection has not ended since.
  bool connected() const { return connected_; }
  bool reachable() const { return reachable_; }

  // Opens a new connection with the account's token, in place of the current one, which is closed.
  // Events and reports that the replaced socket had still queued are dropped. Announces
  // `socketReplaced` before it returns.
  void connect(Secret token);
  // Ends the session for the application: the cache, presences, read state and folders are emptied
  // and the socket closes with 1000 (it stays in `socket()` until the next connect()).
  void disconnect();

  // Sends a frame on the current connection; returns whether it went out. Without a socket nothing
  // is sent and a warning is logged; while the connection is not open nothing is sent.
  template <OutgoingGatewayData Payload>
  bool send(GatewayOutgoingOpcodes opcode, const Payload& data);

  // With a member id: presence updates of that member of the guild. Only one guild at a time has
  // member subscriptions, so moving to another guild drops those of the previous one, and each
  // request names every member subscribed in the guild (each once, in the order first asked).
  // Without one: typing notices of the guild, asked once per session.
  // Only requests that went out are remembered, and a new READY (a new session) forgets them all.
  void subscribeGuildEvents(const std::string& id, const std::optional<std::string>& memberID);
  // Makes sure presences of the member will arrive, unless one is known already.
  void requestPresence(const std::string& id, const std::string& memberID);
  // Sets (none removes) one user's entry of `presences` and announces it: the user's own entry changes
  // this way as soon as they choose a status, before the service confirms it.
  void setPresence(const std::string& userID, std::optional<Presence> presence);

 Q_SIGNALS:
  // connect() has made a new socket (the previous one, if any, is gone): subscribers of a socket's
  // own dispatchers subscribe to the new one here.
  void socketReplaced();
  void cacheChanged();
  void presencesChanged();
  void guildFoldersChanged();
  void privateChannelsChanged();
  void readStateChanged();
  void connectedChanged();
  void reachableChanged();
  // The current socket plans its next connection attempt (RobustWebSocket::onReconnectScheduled).
  void reconnectScheduled(int attempt, double delaySeconds);

 private:
  // Which published values an event or a disconnect changed.
  struct Changes {
    bool presences = false;
    bool readState = false;
    bool guildFolders = false;
  };

  using SharedEvent = EventDispatch<GatewayIncoming::Data>::SharedEvent;

  bool isCurrentSocket(std::uint64_t generation) const { return generation == socketGeneration_; }
  void setConnState(bool sessionOpen, bool reachable);
  void subscribeTyping(const std::string& guildID);
  void subscribeMember(const std::string& guildID, const std::string& memberID);

  // DiscordGatewayEvents.cpp
  void handleEvent(const SharedEvent& event);
  void applyReady(const ReadyEvt& ready, Changes& changes);
  void applyReadySupplemental(const ReadySuppEvt& supplemental, Changes& changes);
  void applyMessageACK(const MessageACKEvt& ack, Changes& changes);
  void applyPresenceUpdate(const PresenceUpdate& update, Changes& changes);
  void applySettingsUpdate(const GatewaySettingsProtoUpdate& update, Changes& changes);
  void handleProtoUpdate(const std::string& proto, Changes& changes);
  void announce(const Changes& changes);

  static const Logger log;

  const SocketFactory makeSocket_;
  std::unique_ptr<RobustWebSocket> socket_;
  // Counts the sockets made; a socket's handlers act only while it is the current one.
  std::uint64_t socketGeneration_ = 0;

  CachedState cache_;
  IDMap<Presence> presences_;
  std::vector<GuildFolderItem> guildFolders_;
  std::vector<Channel> privateChannels_;
  IDMap<ReadStateEntry> readState_;
  bool connected_ = false;
  bool reachable_ = false;

  std::optional<std::string> subscribedGuildID_;
  std::vector<std::string> subscribedMemberIDs_;
  std::vector<std::string> subscribedTypingGuildIDs_;
};

template <OutgoingGatewayData Payload>
bool DiscordGateway::send(GatewayOutgoingOpcodes opcode, const Payload& data) {
  if (!socket_) {
    log.warning("Not sending data to a non existant socket");
    return false;
  }
  return socket_->send(opcode, data);
}

}  // namespace ambrell
