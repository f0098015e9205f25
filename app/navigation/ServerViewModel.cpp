/*
 * Keeps the guild pane and the shared ServerContext in step with the session. A new id or a cache
 * change runs refreshGuild, and showGuild compares the guild it finds with the one held. A
 * different guild, once the pane has appeared, goes through bootstrapGuild, which fills the
 * context and has loadChannels choose a channel. The context's channelChanged leads to
 * channelSelected, which remembers the choice for the next visit. Titles and banner are worked out
 * on each read, so the views rely on the change signals to read them again.
 */
#include "app/navigation/ServerViewModel.h"

#include <algorithm>
#include <cstdio>

#include "Ambrell/gateway/CachedState.h"
#include "AmbrellCore/coding/DecodableThrowable.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/Localizer.h"
#include "app/core/Preferences.h"
#include "app/core/ServerContext.h"
#include "app/core/SessionReader.h"
#include "app/core/UIState.h"
#include "app/message/ChannelLabel.h"
#include "app/navigation/AllPermissions.h"
#include "app/navigation/ChannelOrder.h"
#include "app/navigation/DMGuild.h"
#include "app/navigation/GuildPaneRules.h"
#include "app/navigation/NavigationServices.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::PreloadedGuild;

namespace {

// By its id: any server may be named "DMs".
bool isDirectMessageList(const PreloadedGuild& guild) { return guild.properties.id == PreloadedGuild::directMessagesID; }

// Shared by channelSelected, which writes the entry, and loadChannels, which reads it; guild "42"
// gives "lastCh.42".
QString lastChannelKey(const std::string& guildID) { return QStringLiteral("lastCh.") + QString::fromStdString(guildID); }

// The pane's plain diagnostic lines go to standard output, as they always have.
void writeLine(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushed line by line, so that the output appears at once even when it goes to a pipe or file,
  // where it would otherwise be buffered.
  std::fflush(stdout);
}

}  // namespace

ServerViewModel::ServerViewModel(QObject* parent) : QObject(parent) {}

ServerViewModel::ServerViewModel(NavigationServices& services, QObject* parent) : QObject(parent) { attach(services); }

ServerViewModel::~ServerViewModel() { disappear(); }

void ServerViewModel::componentComplete() {
  // The constructor that takes services has attached already, and a second attach would double
  // every connection. An id that QML set earlier was only stored by setGuildID; attach looks it
  // up.
  if (!services_) attach(NavigationServices::of(this));
}

void ServerViewModel::attach(NavigationServices& services) {
  services_ = &services;
  // Made before refreshGuild runs below, which fills it. This object is its parent and deletes it.
  channelList_ = new ChannelListModel(context(), services.session(), services.preferences(), services.localizer(), this);
  ServerContext& ctx = context();
  connect(&ctx, &ServerContext::channelChanged, this, &ServerViewModel::channelSelected);
  connect(&ctx, &ServerContext::channelChanged, this, &ServerViewModel::chromeChanged);
  connect(&ctx, &ServerContext::guildChanged, this, &ServerViewModel::chromeChanged);
  connect(&services.state(), &UIState::loadingStateChanged, this, &ServerViewModel::phaseChanged);
  const SessionReader& session = services.session();
  connect(&session, &SessionReader::cacheChanged, this, &ServerViewModel::refreshGuild);
  connect(&session, &SessionReader::cacheChanged, this, &ServerViewModel::chromeChanged);
  connect(&session, &SessionReader::connectedChanged, this, &ServerViewModel::connectionChanged);
  connect(&session, &SessionReader::reachableChanged, this, &ServerViewModel::connectionChanged);
  // What the context and state hold now counts as already seen, so a later signal that brings the
  // same channel or phase is not taken for a change.
  lastChannelID_ = ctx.channel() ? std::optional(ctx.channel()->id) : std::nullopt;
  lastPhase_ = int(services.state().loadingState());
  refreshGuild();
  Q_EMIT servicesChanged();
  Q_EMIT chromeChanged();
  Q_EMIT connectionChanged();
}

// Dereferences `services_`, so it may be called only once attach has set it.
ServerContext& ServerViewModel::context() const { return *services_->state().serverCtx(); }

void ServerViewModel::setGuildID(const QString& id) {
  if (id == guildID_) return;
  guildID_ = id;
  Q_EMIT guildIDChanged();
  if (services_) refreshGuild();
}

std::optional<PreloadedGuild> ServerViewModel::guildForID() const {
  if (guildID_.isEmpty()) return std::nullopt;
  const auto& cache = services_->session().cache();
  if (guildID_ == QLatin1String(PreloadedGuild::directMessagesID.data())) return makeDMGuild(cache);
  const auto found = cache.guilds.find(guildID_.toStdString());
  // An id the cache does not hold yet shows no guild for now; the next cacheChanged looks it up
  // again.
  if (found == cache.guilds.end()) return std::nullopt;
  return found->second;
}

