#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AmbrellCore/gateway/TimerSource.h"
#include "AmbrellCore/gateway/TypingStart.h"

namespace tarnwick {

class ServerContext;

// Who is typing where: keeps each TYPING_START notice of another user in the server context, one per
// user and channel (a newer notice replaces the older), and removes it `lifetime` after it arrived.
// Each removal matches the notice by user and timestamp and is never cancelled, so a replaced notice's
// removal finds nothing, while a second notice with the same timestamp goes with the first. A channel
// whose notices are gone keeps an empty list.
//
// One per process, like the context: the guild pane hands it the session's events while it is on
// screen, and removals already scheduled run after the pane has gone. Main thread only.
class TypingIndicators {
 public:
  static constexpr std::chrono::milliseconds lifetime{9000};

  // The signed-in user's id, none before the session knows it (every notice is then someone else's).
  using SignedInUserID = std::function<std::optional<std::string>()>;

  TypingIndicators(ServerContext& context, ambrell::TimerSource& timers, SignedInUserID signedInUserID);
  TypingIndicators(const TypingIndicators&) = delete;
  TypingIndicators& operator=(const TypingIndicators&) = delete;

  // A TYPING_START notice.
  void add(const ambrell::TypingStart& notice);

 private:
  void expire(const ambrell::TypingStart& notice, std::uint64_t serial);

  ServerContext& context_;
  ambrell::TimerSource& timers_;
  SignedInUserID signedInUserID_;
  std::map<std::uint64_t, std::unique_ptr<ambrell::TimerSource::Timer>> removals_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace tarnwick
