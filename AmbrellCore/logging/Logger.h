#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "AmbrellCore/util/Secret.h"

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
}  // namespace spdlog

namespace ambrell {

template <class T>
concept DebugDescribable = requires(const T& value) {
  { value.debugDescription() } -> std::convertible_to<std::string>;
};

// One metadata value of a log line. It is made only from plain values, from records that describe
// themselves (and leave their secrets out), or from a Secret, which shows as "<redacted>".
class LogValue {
 public:
  LogValue(std::string_view text) : text_(text) {}
  LogValue(const char* text) : text_(text) {}
  LogValue(const std::string& text) : text_(text) {}
  LogValue(bool flag) : text_(flag ? "true" : "false") {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  LogValue(T number) : text_(std::to_string(number)) {}
  LogValue(double number);
  LogValue(const Secret&) : text_("<redacted>") {}
  template <DebugDescribable T>
  LogValue(const T& record) : text_(record.debugDescription()) {}

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

using LogMetadata = std::initializer_list<std::pair<std::string_view, LogValue>>;

// A labelled logger ("DiscordGateway", "RobustWebSocket"…). Lines read
// "<time> <level> <label>: <message> key=value…". Every logger writes to the same process-wide sinks
// (standard error by default) above one process-wide level.
class Logger {
 public:
  enum class Level { trace, debug, info, notice, warning, error, critical };

  explicit Logger(std::string label);

  void trace(std::string_view message, LogMetadata metadata = {}) const { log(Level::trace, message, metadata); }
  void debug(std::string_view message, LogMetadata metadata = {}) const { log(Level::debug, message, metadata); }
  void info(std::string_view message, LogMetadata metadata = {}) const { log(Level::info, message, metadata); }
  void notice(std::string_view message, LogMetadata metadata = {}) const { log(Level::notice, message, metadata); }
  void warning(std::string_view message, LogMetadata metadata = {}) const { log(Level::warning, message, metadata); }
  void error(std::string_view message, LogMetadata metadata = {}) const { log(Level::error, message, metadata); }
  void critical(std::string_view message, LogMetadata metadata = {}) const { log(Level::critical, message, metadata); }

  void log(Level level, std::string_view message, LogMetadata metadata) const;
  bool isEnabled(Level level) const;
  const std::string& label() const { return label_; }

  static void setLevel(Level level);
  static Level level();
  static void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
  static void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

  static std::string_view levelName(Level level);

 private:
  std::string label_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace ambrell
