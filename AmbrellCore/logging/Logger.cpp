/*
 * Turns a level, a message and its metadata into one line of text and hands it to spdlog, which
 * adds the time stamp. A line must first pass the process-wide threshold, is then assembled with
 * level name and label, and leaves through one distributing sink that the loggers share. Threshold
 * and sink are static state, so a change to either also reaches loggers built earlier.
 */
#include "AmbrellCore/logging/Logger.h"

#include <atomic>
#include <charconv>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace ambrell {

namespace {

// Guards no other data, so relaxed loads and stores are enough.
std::atomic<Logger::Level> threshold{Logger::Level::info};

// Built on the first call, which C++ makes thread-safe for a local static, so even a logger
// constructed during static initialisation finds it ready.
std::shared_ptr<spdlog::sinks::dist_sink_mt> sharedSinks() {
  static const auto sinks = [] {
    auto distribution = std::make_shared<spdlog::sinks::dist_sink_mt>();
    distribution->add_sink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    // Prints no level or logger name, since log() has already put both into the text.
    distribution->set_pattern("%Y-%m-%dT%H:%M:%S.%e %v");
    return distribution;
  }();
  return sinks;
}

spdlog::level::level_enum spdlogLevel(Logger::Level level) {
  switch (level) {
    case Logger::Level::trace: return spdlog::level::trace;
    case Logger::Level::debug: return spdlog::level::debug;
    case Logger::Level::info:
    // spdlog has no notice level; the text of the line still says "notice".
    case Logger::Level::notice: return spdlog::level::info;
    case Logger::Level::warning: return spdlog::level::warn;
    case Logger::Level::error: return spdlog::level::err;
    case Logger::Level::critical: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

// Values with spaces, quotes or nothing at all are quoted, so that a line splits back into its pairs.
void appendValue(std::string& line, const std::string& value) {
  // A backslash alone forces no quotes: C:\dir stays as it is, while C:\my dir becomes "C:\\my
  // dir".
  const bool plain = !value.empty() && value.find_first_of(" \"=\n\r\t") == std::string::npos;
  if (plain) {
    line += value;
    return;
  }
  line += '"';
  for (const char c : value) {
    switch (c) {
      case '"': line += "\\\""; break;
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\t': line += "\\t"; break;
      default: line += c;
    }
  }
  line += '"';
}

}  // namespace

LogValue::LogValue(double number) {
  // The shortest text that reads back as the same double takes at most 24 characters, so the
  // conversion cannot run out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  text_.assign(buffer, result.ptr);
}

Logger::Logger(std::string label) : label_(std::move(label)) {
  logger_ = std::make_shared<spdlog::logger>(label_, sharedSinks());
  // Lets every level through here, leaving the decision to the shared threshold.
  logger_->set_level(spdlog::level::trace);
}

// Relies on the levels being declared in rising order of severity.
bool Logger::isEnabled(Level level) const { return level >= threshold.load(std::memory_order_relaxed); }

void Logger::log(Level level, std::string_view message, LogMetadata metadata) const {
  if (!isEnabled(level)) return;
  std::string line;
  line.reserve(message.size() + label_.size() + 32);
  line += levelName(level);
  line += ' ';
  line += label_;
  line += ": ";
  line += message;
  for (const auto& [key, value] : metadata) {
    line += ' ';
    line += key;
    line += '=';
    appendValue(line, value.text());
  }
  // Passed as a finished text, not as a format string, so braces in a message print unchanged.
  logger_->log(spdlogLevel(level), std::string_view(line));
}

void Logger::setLevel(Level level) { threshold.store(level, std::memory_order_relaxed); }
Logger::Level Logger::level() { return threshold.load(std::memory_order_relaxed); }

void Logger::addSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  // Replaces any pattern the sink had, so its lines match the others. The sink must not be null.
  sink->set_pattern("%Y-%m-%dT%H:%M:%S.%e %v");
  sharedSinks()->add_sink(std::move(sink));
}

void Logger::removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) { sharedSinks()->remove_sink(sink); }

std::string_view Logger::levelName(Level level) {
  switch (level) {
    case Level::trace: return "trace";
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::notice: return "notice";
    case Level::warning: return "warning";
    case Level::error: return "error";
    case Level::critical: return "critical";
  }
  return "info";
}

}  // namespace ambrell
