/*
 * Converts between ids, their decimal text and the time held in their upper bits, and makes new
 * ids from the clock. The generator remembers the highest id seen or issued, which keeps its
 * output rising.
 */
#include "tests/fakeservice/model/Snowflake.h"

#include <algorithm>
#include <charconv>

#include <QDateTime>

namespace fakeservice {

namespace {
constexpr int64_t serviceEpochMillis = 1420070400000;
constexpr int timestampShift = 22;
}  // namespace

namespace snowflake {

// Twenty digits are the most a 64-bit number needs. The end check refuses trailing text such as
// "12a".
std::optional<uint64_t> parse(std::string_view text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int64_t unixMillis(uint64_t id) {
  return int64_t(id >> timestampShift) + serviceEpochMillis;
}

// Moments before the service's epoch give 0.
uint64_t fromUnixMillis(int64_t millis) {
  return uint64_t(std::max<int64_t>(millis - serviceEpochMillis, 0)) << timestampShift;
}

}  // namespace snowflake

std::string isoTimestamp(int64_t unixMillis) {
  const QDateTime moment = QDateTime::fromMSecsSinceEpoch(unixMillis, Qt::UTC);
  // Qt supplies three decimals, and the quoted zeros pad them to six.
  return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'000+00:00'")).toStdString();
}

int64_t nowUnixMillis() {
  return QDateTime::currentMSecsSinceEpoch();
}

void SnowflakeGenerator::observe(uint64_t id) {
  last_ = std::max(last_, id);
}

std::string SnowflakeGenerator::next() {
  // Counts up by one within a millisecond, or while the last id is ahead of the clock.
  last_ = std::max(last_ + 1, snowflake::fromUnixMillis(nowUnixMillis()));
  return std::to_string(last_);
}

}  // namespace fakeservice
