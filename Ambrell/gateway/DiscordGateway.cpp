#include "Ambrell/gateway/DiscordGateway.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "AmbrellCore/gateway/SubscribeGuildEvts.h"

namespace ambrell {

namespace {

constexpr int kNormalClosure = 1000;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const Logger DiscordGateway::log("DiscordGateway");

DiscordGateway::SocketFactory DiscordGateway::systemSocketFactory() {
  return [](Secret token, Seconds timeout, qint64 maxMessageSize) {
    return std::make_unique<RobustWebSocket>(std::move(token), timeout, maxMessageSize);
  };
}

DiscordGateway::DiscordGateway(std::optional<Secret> token, SocketFactory makeSocket, QObject* parent)
    : QObject(parent), makeSocket_(std::move(makeSocket)) {
  if (token) connect(std::move(*token));
}

// The socket closes with 1000 as it goes; what it still reports finds no session object.
DiscordGateway::~DiscordGateway() = default;

void DiscordGateway::connect(Secret token) {
  // The previous connection ends before the next one opens, and nothing it had queued applies.
  socket_.reset();
  const std::uint64_t generation = ++socketGeneration_;
  socket_ = makeSocket_(std::move(token), connectionTimeout, maxMessageSize);

  const QPointer<DiscordGateway> self(this);
  socket_->onEvent.addSharedHandler([self, generation](const SharedEvent& event) {
    if (self && self->isCurrentSocket(generation)) self->handleEvent(event);
  });
  // Handed on in place: were it posted once more, an account switch could come between, and the
  // application would take the refusal for the account that took over.
  socket_->onAuthFailure.addSharedHandler([self, generation](const auto& failure) {
    if (self && self->isCurrentSocket(generation)) self->onAuthFailure.deliver(failure);
  });
  socket_->onConnStateChange.addHandler([self, generation](bool sessionOpen, bool reachable) {
    if (self && self->isCurrentSocket(generation)) self->setConnState(sessionOpen, reachable);
  });
  socket_->onReconnectScheduled.addHandler([self, generation](int attempt, Seconds delay) {
    if (self && self->isCurrentSocket(generation)) Q_EMIT self->reconnectScheduled(attempt, delay.count());
  });
  // The socket opened as it was made, so its first report went out before these handlers were there.
  setConnState(socket_->sessionOpen(), socket_->reachable());
  Q_EMIT socketReplaced();
}

void DiscordGateway::disconnect() {
  log.debug("Disconnecting on request");
  const Changes changes{.presences = !presences_.empty(),
                        .readState = !readState_.empty(),
                        .guildFolders = !guildFolders_.empty()};
  cache_ = CachedState();
  presences_.clear();
  readState_.clear();
  guildFolders_.clear();
  announce(changes);
  if (socket_) socket_->close(kNormalClosure);
}

void DiscordGateway::setPresence(const std::string& userID, std::optional<Presence> presence) {
  if (presence) presences_.insert_or_assign(userID, std::move(*presence));
  else presences_.erase(userID);
  Q_EMIT presencesChanged();
}

void DiscordGateway::setConnState(bool sessionOpen, bool reachable) {
  if (connected_ != sessionOpen) {
    connected_ = sessionOpen;
    Q_EMIT connectedChanged();
  }
  if (reachable_ != reachable) {
    reachable_ = reachable;
    Q_EMIT reachableChanged();
  }
}

void DiscordGateway::subscribeGuildEvents(const std::string& id, const std::optional<std::string>& memberID) {
  if (memberID) subscribeMember(id, *memberID);
  else subscribeTyping(id);
}

void DiscordGateway::requestPresence(const std::string& id, const std::string& memberID) {
  if (presences_.contains(memberID)) return;
  subscribeGuildEvents(id, memberID);
}

void DiscordGateway::subscribeTyping(const std::string& guildID) {
  if (contains(subscribedTypingGuildIDs_, guildID)) return;
  if (send(GatewayOutgoingOpcodes::subscribeGuildEvents, SubscribeGuildEvts{.guild_id = guildID, .typing = true})) {
    subscribedTypingGuildIDs_.push_back(guildID);
  }
}

void DiscordGateway::subscribeMember(const std::string& guildID, const std::string& memberID) {
  const bool sameGuild = subscribedGuildID_ == guildID;
  std::vector<std::string> members = sameGuild ? subscribedMemberIDs_ : std::vector<std::string>();
  // The member's updates are on their way already.
  if (contains(members, memberID)) return;
  members.push_back(memberID);
  if (!send(GatewayOutgoingOpcodes::subscribeGuildEvents, SubscribeGuildEvts{.guild_id = guildID, .members = members})) {
    return;
  }
  if (subscribedGuildID_ && !sameGuild) {
    send(GatewayOutgoingOpcodes::subscribeGuildEvents,
         SubscribeGuildEvts{.guild_id = *subscribedGuildID_, .members = std::vector<std::string>()});
  }
  subscribedGuildID_ = guildID;
  subscribedMemberIDs_ = std::move(members);
}

}  // namespace ambrell
