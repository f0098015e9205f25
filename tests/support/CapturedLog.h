#pragma once

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

#include <QString>
#include <QtGlobal>

#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/logging/Logger.h"

namespace tarnwick::test {

// Every log line written while it lives, at the level a test sets; the level before is put back.
struct CapturedLog {
  std::ostringstream stream;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
  ambrell::Logger::Level previous = ambrell::Logger::level();

  CapturedLog() { ambrell::Logger::addSink(sink); }
  explicit CapturedLog(ambrell::Logger::Level level) : CapturedLog() { ambrell::Logger::setLevel(level); }
  ~CapturedLog() {
    ambrell::Logger::removeSink(sink);
    ambrell::Logger::setLevel(previous);
  }

  std::string text() const { return stream.str(); }
  bool contains(std::string_view part) const { return stream.str().find(part) != std::string::npos; }
};

// Every Qt message while it lives, besides the application's log; messages may come from any thread.
class CapturedQtMessages {
 public:
  CapturedQtMessages() {
    instance() = this;
    previous_ = qInstallMessageHandler(&handle);
  }
  ~CapturedQtMessages() {
    qInstallMessageHandler(previous_);
    instance() = nullptr;
  }
  bool contains(const QString& part) const {
    const std::lock_guard lock(mutex_);
    return text_.contains(part);
  }

 private:
  static CapturedQtMessages*& instance() {
    static CapturedQtMessages* current = nullptr;
    return current;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (CapturedQtMessages* self = instance()) {
      {
        const std::lock_guard lock(self->mutex_);
        self->text_ += message + u'\n';
      }
      if (self->previous_) self->previous_(type, context, message);
    }
  }
  QtMessageHandler previous_ = nullptr;
  mutable std::mutex mutex_;
  QString text_;
};

}  // namespace tarnwick::test
