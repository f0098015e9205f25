// Sending messages, and the typing notices while the unsent text grows.
#include <exception>

#include <QFile>
#include <QTimer>

#include "app/core/AppLog.h"
#include "app/core/Localizer.h"
#include "app/core/RequestFailure.h"
#include "app/history/ComposerRules.h"
#include "app/history/HistoryServices.h"
#include "app/history/MessagesViewModel.h"
#include "app/history/OutgoingMessageBody.h"
#include "app/history/TypingNotice.h"

namespace tarnwick {

namespace {

const AppLogger log("MessagesViewModel");

QDateTime unixEpoch() { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC); }

// The position of the first file that cannot be opened for reading (gone since it was attached, or no
// longer permitted), if any.
std::optional<qsizetype> firstUnreadableFile(const QList<QUrl>& files) {
  for (qsizetype position = 0; position < files.size(); ++position) {
    QFile file(files[position].toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return position;
  }
  return std::nullopt;
}

}  // namespace

void MessagesViewModel::setNewMessage(const QString& text) {
  if (newMessage_ == text) return;
  const QString before = newMessage_;
  newMessage_ = text;
  Q_EMIT newMessageChanged();
  if (!services_) return;
  const QDateTime now = services_->now();
  if (!sendsTypingNotice(before, text, lastSentTyping_, now)) return;
  setLastSentTyping(now);
  sendTypingNotice();
}

void MessagesViewModel::sendTypingNotice() {
  const std::optional<std::string> channelID = selectedChannelID();
  if (!channelID) return;
  [](ChannelMessaging& messaging, std::string channelID) -> QCoro::Task<void> {
    try {
      co_await messaging.startTyping(channelID);
    } catch (const std::exception& error) {
      // A lost notice only means that others do not see the user typing for a while.
      log.debug("Typing notice failed", {{"kind", requestFailureKind(error)}, {"channel", channelID}});
    }
  }(services_->messaging(), *channelID);
}

void MessagesViewModel::sendMessage(const QString& text, const QList<QUrl>& files) {
  UnsentMessage message{text, files, selectedChannelID()};
  setLastSentTyping(unixEpoch());
  setNewMessage(QString());
  // The text box may still put the key's line break in after this event; it goes too.
  QTimer::singleShot(0, this, [this] { setNewMessage(QString()); });
  // A bar that holds messages not sent yet stays until they are sent or dismissed.
  if (unsent_.empty()) setShowingInfoBar(false);
  post(std::move(message));
}

// A message goes where it was written, also after the user moved on; written with no channel
// shown, it goes to the channel shown now. The reply target goes along only into its own channel
// while it is shown.
void MessagesViewModel::post(UnsentMessage message) {
  const std::optional<std::string> shown = selectedChannelID();
  if (!message.channelID) message.channelID = shown;
  if (!message.channelID) {
    log.warning("Message not sent: no channel is selected");
    keepUnsent(std::move(message));
    return;
  }
  // The form would go without the file's part while the message's attachment list still named it:
  // the message would be sent without the file and look sent.
  if (const auto unreadable = firstUnreadableFile(message.files)) {
    log.warning("Message not sent: an attached file cannot be read",
                {{"attachment", std::to_string(*unreadable)}, {"channel", *message.channelID}});
    keepUnsent(std::move(message));
    return;
  }
  std::optional<ReplyRef> reply;
  if (message.channelID == shown) {
    reply = replying();
    if (reply) setReplying(std::nullopt);
  }
  const std::vector<QUrl> fileList(message.files.begin(), message.files.end());
  ambrell::NewMessage body = outgoingMessageBody(message.text, fileList, reply);
  runSend(std::move(body), std::move(message));
}

QCoro::Task<void> MessagesViewModel::runSend(ambrell::NewMessage body, UnsentMessage message) {
  const QPointer<MessagesViewModel> self(this);
  std::optional<std::string_view> failure;
  try {
    co_await services_->messaging().sendMessage(*message.channelID, std::move(body),
                                                std::vector<QUrl>(message.files.begin(), message.files.end()));
  } catch (const std::exception& error) {
    failure = requestFailureKind(error);
  }
  if (!failure || !self) co_return;
  log.warning("Message failed to send", {{"kind", *failure}, {"channel", *message.channelID}});
  keepUnsent(std::move(message));
}

// The message is kept, and shown in the bar, until it is sent or dismissed: a failed send never
// loses what the user typed.
void MessagesViewModel::keepUnsent(UnsentMessage message) {
  unsent_.push_back(std::move(message));
  showUnsent();
}

void MessagesViewModel::showUnsent() {
  InfoBarData data{QString::fromLatin1(textKey("Could not send message")), QString::fromLatin1(textKey("Try again")),
                   QStringLiteral("danger"), QStringLiteral("arrow.clockwise"), [this] { retryUnsent(); }};
  data.detail = unsentSummary(unsent_);
  data.dismissible = true;
  setShowingInfoBar(true);
  setInfoBarData(std::move(data));
}

// Sends every unsent message again, oldest first; what the user has typed since stays in the
// composer. A message that fails again comes back to the bar.
void MessagesViewModel::retryUnsent() {
  std::vector<UnsentMessage> retried;
  retried.swap(unsent_);
  setLastSentTyping(unixEpoch());
  setShowingInfoBar(false);
  for (UnsentMessage& message : retried) post(std::move(message));
}

void MessagesViewModel::dismissInfoBar() {
  if (!unsent_.empty()) log.info("Unsent messages dismissed", {{"messages", unsent_.size()}});
  unsent_.clear();
  setShowingInfoBar(false);
}

bool MessagesViewModel::composerSend() {
  if (!composerHasContent(newMessage_, attachments_.size())) return false;
  sendMessage(newMessage_, attachments_);
  setAttachments({});
  return true;
}

}  // namespace tarnwick
