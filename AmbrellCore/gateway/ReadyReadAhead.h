#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "AmbrellCore/gateway/ReadyGuildsScanner.h"

namespace ambrell {

// The guilds of one large message (a READY), read while the message is still being inflated: as the
// scanner finds each element of "d"."guilds" complete, a reading thread parses it and reads it as a
// guild. Once the message is complete, `frame` reads the rest of it (its text without the guilds'
// bytes) and puts the guilds in place. Whenever that cannot give exactly what reading the whole text
// gives (the scanner gave up, a guild did not read, the text was repaired after it was followed, the
// frame is not a user account's READY), `frame` gives nothing and the message is read whole, as any
// message, with the errors and log lines that reading gives.
//
// `follow` runs on the inflating thread, `frame` and the destructor on the thread that reads frames.
class ReadyReadAhead {
 public:
  ReadyReadAhead();
  // Stops the reading threads: guilds not yet begun are not read.
  ~ReadyReadAhead();
  ReadyReadAhead(const ReadyReadAhead&) = delete;
  ReadyReadAhead& operator=(const ReadyReadAhead&) = delete;

  // The message from its first byte, as far as it is inflated.
  void follow(std::string_view soFar);
  // The text that was followed is not the message's text: the inflater replaced bytes in it.
  void textReplaced() { scanner_.giveUp(); }

  // The frame of the complete message `text`, its guilds those read ahead; nothing when it is to be
  // read whole.
  std::optional<GatewayIncoming> frame(std::string_view text);

 private:
  struct Guild {
    std::unique_ptr<char[]> text;  // the element's bytes, padded for the parser; released once read
    std::size_t size = 0;
    std::size_t index = 0;
    PreloadedGuild record;
  };

  void readOn(std::string_view element, std::size_t index);
  // Reads guilds until none is waiting (and, when `untilStopped`, until told to stop).
  void readGuilds(bool untilStopped);
  static void read(Guild& guild);

  ReadyGuildsScanner scanner_;
  std::size_t followedSize_ = 0;

  std::mutex mutex_;
  std::condition_variable guildsWaiting_;
  std::deque<Guild> guilds_;  // in the message's order; never shrinks, so a reader's reference holds
  std::size_t nextGuild_ = 0;
  std::size_t guildsRead_ = 0;
  std::condition_variable allRead_;
  bool failed_ = false;
  bool stopping_ = false;
  std::vector<std::jthread> readers_;
};

}  // namespace ambrell
