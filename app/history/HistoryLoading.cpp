// Paging back through a channel's history, 50 messages at a time.
#include <exception>

#include "app/core/AppLog.h"
#include "app/core/Localizer.h"
#include "app/core/RequestFailure.h"
#include "app/history/HistoryServices.h"
#include "app/history/MessagesViewModel.h"

namespace tarnwick {

namespace {

const AppLogger log("MessagesViewModel");

}  // namespace

void MessagesViewModel::fetchMoreMessages() {
  const std::optional<std::string> channelID = selectedChannelID();
  if (!channelID) return;
  cancelFetch();
  // A fetch hides a load failure's bar; a send failure's bar stays, and comes back when a load
  // failure had taken its place.
  if (loadError_) {
    setShowingInfoBar(false);
    if (!unsent_.empty()) showUnsent();
  }
  setLoadError(false);
  // Each fetch gets its own number. runFetch compares it with runningFetch_ after waiting, so the
  // page of a cancelled or replaced fetch is not added.
  const std::uint64_t generation = ++fetchGeneration_;
  setRunningFetch(generation);
  runFetch(generation, *channelID);
}

// Only forgets the running fetch's number; the coroutine keeps waiting and discards its result
// when it resumes.
void MessagesViewModel::cancelFetch() { setRunningFetch(std::nullopt); }

void MessagesViewModel::setPlaceholderInView(bool inView) {
  if (placeholderInView_ == inView) return;
  placeholderInView_ = inView;
  // Coming into view fetches even after a failed load, so scrolling away and back tries again.
  if (inView && !fetching()) fetchMoreMessages();
  else if (!inView && fetching()) cancelFetch();
}

// Continues paging while the placeholder stays visible, a case in which setPlaceholderInView sees
// no change and does nothing. It stops after a failure, so that a failing request is not repeated
// over and over.
void MessagesViewModel::placeholderStillInView() {
  if (placeholderInView_ && !fetching() && !reachedTop_ && !loadError_) fetchMoreMessages();
}

// The channel id is taken by value because the coroutine outlives the caller's local string.
QCoro::Task<void> MessagesViewModel::runFetch(std::uint64_t generation, std::string channelID) {
  // Either object may be destroyed during the wait; these pointers then become null and are tested
  // before use.
  const QPointer<MessagesViewModel> self(this);
  const QPointer<UIState> state(state_);
  std::optional<std::string> before;
  if (!messages_.empty()) before = messages_.at(messages_.size() - 1)->id();

  std::vector<ChannelMessaging::MessagePtr> page;
  std::optional<std::string_view> failure;
  try {
    page = co_await services_->messaging().fetchPage(channelID, pageSize, before);
  } catch (const std::exception& error) {
    failure = requestFailureKind(error);
  }
  // Any page that arrives ends the start-up phase, even one no longer wanted.
  if (!failure && state) state->setLoadingState(UIState::LoadingState::messageLoad);
  if (!self || runningFetch_ != generation) co_return;

  setRunningFetch(std::nullopt);
  if (failure) {
    log.warning("History page failed to load", {{"kind", *failure}, {"channel", channelID}});
    setLoadError(true);
    setShowingInfoBar(true);
    setInfoBarData(InfoBarData{QString::fromLatin1(textKey("**Messages failed to load**")), QString::fromLatin1(textKey("Try again")),
                               QStringLiteral("danger"), QStringLiteral("arrow.clockwise"),
                               [this] { fetchMoreMessages(); }});
    // A failure ends the start-up phase too, but only when the fetch was still wanted.
    if (state) state->setLoadingState(UIState::LoadingState::messageLoad);
    co_return;
  }
  // A short page means that nothing older is left. A channel of exactly 100 messages therefore
  // needs a third, empty page before its top is known.
  setReachedTop(page.size() < std::size_t(pageSize));
  messages_.appendOlder(page);
  log.info("History page loaded", {{"channel", channelID}, {"messages", page.size()}});
}

}  // namespace tarnwick