void ServerViewModel::refreshGuild() { showGuild(guildForID()); }

void ServerViewModel::showGuild(std::optional<PreloadedGuild> guild) {
  // Equal guilds (same ids and name) are the same guild with news: no second bootstrap.
  const bool another = guild && !(guild_ && *guild_ == *guild);
  // Covers the guild going away, where `another` is false: the views are told but nothing is
  // bootstrapped. Both flags compare with the old `guild_`, so they must be worked out before the
  // move below.
  const bool presenceChanged = guild.has_value() != guild_.has_value();
  guild_ = std::move(guild);
  writeLine("rerender server");
  feedChannelList();
  if (another || presenceChanged) Q_EMIT guildChanged();
  // Before the pane has appeared the guild is only held, and appear() bootstraps it.
  if (another && appeared_) bootstrapGuild(*guild_);
}

void ServerViewModel::feedChannelList() {
  if (!channelList_) return;
  // Emptied rather than left alone, so that the previous guild's channels do not stay listed.
  if (!guild_) channelList_->setChannels({});
  else if (isDirectMessageList(*guild_)) channelList_->setChannels(services_->session().cache().dms);
  else channelList_->setChannels(guild_->channels);
}

void ServerViewModel::appear() {
  // A repeated call must not connect again, or each typing notice would be added twice. Without
  // services `appeared_` stays false, so a later call can still take effect.
  if (!services_ || appeared_) return;
  appeared_ = true;
  if (guild_) bootstrapGuild(*guild_);
  TypingIndicators& typing = services_->typing();
  // The handler captures the indicators and not the pane; `this` as the context object ends the
  // connection with the pane at the latest.
  typingConnection_ = connect(&services_->relay(), &GatewayEventRelay::typingStarted, this,
                              [&typing](const ambrell::TypingStart& notice) { typing.add(notice); });
}

void ServerViewModel::disappear() {
  // Before the first appear() the handle is default-constructed and disconnecting it does nothing,
  // so the destructor can call this in any state.
  disconnect(typingConnection_);
  appeared_ = false;
}

void ServerViewModel::phaseChanged() {
  const UIState::LoadingState phase = services_->state().loadingState();
  const bool changed = lastPhase_ != int(phase);
  // Recorded even while the pane is off screen. A `gatewayConn` reached then is not replayed, but
  // appear() loads the channels through its bootstrap.
  lastPhase_ = int(phase);
  if (changed && appeared_ && phase == UIState::LoadingState::gatewayConn) loadChannels();
}

void ServerViewModel::channelSelected() {
  const auto& channel = context().channel();
  std::optional<std::string> id = channel ? std::optional(channel->id) : std::nullopt;
  const bool changed = id != lastChannelID_;
  // Updated before the guard below, so that changes which are not stored still count: channel A,
  // then none, then A again stores A a second time.
  lastChannelID_ = id;
  // Remembered while the list is shown, that is while the pane has a guild; no channel is not stored.
  if (!changed || !id || !appeared_ || !guild_ || !context().guild()) return;
  // Filed under the context's guild, because showGuild replaces `guild_` before bootstrapGuild
  // moves the context, and the channel belongs to the latter.
  services_->preferences().setValue(lastChannelKey(context().guild()->id), QString::fromStdString(*id));
}

void ServerViewModel::loadChannels() {
  UIState& state = services_->state();
  ServerContext& ctx = context();
  // A call in the `initial` phase is not lost for a pane on screen: phaseChanged calls again when
  // `gatewayConn` is reached.
  if (state.loadingState() == UIState::LoadingState::initial || !ctx.guild()) return;
  const PreloadedGuild& guild = *ctx.guild();
  const std::vector<Channel> sorted = discordSorted(guild.channels);
  writeLine("loading channels, id: " + guild.id);

  const QVariant remembered = services_->preferences().value(lastChannelKey(guild.id));
  if (remembered.isValid()) {
    const std::string id = remembered.toString().toStdString();
    const auto found = std::find_if(sorted.begin(), sorted.end(), [&](const Channel& channel) { return channel.id == id; });
    // A remembered channel that is no longer in the guild falls through to the default choice
    // below.
    if (found != sorted.end()) {
      ctx.setChannel(*found);
      return;
    }
  }
  // The first in sorted order, not in the order of `guild.channels`: a category followed by a text
  // channel selects the text channel.
  const auto first = std::find_if(sorted.begin(), sorted.end(),
                                  [](const Channel& channel) { return channel.type != ambrell::ChannelType::category; });
  // When nothing qualifies the channel is cleared, so that one from the previous guild does not
  // stay selected.
  ctx.setChannel(first != sorted.end() ? std::optional(*first) : std::nullopt);
  // No history will load to end the start-up phase.
  if (!ctx.channel()) state.setLoadingState(UIState::LoadingState::messageLoad);
}

