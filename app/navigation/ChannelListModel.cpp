#include "app/navigation/ChannelListModel.h"

#include <algorithm>
#include <unordered_set>

#include "Ambrell/gateway/CachedState.h"
#include "AmbrellCore/coding/EnumCoding.h"
#include "app/core/Localizer.h"
#include "app/core/Preferences.h"
#include "app/core/ServerContext.h"
#include "app/core/SessionReader.h"
#include "app/message/ChannelLabel.h"
#include "app/navigation/AllPermissions.h"
#include "app/navigation/ChannelRows.h"
#include "app/navigation/ChannelSections.h"

namespace tarnwick {

using ambrell::Channel;
using ambrell::Permissions;

namespace {

bool holdsRole(const ambrell::Member& member, const std::string& id) {
  return std::find(member.roles.begin(), member.roles.end(), id) != member.roles.end();
}

uint64_t applied(uint64_t permissions, uint64_t allow, uint64_t deny) { return (permissions & ~deny) | allow; }

// A missing label shows as an empty title.
QString rowTitle(const Channel& channel, const ambrell::IDMap<ambrell::User>& users) {
  return channelLabel(channel, users).value_or(QString());
}

}  // namespace

ChannelListModel::ChannelListModel(ServerContext& context, const SessionReader& session,
                         const Preferences& preferences, const Localizer& localizer, QObject* parent)
    : KeyedListModel(parent), context_(context), session_(session), preferences_(preferences), localizer_(localizer) {
  connect(&context_, &ServerContext::guildChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&context_, &ServerContext::memberChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&context_, &ServerContext::basePermissionsChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&context_, &ServerContext::channelChanged, this, &ChannelListModel::updateSelection);
  connect(&session_, &SessionReader::cacheChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&session_, &SessionReader::readStateChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&session_, &SessionReader::presencesChanged, this, &ChannelListModel::scheduleRefresh);
  connect(&preferences_, &Preferences::nsfwShownChanged, this, &ChannelListModel::scheduleRefresh);
}

Permissions ChannelListModel::computeOverwrites(const Channel& channel, const std::string& guildID,
                                           const ambrell::Member& member, Permissions basePerms) {
  if (basePerms.contains(Permissions::administrator)) return allPermissions;
  if (!channel.permission_overwrites || channel.permission_overwrites->empty()) return basePerms;
  const auto& overwrites = *channel.permission_overwrites;

  uint64_t result = basePerms.rawValue;
  for (const auto& overwrite : overwrites) {
    if (overwrite.id != guildID) continue;
    result = applied(result, overwrite.allow.rawValue, overwrite.deny.rawValue);
    break;
  }
  // The roles' overwrites count as one, whatever their order in the list.
  uint64_t roleAllow = 0;
  uint64_t roleDeny = 0;
  for (const auto& overwrite : overwrites) {
    if (overwrite.id == guildID || !holdsRole(member, overwrite.id)) continue;
    roleAllow |= overwrite.allow.rawValue;
    roleDeny |= overwrite.deny.rawValue;
  }
  result = applied(result, roleAllow, roleDeny);
  if (member.user_id) {
    for (const auto& overwrite : overwrites) {
      if (overwrite.id == *member.user_id) result = applied(result, overwrite.allow.rawValue, overwrite.deny.rawValue);
    }
  }
  return Permissions(result);
}

void ChannelListModel::setChannels(std::vector<Channel> channels) {
  channels_ = std::move(channels);
  refresh();
}

void ChannelListModel::refresh() {
  refreshPending_ = false;
  applyRows(buildRows());
}

void ChannelListModel::scheduleRefresh() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QMetaObject::invokeMethod(this, [this] { if (refreshPending_) refresh(); }, Qt::QueuedConnection);
}

