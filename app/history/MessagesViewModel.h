#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/gateway/MessageDelete.h"
#include "AmbrellCore/gateway/MessageDeleteBulk.h"
#include "AmbrellCore/messages/PartialMessage.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/UIState.h"
#include "app/history/ComposerRules.h"
#include "app/history/HistoryHeader.h"
#include "app/history/HistoryListModel.h"
#include "app/history/PacedHistoryRows.h"
#include "app/history/InfoBarData.h"
#include "app/history/NewAttachmentError.h"
#include "app/history/ReplyRef.h"
#include "app/history/TypingLine.h"

namespace tarnwick {

class HistoryServices;

// The state of one message history with its composer: the loaded messages of the pane's selected
// channel, the unsent text and files, the reply target, the info bar, the running page fetch, the
// typing-notice time, a refused file, the drag-hover flag and the briefly highlighted message; and
// what changes them: paging, sending, live message events, the channel and start-up phase changes.
//
// A history view makes one for its whole life; the same instance serves every channel the pane
// shows. Made in QML, it takes the application state, the event relay and the history services that
// were provided to its engine (QmlServices.h); a test attaches its own. Main thread only.
class MessagesViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool reachedTop READ reachedTop NOTIFY reachedTopChanged)
  Q_PROPERTY(tarnwick::HistoryListModel* messages READ messages CONSTANT)
  // The messages as the history's list shows them, long blocks a share at a time.
  Q_PROPERTY(tarnwick::PacedHistoryRows* shownMessages READ shownMessages CONSTANT)
  Q_PROPERTY(QString newMessage READ newMessage WRITE setNewMessage NOTIFY newMessageChanged)
  Q_PROPERTY(QList<QUrl> attachments READ attachments WRITE setAttachments NOTIFY attachmentsChanged)
  Q_PROPERTY(bool showingInfoBar READ showingInfoBar NOTIFY showingInfoBarChanged)
  Q_PROPERTY(bool loadError READ loadError NOTIFY loadErrorChanged)
  // An InfoBarData, or undefined before the first failure.
  Q_PROPERTY(QVariant infoBarData READ infoBarDataValue NOTIFY infoBarDataChanged)
  // A page fetch runs whose result is still wanted.
  Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
  Q_PROPERTY(QDateTime lastSentTyping READ lastSentTyping NOTIFY lastSentTypingChanged)
  // A NewAttachmentError, or undefined.
  Q_PROPERTY(QVariant newAttachmentErr READ newAttachmentErrValue NOTIFY newAttachmentErrChanged)
  // The ReplyRef of the shown channel, or undefined when not replying there (assigning undefined
  // clears it).
  Q_PROPERTY(QVariant replying READ replyingValue WRITE setReplyingValue RESET resetReplying NOTIFY replyingChanged)
  Q_PROPERTY(bool dropOver READ dropOver WRITE setDropOver NOTIFY dropOverChanged)
  // Empty when no message is highlighted.
  Q_PROPERTY(QString highlightMsg READ highlightMsg NOTIFY highlightMsgChanged)
  // The signed-in user's id, empty until the session knows it.
  Q_PROPERTY(QString currentUserID READ currentUserID NOTIFY currentUserIDChanged)
  // Who is typing in the shown channel: whether anyone is, the names in bold and the verb.
  Q_PROPERTY(bool typingShown READ typingShown NOTIFY typingChanged)
  Q_PROPERTY(QString typingWho READ typingWho NOTIFY typingChanged)
  Q_PROPERTY(QString typingVerb READ typingVerb NOTIFY typingChanged)
  // The start of the shown channel's history (a HistoryHeader), and the composer's prompt.
  Q_PROPERTY(QVariant header READ headerValue NOTIFY headerChanged)
  Q_PROPERTY(QString placeholderKey READ placeholderKey NOTIFY headerChanged)
  Q_PROPERTY(QString placeholderLabel READ placeholderLabel NOTIFY headerChanged)

 public:
  // Messages per page; a shorter page is the start of the channel.
  static constexpr int pageSize = 50;
  // How long a message stays highlighted after a click on a quote of it.
  static constexpr int highlightMilliseconds = 500;

  explicit MessagesViewModel(QObject* parent = nullptr);
  ~MessagesViewModel() override;

  // What the view model works with; the objects must outlive it.
  void attach(UIState& state, GatewayEventRelay& relay, HistoryServices& services);

  bool reachedTop() const { return reachedTop_; }
  HistoryListModel* messages() { return &messages_; }
  PacedHistoryRows* shownMessages() { return &shownMessages_; }
  const HistoryListModel& messageList() const { return messages_; }
  QString newMessage() const { return newMessage_; }
  // A text change that makes the text longer may send a typing notice.
  void setNewMessage(const QString& text);
  QList<QUrl> attachments() const { return attachments_; }
  void setAttachments(const QList<QUrl>& files);
  bool showingInfoBar() const { return showingInfoBar_; }
  bool loadError() const { return loadError_; }
  const std::optional<InfoBarData>& infoBarData() const { return infoBarData_; }
  QVariant infoBarDataValue() const;
  bool fetching() const { return runningFetch_.has_value(); }
  QDateTime lastSentTyping() const { return lastSentTyping_; }
  const std::optional<NewAttachmentError>& newAttachmentErr() const { return newAttachmentErr_; }
  QVariant newAttachmentErrValue() const;
  // The reply target while its channel is shown; a target of another channel waits for it.
  std::optional<ReplyRef> replying() const;
  void setReplying(std::optional<ReplyRef> reply);
  QVariant replyingValue() const;
  void setReplyingValue(const QVariant& reply);
  void resetReplying() { setReplying(std::nullopt); }
  bool dropOver() const { return dropOver_; }
  void setDropOver(bool over);
  QString highlightMsg() const { return highlightMsg_; }
  QString currentUserID() const;
  bool typingShown() const { return typing_.has_value(); }
  QString typingWho() const { return typing_ ? typing_->who : QString(); }
  QString typingVerb() const { return typing_ ? typing_->verb : QString(); }
  const HistoryHeader& header() const { return header_; }
  QVariant headerValue() const { return QVariant::fromValue(header_); }
  QString placeholderKey() const { return placeholder_.key; }
  QString placeholderLabel() const { return placeholder_.label; }

  // ---- live events of the shown channel
  void addMessage(std::shared_ptr<const ambrell::Message> message);
  void updateMessage(const ambrell::PartialMessage& partial);
  void deleteMessage(const ambrell::MessageDelete& event);
  void deleteMessageBulk(const ambrell::MessageDeleteBulk& event);

  // ---- paging and sending (HistoryLoading.cpp, MessageSending.cpp)

  // Loads the page before the oldest loaded message of the selected channel, cancelling a running
  // fetch; nothing without a selected channel.
  Q_INVOKABLE void fetchMoreMessages();
  // Drops the running fetch's result, if one runs.
  void cancelFetch();
  // Posts `text` exactly as typed with the files into the selected channel and empties the text.
  Q_INVOKABLE void sendMessage(const QString& text, const QList<QUrl>& files);
  // The messages that failed to send and wait for "Try again" or a dismissal, oldest first.
  const std::vector<UnsentMessage>& unsentMessages() const { return unsent_; }
  // Whether the file may join the attachments; on false `newAttachmentErr` says why.
  Q_INVOKABLE bool preAttachChecks(const QUrl& file);
  // The composer's send (the Return key, the send button): when the unsent text holds more than
  // white space or files are attached, sends the text as typed with the files and empties the files.
  // Returns whether it sent.
  Q_INVOKABLE bool composerSend();

  // ---- what the views report

  // The view appeared: the first page is fetched and live events are followed until it disappears.
  Q_INVOKABLE void appear();
  Q_INVOKABLE void disappear();
  // The placeholder rows above the oldest message came into view or left it: they ask for the next
  // page while none is loading, and leaving cancels a running fetch.
  Q_INVOKABLE void setPlaceholderInView(bool inView);
  // The rows changed and the placeholder rows are still in view, now above the new oldest message:
  // they stand where the next page goes, so it is asked for (a page that fits in the view would
  // otherwise end the paging), unless the last fetch failed.
  Q_INVOKABLE void placeholderStillInView();
  // Offers chosen files one by one; the first refused one ends the offer.
  Q_INVOKABLE void attachChosenFiles(const QList<QUrl>& files);
  // Dropped files: each one admitted is attached.
  Q_INVOKABLE void dropFiles(const QList<QUrl>& files);
  // A tile's remove button; a stale position does nothing.
  Q_INVOKABLE void removeAttachment(int position);
  Q_INVOKABLE void clearNewAttachmentErr();
  // The Reply action of a loaded message: replies to it, its author notified.
  Q_INVOKABLE void replyTo(const QString& messageID);
  // A click on a quote: the quoted message is highlighted for a moment.
  Q_INVOKABLE void highlightQuoted(const QString& messageID);
  Q_INVOKABLE void runInfoBarAction();
  // The bar's dismiss button: the unsent messages it shows are given up.
  Q_INVOKABLE void dismissInfoBar();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void reachedTopChanged();
  void newMessageChanged();
  void attachmentsChanged();
  void showingInfoBarChanged();
  void loadErrorChanged();
  void infoBarDataChanged();
  void fetchingChanged();
  void lastSentTypingChanged();
  void newAttachmentErrChanged();
  void replyingChanged();
  void dropOverChanged();
  void highlightMsgChanged();
  void currentUserIDChanged();
  void typingChanged();
  void headerChanged();
  // The pane moved to another channel (the same channel with a new topic is no move).
  void channelShown();

 private:
  ServerContext* context() const;
  std::optional<std::string> selectedChannelID() const;
  void followEvents(GatewayEventRelay& relay);
  void removeTypingOf(const ambrell::Message& message);
  void channelChanged();
  void loadingStateChanged();
  void refreshRowContext();
  void refreshTyping();
  void refreshHeader();
  void setReachedTop(bool reached);
  void setShowingInfoBar(bool shown);
  void setLoadError(bool error);
  void setInfoBarData(InfoBarData data);
  void setRunningFetch(std::optional<std::uint64_t> generation);
  void setLastSentTyping(const QDateTime& time);
  void setNewAttachmentErr(std::optional<NewAttachmentError> error);
  void appendAttachment(const QUrl& file);
  void sendTypingNotice();

  QCoro::Task<void> runFetch(std::uint64_t generation, std::string channelID);
  QCoro::Task<void> runSend(ambrell::NewMessage body, UnsentMessage message);
  // Posts a message where it was written (the shown channel when it was written with none shown);
  // it carries the reply target only into the shown channel.
  void post(UnsentMessage message);
  void keepUnsent(UnsentMessage message);
  void showUnsent();
  void retryUnsent();

  QPointer<UIState> state_;
  QPointer<GatewayEventRelay> relay_;
  QPointer<HistoryServices> services_;
  // The relay's live events, followed from appear() to disappear().
  std::vector<QMetaObject::Connection> eventConnections_;

  HistoryListModel messages_;
  PacedHistoryRows shownMessages_{messages_};
  bool reachedTop_ = false;
  // Not empty at first: the input container empties it when the composer first shows.
  QString newMessage_ = QStringLiteral(" ");
  QList<QUrl> attachments_;
  bool showingInfoBar_ = false;
  bool loadError_ = false;
  std::optional<InfoBarData> infoBarData_;
  // The generation of the fetch whose result is wanted; each fetch gets the next one.
  std::optional<std::uint64_t> runningFetch_;
  std::uint64_t fetchGeneration_ = 0;
  QDateTime lastSentTyping_ = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
  std::optional<NewAttachmentError> newAttachmentErr_;
  std::optional<ReplyRef> replyTarget_;
  std::vector<UnsentMessage> unsent_;
  bool dropOver_ = false;
  QString highlightMsg_;
  std::optional<TypingLine> typing_;
  HistoryHeader header_ = historyHeader(std::nullopt, {});
  ComposerPlaceholder placeholder_ = composerPlaceholder(std::nullopt, {});
  bool placeholderInView_ = false;
  // The channel and start-up phase last seen, to react to real changes only.
  std::optional<ambrell::Channel> shownChannel_;
  UIState::LoadingState shownLoadingState_ = UIState::LoadingState::initial;
};

}  // namespace tarnwick