void ServerViewModel::bootstrapGuild(const PreloadedGuild& guild) {
  ServerContext& ctx = context();
  // Comes first because loadChannels reads the guild from the context. Roles and permissions are
  // emptied next, so that those of the previous guild are not in force while the new channel is
  // chosen.
  ctx.setGuild(guild);
  ctx.setRoles({});
  ctx.setBasePermissions({});
  loadChannels();

  if (guild.properties.id == PreloadedGuild::directMessagesID) {
    // Read after loadChannels, so the event reports the channel just chosen; without one it sends
    // an empty id and type 1.
    const auto& channel = ctx.channel();
    services_->analytics().event(
        AnalyticsWrapper::EventType::dmListShown,
        {{QStringLiteral("channel_id"), channel ? QString::fromStdString(channel->id) : QString()},
         {QStringLiteral("channel_type"), channel ? qlonglong(channel->type.rawValue()) : qlonglong(1)}});
    // Granted outright, without roles or a member record; the empty set from above would otherwise
    // remain.
    ctx.setBasePermissions(allPermissions);
    return;
  }

  services_->analytics().event(AnalyticsWrapper::EventType::guildViewed,
                           {{QStringLiteral("guild_id"), QString::fromStdString(guild.id)},
                            {QStringLiteral("guild_is_boosted"), guild.premium_subscription_count > 0},
                            {QStringLiteral("guild_num_channels"), qlonglong(guild.channels.size())}});
  services_->subscribeTypingNotices(guild.id);
  // Must precede the permissions, which are computed from `ctx.roles()` below.
  ctx.setRoles(ambrell::decodedElements(guild.roles));
  const auto& members = services_->session().cache().members;
  const auto member = members.find(guild.id);
  // Without a record for this guild the previous guild's member is cleared, and the base
  // permissions stay empty.
  ctx.setMember(member != members.end() ? std::optional(member->second) : std::nullopt);
  if (ctx.member()) {
    writeLine(ctx.member()->debugDescription());
    ctx.setBasePermissions(computeBasePermissions(*ctx.member(), guild, ctx.roles()));
    writeLine(ctx.basePermissions().debugDescription());
  }
}

ambrell::Permissions ServerViewModel::computeBasePermissions(const ambrell::Member& member, const PreloadedGuild& guild,
                                                        const std::vector<ambrell::Role>& guildRoles) {
  // A member without a user id never counts as the owner and goes on to the roles.
  if (member.user_id && *member.user_id == guild.properties.owner_id) return allPermissions;
  const auto roleWithID = [&](const std::string& id) {
    return std::find_if(guildRoles.begin(), guildRoles.end(), [&](const ambrell::Role& role) { return role.id == id; });
  };
  // The @everyone role carries the guild's own id. Without it the result is empty, whatever other
  // roles the member has.
  const auto everyone = roleWithID(guild.id);
  if (everyone == guildRoles.end()) return {};
  ambrell::Permissions permissions = everyone->permissions;
  for (const std::string& id : member.roles) {
    const auto role = roleWithID(id);
    // Permissions are only ever added: 001 from @everyone with 010 and 100 from two roles gives
    // 111. The order of the roles and repeated ids make no difference, and an id without a role is
    // skipped.
    if (role != guildRoles.end()) permissions.insert(role->permissions);
  }
  return permissions;
}

QString ServerViewModel::paneTitle() const {
  if (!guild_) return {};
  if (isDirectMessageList(*guild_)) return services_->localizer().text(QStringLiteral("dm"));
  return QString::fromStdString(guild_->properties.name);
}

const std::optional<Channel>& ServerViewModel::selectedChannel() const {
  // The method returns a reference, so the empty case needs an object that outlives the call.
  static const std::optional<Channel> none;
  return services_ ? context().channel() : none;
}

QString ServerViewModel::channelTitle() const {
  const auto& channel = selectedChannel();
  const std::optional<QString> label = channel ? channelLabel(*channel, services_->session().users()) : std::nullopt;
  // Also covers a selected channel for which channelLabel has no label.
  return label.value_or(QStringLiteral("No Channel"));
}

QString ServerViewModel::channelIcon() const { return channelTitleIcon(selectedChannel()); }

// selectedChannel() is empty without services, so the context is not touched then.
bool ServerViewModel::showsHistory() const { return selectedChannel() && context().guild(); }

bool ServerViewModel::emptyStateIsDirectMessages() const {
  return services_ && context().guild() && context().guild()->id == PreloadedGuild::directMessagesID;
}

std::optional<ConnectionBanner> ServerViewModel::banner() const {
  if (!services_) return std::nullopt;
  return connectionBanner(services_->session().connected(), services_->session().reachable());
}

bool ServerViewModel::bannerShown() const { return banner().has_value(); }
QString ServerViewModel::bannerText() const { return banner() ? banner()->text : QString(); }
QString ServerViewModel::bannerSymbol() const { return banner() ? banner()->symbol : QString(); }
bool ServerViewModel::bannerReachable() const { return banner() && banner()->reachable; }

}  // namespace tarnwick
