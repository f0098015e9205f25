#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/logging/Logger.h"

namespace tarnwick::test {

// Collects every log line written while it lives; restores the log level afterwards.
struct CapturedLog {
  std::ostringstream stream;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
  ambrell::Logger::Level previous = ambrell::Logger::level();

  explicit CapturedLog(ambrell::Logger::Level level = ambrell::Logger::level()) {
    ambrell::Logger::setLevel(level);
    ambrell::Logger::addSink(sink);
  }
  ~CapturedLog() {
    ambrell::Logger::removeSink(sink);
    ambrell::Logger::setLevel(previous);
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::string text() const { return stream.str(); }
  bool contains(const std::string& fragment) const { return text().find(fragment) != std::string::npos; }
};

}  // namespace tarnwick::test
