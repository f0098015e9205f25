/*
 * Puts typing notices into the context's lists by channel and has a one-shot timer take each out
 * again. Lists are copied, changed and set back whole through setTypingStarted. `removals_` owns
 * the timers, each under its own serial number.
 */
#include "app/navigation/TypingIndicators.h"

#include <algorithm>
#include <vector>

#include "app/core/ServerContext.h"

namespace tarnwick {

TypingIndicators::TypingIndicators(ServerContext& context, ambrell::TimerSource& timers,
                                   SignedInUserID signedInUserID)
    : context_(context), timers_(timers), signedInUserID_(std::move(signedInUserID)) {}

void TypingIndicators::add(const ambrell::TypingStart& notice) {
  if (notice.user_id == signedInUserID_()) return;
  std::vector<ambrell::TypingStart> notices;
  if (const auto found = context_.typingStarted().find(notice.channel_id); found != context_.typingStarted().end()) {
    notices = found->second;
  }
  // With the user's older notice gone and the new one appended, the list runs from the oldest
  // notice to the newest.
  std::erase_if(notices, [&](const ambrell::TypingStart& earlier) { return earlier.user_id == notice.user_id; });
  notices.push_back(notice);
  context_.setTypingStarted(notice.channel_id, std::move(notices));

  // A key for each notice lets two timers for one user run side by side: with notices at 0 and 5
  // seconds, the removal at 9 finds another timestamp and the one at 14 clears the entry.
  const std::uint64_t serial = nextSerial_++;
  removals_[serial] = timers_.startOneShot(lifetime, [this, notice, serial] { expire(notice, serial); });
}

void TypingIndicators::expire(const ambrell::TypingStart& notice, std::uint64_t serial) {
  const auto found = context_.typingStarted().find(notice.channel_id);
  if (found != context_.typingStarted().end()) {
    std::vector<ambrell::TypingStart> notices = found->second;
    const auto removed = std::erase_if(notices, [&](const ambrell::TypingStart& kept) {
      return kept.user_id == notice.user_id && kept.timestamp == notice.timestamp;
    });
    if (removed > 0) context_.setTypingStarted(notice.channel_id, std::move(notices));
  }
  // Comes last, as it destroys the timer whose callback is running, and `notice` may live in that
  // callback.
  removals_.erase(serial);
}

}  // namespace tarnwick
