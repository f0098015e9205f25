#include "AmbrellCore/gateway/ReadyReadAhead.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include <simdjson.h>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/coding/ParsedDocument.h"

namespace ambrell {

namespace {

// Threads that read guilds while the message is inflated, where the machine has the cores. Three keep
// up with the inflating thread; more only compete with it for the cores and the allocator, and each
// holds a parser and an allocator arena of its own (the pipeline's peak resident size grows by about
// 6 MB a thread).
constexpr unsigned kMostReaders = 3;

}  // namespace

ReadyReadAhead::ReadyReadAhead()
    : scanner_([this](std::string_view element, std::size_t index) { readOn(element, index); }) {}

ReadyReadAhead::~ReadyReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  guildsWaiting_.notify_all();
  readers_.clear();  // joins
}

void ReadyReadAhead::follow(std::string_view soFar) {
  followedSize_ = soFar.size();
  scanner_.scan(soFar);
}

void ReadyReadAhead::readOn(std::string_view element, std::size_t index) {
  Guild guild;
  guild.text = std::make_unique_for_overwrite<char[]>(element.size() + simdjson::SIMDJSON_PADDING);
  std::memcpy(guild.text.get(), element.data(), element.size());
  std::memset(guild.text.get() + element.size(), 0, simdjson::SIMDJSON_PADDING);
  guild.size = element.size();
  guild.index = index;
  {
    const std::lock_guard lock(mutex_);
    // After a guild that did not read, the message is read whole: the rest need not be read ahead.
    if (failed_) {
      scanner_.giveUp();
      return;
    }
    guilds_.push_back(std::move(guild));
  }
  guildsWaiting_.notify_one();
  if (!readers_.empty()) return;
  const unsigned readers = std::min(kMostReaders, std::max(1u, std::thread::hardware_concurrency()) - 1);
  readers_.reserve(readers);
  for (unsigned count = 0; count < readers; ++count) {
    try {
      readers_.emplace_back([this] { readGuilds(true); });
    } catch (const std::system_error&) {
      // No more threads to be had: the ones there are, and at the end the thread that wants the
      // frame, read the guilds all the same.
      break;
    }
  }
}

void ReadyReadAhead::readGuilds(bool untilStopped) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (untilStopped) {
      guildsWaiting_.wait(lock, [&] { return stopping_ || failed_ || nextGuild_ < guilds_.size(); });
    }
    if (stopping_ || failed_ || nextGuild_ == guilds_.size()) return;
    Guild& guild = guilds_[nextGuild_++];
    lock.unlock();
    bool readable = true;
    try {
      read(guild);
    } catch (...) {
      // Whatever failed is met again, and reported, when the message is read whole.
      readable = false;
    }
    lock.lock();
    if (readable) ++guildsRead_;
    else failed_ = true;
    allRead_.notify_all();
  }
}

void ReadyReadAhead::read(Guild& guild) {
  {
    const ParsedDocument document(std::string_view(guild.text.get(), guild.size), true);
    const simdjson::dom::element element = document.root().element();
    // The guild's way from the frame's root, as when the whole message is read, so that the errors
    // kept within it (an unreadable sticker's) name the same place.
    const JSONValue frame = JSONValue::root(element);
    const JSONValue data(element, &frame, "d");
    const JSONValue guilds(element, &data, "guilds");
    guild.record = json::decode<PreloadedGuild>(JSONValue(element, &guilds, guild.index));
  }
  guild.text.reset();
}

std::optional<GatewayIncoming> ReadyReadAhead::frame(std::string_view text) {
  if (!scanner_.complete() || followedSize_ != text.size()) return std::nullopt;
  readGuilds(false);
  {
    std::unique_lock lock(mutex_);
    allRead_.wait(lock, [&] { return failed_ || guildsRead_ == guilds_.size(); });
    if (failed_) return std::nullopt;
  }

  // The message without its guilds' bytes: "guilds" is an empty array in it.
  const std::size_t open = scanner_.arrayOpen();
  const std::size_t close = scanner_.arrayClose();
  std::string rest;
  rest.reserve(open + 1 + (text.size() - close) + simdjson::SIMDJSON_PADDING);
  rest.append(text.substr(0, open + 1));
  rest.append(text.substr(close));
  const std::size_t restSize = rest.size();
  rest.append(simdjson::SIMDJSON_PADDING, '\0');

  std::vector<PreloadedGuild> records;
  records.reserve(guilds_.size());
  for (Guild& guild : guilds_) records.push_back(std::move(guild.record));
  try {
    // The parser's buffers are given back afterwards, as after a READY read whole: the next frames are
    // small.
    const ParsedDocument document(std::string_view(rest.data(), restSize), true, ParsedDocument::Buffers::givenBack);
    return GatewayIncoming::userReadyFromJSON(document.root(), std::move(records));
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace ambrell
