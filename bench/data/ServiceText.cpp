/*
 * Builds the ids, dates and texts that fill generated service data, drawing its random choices
 * from the RandomSource the caller passes in. Moments are held in milliseconds since 1970 until a
 * date is written, which needs microseconds. The serial inside Snowflakes is the one piece of
 * state kept between calls.
 */
#include "bench/data/ServiceText.h"

#include <cstdio>
#include <ctime>
#include <string_view>

namespace tarnwick::bench {

namespace {

constexpr int64_t kIdEpochMs = 1420070400000;  // 2015-01-01

// Names are made of these; message texts of both lists.
constexpr std::string_view kNameWords[] = {
    "map", "notes", "exam", "film", "camera", "tabs", "study", "group", "build", "server", "channel", "voice",
    "stream", "game", "night", "raid", "patch", "release", "update", "bug", "fix", "merge", "review", "coffee",
    "weekend", "trip", "photo", "music", "playlist", "album", "track", "meme", "lol", "gg", "thanks", "please",
    "tomorrow", "today", "later", "soon", "meeting", "schedule", "question", "answer", "idea", "plan", "draft"};
constexpr std::string_view kOtherWords[] = {
    "the", "a", "and", "to", "of", "is", "it", "that", "for", "you", "was", "on", "are", "with", "this", "have",
    "but", "not", "what", "all", "we", "can", "just", "so", "like", "if", "about", "there", "one", "when",
    "café", "naïve", "Grüße", "über", "façade", "año", "日本", "東京", "Привет", "мир", "שלום", "🎉", "👍", "🔥",
    "😂", "✨"};

template <std::size_t N>
std::string_view pickWord(RandomSource& random, const std::string_view (&list)[N]) {
  // N is deduced from the array, so a vocabulary can grow without a change here.
  return list[random.below(N)];
}

}  // namespace

std::string Snowflakes::at(int64_t unixMs) {
  // Needs a moment from 2015 on: an earlier one would turn negative and wrap to a huge unsigned
  // value.
  const auto sinceEpoch = static_cast<std::uint64_t>(unixMs - kIdEpochMs);
  // The mask keeps the serial out of the time bits. With serial 0, kEarliestMs lies 31536000000 ms
  // after the epoch and gives 132271570944000000, 18 digits.
  const std::uint64_t id = (sinceEpoch << 22) | (serial_++ & 0x3FFFFF);
  return std::to_string(id);
}

std::string serviceDate(int64_t unixMicros) {
  const std::time_t seconds = static_cast<std::time_t>(unixMicros / 1000000);
  std::tm parts{};
  // UTC rather than local time, so the "+00:00" written below holds in whatever time zone the
  // machine runs.
  gmtime_r(&seconds, &parts);
  char text[64];
  // tm counts years from 1900 and months from 0. An input of 1500000 gives
  // "1970-01-01T00:00:01.500000+00:00"; a negative input would put a minus sign into the fraction.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d+00:00", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(unixMicros % 1000000));
  return text;
}

std::string randomDate(RandomSource& random) {
  return serviceDate(random.between(kEarliestMs, kLatestMs) * 1000 + random.between(0, 999));
}

std::string words(RandomSource& random, int count) {
  std::string text;
  for (int index = 0; index < count; ++index) {
    // The space goes before every word but the first, so the text never ends in one, and a count
    // of 0 gives an empty text.
    if (index > 0) text += ' ';
    text += random.chance(0.4) ? pickWord(random, kNameWords) : pickWord(random, kOtherWords);
  }
  return text;
}

std::string name(RandomSource& random, char separator) {
  std::string text(pickWord(random, kNameWords));
  // About half the names are a single word without the separator; the second word may repeat the
  // first.
  if (random.chance(0.5)) {
    text += separator;
    text += pickWord(random, kNameWords);
  }
  return text;
}

}  // namespace tarnwick::bench
