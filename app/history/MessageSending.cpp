// Sending messages, and the typing notices while the unsent text grows.
#include <exception>

#include <QFile>
#include <QTimer>

#include "app/history/ComposerRules.h"
#include "app/history/HistoryServices.h"
#include "app/history/MessagesViewModel.h"
#include "app/history/RequestFailure.h"
#include "app/history/OutgoingMessageBody.h"
#include "app/history/TypingNotice.h"
#include "app/shell/AppLog.h"
#include "app/shell/Localizer.h"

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
  sendTo(text, files, selectedChannelID());
}

// `writtenIn` is the channel the text was written in; a retry goes there even after the user moved
// on, without the reply target, which belongs to the channel now shown. Written with no channel
// selected, a retry goes to the channel selected then.
void MessagesViewModel::sendTo(QString text, QList<QUrl> files, std::optional<std::string> writtenIn) {
  setLastSentTyping(unixEpoch());
  setNewMessage(QString());
  setShowingInfoBar(false);
  // The text box may still put the key's line break in after this event; it goes too.
  QTimer::singleShot(0, this, [this] { setNewMessage(QString()); });

  const std::optional<std::string> shown = selectedChannelID();
  const std::optional<std::string> target = writtenIn ? writtenIn : shown;
  if (!target) {
    log.warning("Message not sent: no channel is selected");
    showSendFailure(text, files, std::nullopt);
    return;
  }
  // The form would go without the file's part while the message's attachment list still named it:
  // the message would be sent without the file and look sent.
  if (const auto unreadable = firstUnreadableFile(files)) {
    log.warning("Message not sent: an attached file cannot be read",
                {{"attachment", std::to_string(*unreadable)}, {"channel", *target}});
    showSendFailure(text, files, target);
    return;
  }
  std::optional<ReplyRef> reply;
  if (target == shown) {
    reply = replying_;
    setReplying(std::nullopt);
  }
  const std::vector<QUrl> fileList(files.begin(), files.end());
  runSend(outgoingMessageBody(text, fileList, reply), text, files, *target);
}

QCoro::Task<void> MessagesViewModel::runSend(ambrell::NewMessage body, QString text, QList<QUrl> files,
                                             std::string channelID) {
  const QPointer<MessagesViewModel> self(this);
  std::optional<std::string_view> failure;
  try {
    co_await services_->messaging().sendMessage(channelID, std::move(body), std::vector<QUrl>(files.begin(), files.end()));
  } catch (const std::exception& error) {
    failure = requestFailureKind(error);
  }
  if (!failure || !self) co_return;
  log.warning("Message failed to send", {{"kind", *failure}, {"channel", channelID}});
  showSendFailure(text, files, channelID);
}

void MessagesViewModel::showSendFailure(const QString& text, const QList<QUrl>& files,
                                        std::optional<std::string> channelID) {
  setShowingInfoBar(true);
  setInfoBarData(InfoBarData{QString::fromLatin1(textKey("Could not send message")), QString::fromLatin1(textKey("Try again")),
                             QStringLiteral("danger"), QStringLiteral("arrow.clockwise"),
                             [this, text, files, channelID] { sendTo(text, files, channelID); }});
}

bool MessagesViewModel::composerSend() {
  if (!composerHasContent(newMessage_, attachments_.size())) return false;
  sendMessage(newMessage_, attachments_);
  setAttachments({});
  return true;
}

}  // namespace tarnwick
