/*
 * Keeps one message history in step with the pane's channel, the session and the live gateway
 * events. attach() records the current channel and phase, connects the change signals and fills
 * the derived values; appear() then asks for messages and starts following live events. The
 * refresh methods build a fresh value, compare it with the stored one and emit only on a
 * difference. The message list holds the row context, including the signed-in user's id, so the
 * rows and the currentUserID property share one copy.
 */
#include "app/history/MessagesViewModel.h"

#include <QQmlEngine>
#include <QTimer>

#include "AmbrellCore/models/PreloadedGuild.h"
#include "app/core/QmlServices.h"
#include "app/history/HistoryServices.h"

namespace tarnwick {

MessagesViewModel::MessagesViewModel(QObject* parent) : QObject(parent) {}

MessagesViewModel::~MessagesViewModel() = default;

void MessagesViewModel::componentComplete() {
  // The engine is known only once QML has set the object up, so this cannot run in the
  // constructor. All three instances must have been provided to the engine by now.
  QQmlEngine* engine = qmlEngine(this);
  shownMessages_.holdWhileIncubating(engine);
  attach(*providedInstance<UIState>(engine), *providedInstance<GatewayEventRelay>(engine),
         *providedInstance<HistoryServices>(engine));
}

void MessagesViewModel::attach(UIState& state, GatewayEventRelay& relay, HistoryServices& services) {
  state_ = &state;
  relay_ = &relay;
  services_ = &services;
  // The current channel and phase count as already seen, so a later signal with the same values
  // starts no reload. Nothing is fetched here; that waits for appear().
  shownChannel_ = state.serverCtx()->channel();
  shownLoadingState_ = state.loadingState();
  connect(state.serverCtx(), &ServerContext::channelChanged, this, &MessagesViewModel::channelChanged);
  connect(state.serverCtx(), &ServerContext::typingStartedChanged, this, &MessagesViewModel::refreshTyping);
  connect(&state, &UIState::loadingStateChanged, this, &MessagesViewModel::loadingStateChanged);
  const SessionReader& session = relay.session();
  connect(&session, &SessionReader::readStateChanged, this, &MessagesViewModel::refreshRowContext);
  connect(&session, &SessionReader::cacheChanged, this, &MessagesViewModel::refreshRowContext);
  connect(&session, &SessionReader::cacheChanged, this, &MessagesViewModel::refreshHeader);
  // The signals report later changes only, so what the session and the pane already hold is read
  // once here.
  refreshRowContext();
  refreshTyping();
  refreshHeader();
}

// Null before attach(), and again once the state is destroyed, since state_ is a QPointer.
ServerContext* MessagesViewModel::context() const { return state_ ? state_->serverCtx() : nullptr; }

std::optional<std::string> MessagesViewModel::selectedChannelID() const {
  const ServerContext* ctx = context();
  if (!ctx || !ctx->channel()) return std::nullopt;
  return ctx->channel()->id;
}

// ---- properties

QVariant MessagesViewModel::infoBarDataValue() const {
  // An invalid QVariant reaches QML as undefined.
  return infoBarData_ ? QVariant::fromValue(*infoBarData_) : QVariant();
}

QVariant MessagesViewModel::newAttachmentErrValue() const {
  return newAttachmentErr_ ? QVariant::fromValue(*newAttachmentErr_) : QVariant();
}

std::optional<ReplyRef> MessagesViewModel::replying() const {
  const std::optional<std::string> shown = selectedChannelID();
  // A target of another channel is hidden, not dropped: returning to its channel makes it the
  // reply again.
  if (!replyTarget_ || !shown || replyTarget_->channelID != QString::fromStdString(*shown)) return std::nullopt;
  return replyTarget_;
}

QVariant MessagesViewModel::replyingValue() const {
  const std::optional<ReplyRef> reply = replying();
  return reply ? QVariant::fromValue(*reply) : QVariant();
}

void MessagesViewModel::setReplyingValue(const QVariant& reply) {
  // Undefined from QML arrives as an invalid QVariant, which fails the conversion test and so
  // clears the target.
  setReplying(reply.canConvert<ReplyRef>() && !reply.isNull() ? std::optional(reply.value<ReplyRef>()) : std::nullopt);
}

void MessagesViewModel::setReplying(std::optional<ReplyRef> reply) {
  if (replyTarget_ == reply) return;
  replyTarget_ = std::move(reply);
  Q_EMIT replyingChanged();
}

void MessagesViewModel::setAttachments(const QList<QUrl>& files) {
  if (attachments_ == files) return;
  attachments_ = files;
  Q_EMIT attachmentsChanged();
}

void MessagesViewModel::setDropOver(bool over) {
  if (dropOver_ == over) return;
  dropOver_ = over;
  Q_EMIT dropOverChanged();
}

QString MessagesViewModel::currentUserID() const {
  const auto& id = messages_.context().currentUserID;
  return id ? QString::fromStdString(*id) : QString();
}

void MessagesViewModel::setReachedTop(bool reached) {
  if (reachedTop_ == reached) return;
  reachedTop_ = reached;
  Q_EMIT reachedTopChanged();
  // The flag is part of the row context, so the list learns of it only through this refresh.
  refreshRowContext();
}

void MessagesViewModel::setShowingInfoBar(bool shown) {
  if (showingInfoBar_ == shown) return;
  showingInfoBar_ = shown;
  Q_EMIT showingInfoBarChanged();
}

void MessagesViewModel::setLoadError(bool error) {
  if (loadError_ == error) return;
  loadError_ = error;
  Q_EMIT loadErrorChanged();
}

void MessagesViewModel::setInfoBarData(InfoBarData data) {
  // The data holds a std::function, which cannot be compared with another, so this setter emits
  // each time.
  infoBarData_ = std::move(data);
  Q_EMIT infoBarDataChanged();
}

void MessagesViewModel::setRunningFetch(std::optional<std::uint64_t> generation) {
  // Views see only whether a fetch runs: going from generation 3 to 4 emits nothing, going from 4
  // to none does.
  const bool wasFetching = fetching();
  runningFetch_ = generation;
  if (wasFetching != fetching()) Q_EMIT fetchingChanged();
}

void MessagesViewModel::setLastSentTyping(const QDateTime& time) {
  if (lastSentTyping_ == time) return;
  lastSentTyping_ = time;
  Q_EMIT lastSentTypingChanged();
}

void MessagesViewModel::setNewAttachmentErr(std::optional<NewAttachmentError> error) {
  newAttachmentErr_ = std::move(error);
  Q_EMIT newAttachmentErrChanged();
}

void MessagesViewModel::clearNewAttachmentErr() {
  // The setter emits without comparing; this test keeps clearing an absent error silent.
  if (newAttachmentErr_) setNewAttachmentErr(std::nullopt);
}

void MessagesViewModel::runInfoBarAction() {
  if (!infoBarData_ || !infoBarData_->clickHandler) return;
  // The handler may replace the bar's data, and with it the handler itself.
  const auto handler = infoBarData_->clickHandler;
  handler();
}

// ---- live events

void MessagesViewModel::addMessage(std::shared_ptr<const ambrell::Message> message) {
  messages_.insertNewest(std::move(message));
}

void MessagesViewModel::updateMessage(const ambrell::PartialMessage& partial) {
  messages_.replaceNewest(partial.id, [&](const ambrell::Message& stored) -> HistoryListModel::MessagePtr {
    // The stored message is const, so an edit replaces it with a merged one instead of changing it
    // in place.
    return stored.mergingWithPartialMsg(partial);
  });
}

void MessagesViewModel::deleteMessage(const ambrell::MessageDelete& event) { messages_.removeIDs({event.id}); }

void MessagesViewModel::deleteMessageBulk(const ambrell::MessageDeleteBulk& event) { messages_.removeIDs(event.id); }

void MessagesViewModel::appear() {
  fetchMoreMessages();
  // A second appear() without a disappear() between them must not connect again, or each live
  // event would be handled twice.
  if (relay_ && eventConnections_.empty()) followEvents(*relay_);
}

void MessagesViewModel::disappear() {
  for (const QMetaObject::Connection& connection : eventConnections_) disconnect(connection);
  // Emptied as well as disconnected: appear() takes a filled list to mean that the events are
  // still followed.
  eventConnections_.clear();
}

// The live events of the shown channel change its loaded messages; a new message anywhere also ends
// its author's typing notice.
void MessagesViewModel::followEvents(GatewayEventRelay& relay) {
  // Looks up the selected channel at each event, so the connections stay valid when the pane
  // moves. With no channel selected, nothing matches.
  const auto shown = [this](const std::string& channelID) { return selectedChannelID() == channelID; };
  eventConnections_ = {
      connect(&relay, &GatewayEventRelay::messageCreated, this,
              [this, shown](const std::shared_ptr<const ambrell::Message>& message) {
                if (shown(message->channel_id())) addMessage(message);
                removeTypingOf(*message);
              }),
      connect(&relay, &GatewayEventRelay::messageUpdated, this,
              [this, shown](const ambrell::PartialMessage& partial) {
                if (shown(partial.channel_id)) updateMessage(partial);
              }),
      connect(&relay, &GatewayEventRelay::messageDeleted, this,
              [this, shown](const ambrell::MessageDelete& deletion) {
                if (shown(deletion.channel_id)) deleteMessage(deletion);
              }),
      connect(&relay, &GatewayEventRelay::messagesBulkDeleted, this,
              [this, shown](const ambrell::MessageDeleteBulk& deletion) {
                if (shown(deletion.channel_id)) deleteMessageBulk(deletion);
              }),
  };
}

// A user's message ends their typing notice in its channel, whichever channel is shown; a webhook's
// message is nobody's typing.
void MessagesViewModel::removeTypingOf(const ambrell::Message& message) {
  ServerContext* ctx = context();
  if (!ctx || message.webhook_id()) return;
  const auto found = ctx->typingStarted().find(message.channel_id());
  if (found == ctx->typingStarted().end()) return;
  std::vector<ambrell::TypingStart> remaining;
  for (const ambrell::TypingStart& notice : found->second) {
    if (notice.user_id != message.author().id) remaining.push_back(notice);
  }
  // Written back only when a notice was removed: of two notices, a message by one of the two users
  // leaves one, while a message by a third user leaves both and sets nothing.
  if (remaining.size() != found->second.size()) ctx->setTypingStarted(message.channel_id(), std::move(remaining));
}

// ---- the pane's channel and the start-up phase

void MessagesViewModel::channelChanged() {
  const std::optional<ambrell::Channel>& channel = context()->channel();
  const bool changed = channel != shownChannel_;
  // Must be worked out before shownChannel_ is overwritten. replying() already follows the new
  // channel, so the two together tell whether the visible reply changed: leaving the target's
  // channel turns true into false and emits.
  const bool replyShown = shownChannel_ && replyTarget_ && replyTarget_->channelID == QString::fromStdString(shownChannel_->id);
  shownChannel_ = channel;
  if (replyShown != replying().has_value()) Q_EMIT replyingChanged();
  // When the pane is left with no channel, the loaded messages stay and only the refreshes below
  // run.
  if (changed && channel) {
    // Cleared before the fetch, which asks for the page before the oldest loaded message; a
    // leftover message would make it page from the former channel.
    messages_.clear();
    fetchMoreMessages();
    setLoadError(false);
    setReachedTop(false);
    setLastSentTyping(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    services_->analytics().event(
        AnalyticsWrapper::EventType::channelOpened,
        {{QStringLiteral("channel_id"), QString::fromStdString(channel->id)},
         {QStringLiteral("channel_is_nsfw"), channel->nsfw.value_or(false) ? QStringLiteral("true") : QStringLiteral("false")},
         {QStringLiteral("channel_type"), QString::number(channel->type.rawValue())}});
    Q_EMIT channelShown();
  }
  // These run for an unchanged channel too, and for none, as each drops out by itself when its
  // result is the same.
  refreshRowContext();
  refreshTyping();
  refreshHeader();
}

void MessagesViewModel::loadingStateChanged() {
  const UIState::LoadingState phase = state_->loadingState();
  const bool changed = phase != shownLoadingState_;
  shownLoadingState_ = phase;
  // Only the step into gatewayConn reloads the list, and not while a fetch is running, whose page
  // would otherwise be cancelled and asked for again.
  if (!changed || phase != UIState::LoadingState::gatewayConn || fetching()) return;
  messages_.clear();
  fetchMoreMessages();
}

void MessagesViewModel::refreshRowContext() {
  HistoryRowContext rowContext;
  const std::optional<std::string> channelID = selectedChannelID();
  rowContext.hasChannel = channelID.has_value();
  rowContext.reachedTop = reachedTop_;
  if (relay_) {
    const SessionReader& session = relay_->session();
    if (channelID) rowContext.lastReadID = session.lastReadID(*channelID);
    rowContext.currentUserID = session.currentUserID();
  }
  if (rowContext == messages_.context()) return;
  // Compared before setContext() replaces the old id, but announced after it, because
  // currentUserID() reads the id from the list's context.
  const bool userChanged = rowContext.currentUserID != messages_.context().currentUserID;
  messages_.setContext(std::move(rowContext));
  if (userChanged) Q_EMIT currentUserIDChanged();
}

void MessagesViewModel::refreshTyping() {
  std::optional<TypingLine> line;
  const ServerContext* ctx = context();
  // A channel id implies a context, so ctx is not null inside this branch.
  if (const std::optional<std::string> channelID = selectedChannelID()) {
    const auto notices = ctx->typingStarted().find(*channelID);
    if (notices != ctx->typingStarted().end()) line = typingLine(typingNames(notices->second));
  }
  // No notices leaves the line empty, which hides the typing display once the last notice is gone.
  if (line == typing_) return;
  typing_ = std::move(line);
  Q_EMIT typingChanged();
}

void MessagesViewModel::refreshHeader() {
  const ServerContext* ctx = context();
  if (!ctx || !relay_) return;
  const auto& users = relay_->session().users();
  HistoryHeader header = historyHeader(ctx->channel(), users);
  ComposerPlaceholder placeholder = composerPlaceholder(ctx->channel(), users);
  // The header and the composer's prompt share one signal, so a difference in either one updates
  // both.
  if (header == header_ && placeholder == placeholder_) return;
  header_ = std::move(header);
  placeholder_ = std::move(placeholder);
  Q_EMIT headerChanged();
}

// ---- what the rows ask for

void MessagesViewModel::replyTo(const QString& messageID) {
  const std::string id = messageID.toStdString();
  // Only loaded messages can be replied to; an unknown id falls out of the loop and leaves the
  // current target as it was.
  for (std::size_t row = 0; row < messages_.size(); ++row) {
    const ambrell::Message& message = *messages_.at(row);
    if (message.id() != id) continue;
    const ServerContext* ctx = context();
    // Without a guild, the id of the direct messages' pseudo guild takes its place.
    const std::string guildID =
        ctx && ctx->guild() ? ctx->guild()->id : std::string(ambrell::PreloadedGuild::directMessagesID);
    setReplying(ReplyRef{messageID, QString::fromStdString(guildID), true, QString::fromStdString(message.author().id),
                         QString::fromStdString(message.author().username), QString::fromStdString(message.channel_id())});
    return;
  }
}

void MessagesViewModel::highlightQuoted(const QString& messageID) {
  highlightMsg_ = messageID;
  Q_EMIT highlightMsgChanged();
  QTimer::singleShot(highlightMilliseconds, this, [this, messageID] {
    // A later click wins: if another message is highlighted after 300 ms, the first timer finds a
    // different id at 500 ms and leaves it for the second timer, due at 800 ms.
    if (highlightMsg_ != messageID) return;
    highlightMsg_.clear();
    Q_EMIT highlightMsgChanged();
  });
}

}  // namespace tarnwick