std::vector<ChannelListModel::Row> ChannelListModel::buildRows() const {
  const auto& guild = context_.guild();
  const auto& member = context_.member();
  const ChannelAccess access{guild ? &*guild : nullptr, member ? &*member : nullptr, context_.basePermissions()};
  const std::optional<std::string> rulesChannelID = guild ? guild->properties.rules_channel_id : std::nullopt;
  const auto& cache = session_.cache();

  std::vector<Row> rows;
  std::unordered_set<ambrell::Snowflake> listed;
  for (const ChannelSection& section : channelSections(channels_, access, preferences_.nsfwShown())) {
    Row header;
    header.key = QStringLiteral("header:") + (section.category ? QString::fromStdString(section.category->id) : QString());
    header.first = rows.empty();
    header.title = section.category ? QString::fromStdString(section.category->name.value_or(std::string()))
                                    : localizer_.text(QString::fromLatin1(uncategorisedHeaderKey(access.guild)));
    rows.push_back(std::move(header));
    for (const Channel* channel : section.channels) {
      // Keys are unique: a channel listed twice by the service shows once.
      if (!listed.insert(channel->id).second) continue;
      Row row;
      row.channelID = QString::fromStdString(channel->id);
      row.key = row.channelID;
      row.selected = isRowSelected(*channel, context_.channel());
      row.unread = hasUnreadDot(*channel, session_.readState());
      if (isDirectMessageRow(*channel)) {
        row.kind = ChannelRowKind::Conversation;
        row.title = rowTitle(*channel, cache.users);
        const ConversationPicture picture = conversationPicture(*channel, cache.users, session_.presences());
        row.groupPicture = picture.groupPicture;
        row.avatarURL = picture.avatarURL;
        if (!picture.groupPicture) row.presence = QString::fromStdString(picture.presence.rawValue());
        if (channel->type == ambrell::ChannelType::groupDM) row.memberCount = groupMemberCount(*channel);
      } else {
        row.kind = ChannelRowKind::GuildChannel;
        row.title = rowTitle(*channel, {});
        row.icon = guildChannelIcon(*channel, rulesChannelID);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

QList<int> ChannelListModel::changedRoles(const Row& shown, const Row& next) const {
  QList<int> roles;
  if (shown.kind != next.kind) roles.append(KindRole);
  if (shown.channelID != next.channelID) roles.append(ChannelIDRole);
  if (shown.title != next.title) roles.append(TitleRole);
  if (shown.icon != next.icon) roles.append(IconRole);
  if (shown.selected != next.selected) roles.append(SelectedRole);
  if (shown.unread != next.unread) roles.append(UnreadRole);
  if (shown.groupPicture != next.groupPicture) roles.append(GroupPictureRole);
  if (shown.avatarURL != next.avatarURL) roles.append(AvatarURLRole);
  if (shown.presence != next.presence) roles.append(PresenceRole);
  if (shown.memberCount != next.memberCount) roles.append(MemberCountRole);
  if (shown.first != next.first) roles.append(FirstRole);
  return roles;
}

void ChannelListModel::updateSelection() {
  const auto& selection = context_.channel();
  const QString selectedID = selection ? QString::fromStdString(selection->id) : QString();
  updateRole(SelectedRole, [&](Row& row) {
    const bool selected = selection && row.kind != ChannelRowKind::Header && row.channelID == selectedID;
    if (row.selected == selected) return false;
    row.selected = selected;
    return true;
  });
}

void ChannelListModel::select(const QString& channelID) {
  const std::string id = channelID.toStdString();
  const auto found = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& channel) { return channel.id == id; });
  if (found != channels_.end()) context_.setChannel(*found);
}

QVariant ChannelListModel::data(const QModelIndex& index, int role) const {
  const Row* shown = rowAt(index);
  if (!shown) return {};
  const Row& row = *shown;
  switch (role) {
    case KeyRole: return row.key;
    case KindRole: return int(row.kind);
    case ChannelIDRole: return row.channelID;
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case IconRole: return row.icon;
    case SelectedRole: return row.selected;
    case UnreadRole: return row.unread;
    case GroupPictureRole: return row.groupPicture;
    case AvatarURLRole: return row.avatarURL;
    case PresenceRole: return row.presence;
    case MemberCountRole: return row.memberCount;
    case FirstRole: return row.first;
    default: return {};
  }
}

QHash<int, QByteArray> ChannelListModel::roleNames() const {
  return {{KeyRole, "key"},
          {KindRole, "kind"},
          {ChannelIDRole, "channelID"},
          {TitleRole, "title"},
          {IconRole, "icon"},
          {SelectedRole, "selected"},
          {UnreadRole, "unread"},
          {GroupPictureRole, "groupPicture"},
          {AvatarURLRole, "avatarURL"},
          {PresenceRole, "presence"},
          {MemberCountRole, "memberCount"},
          {FirstRole, "first"}};
}

}  // namespace tarnwick
