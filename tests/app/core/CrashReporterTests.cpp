#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <spdlog/sinks/base_sink.h>

#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/util/Secret.h"
#include "app/core/CrashReporter.h"
#include "app/shell/HangWatchdog.h"

namespace tarnwick {
namespace {

constexpr const char* kToken = "mfa.crash-test-token-Zq81";

// A real invalid write, not a raised signal; the undefined-behaviour checker must let it happen.
__attribute__((no_sanitize_undefined)) void writeToNowhere() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// The child's end: a signed-in account with its token in memory, then the crash.
[[noreturn]] void crashWithTokenInMemory(const QString& reports, int signal) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  CrashReporter::start(reports, QStringLiteral("9.9.9 (42)"));
  CrashReporter::setUser("123456789012345678");
  const ambrell::Secret token{std::string(kToken)};
  asm volatile("" : : "r"(&token) : "memory");
  if (signal == SIGSEGV) writeToNowhere();
  if (signal == SIGABRT) std::abort();
  _exit(0);
}

// Waits for the child process to end (its process descriptor becomes readable), without reaping it.
bool endsWithin(pid_t child, std::chrono::milliseconds timeout) {
  const int descriptor = int(syscall(SYS_pidfd_open, child, 0));
  if (descriptor < 0) {
    ADD_FAILURE() << "no process descriptor for the child: " << std::strerror(errno);
    return false;
  }
  pollfd ended{descriptor, POLLIN, 0};
  int ready = 0;
  do ready = poll(&ended, 1, int(timeout.count()));
  while (ready < 0 && errno == EINTR);
  close(descriptor);
  return ready == 1;
}

TEST(CrashReporter, ACrashingChildLeavesAReportWithoutAToken) {
  const struct {
    int signal;
    const char* line;
  } rows[] = {{SIGSEGV, "signal: 11 (SIGSEGV)"}, {SIGABRT, "signal: 6 (SIGABRT)"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    QTemporaryDir folder;
    const QString reports = folder.filePath(QStringLiteral("crashes"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) crashWithTokenInMemory(reports, row.signal);

    ASSERT_TRUE(endsWithin(child, std::chrono::seconds(30))) << "the child did not end";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the process ends by its signal, as without the reporter; status " << status;
    EXPECT_EQ(WTERMSIG(status), row.signal);

    const QStringList files = QDir(reports).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile report(QDir(reports).filePath(files.front()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains(row.line)) << text.toStdString();
    EXPECT_TRUE(text.contains("version: 9.9.9 (42)"));
    EXPECT_TRUE(text.contains("user: 123456789012345678"));
    EXPECT_TRUE(text.contains("backtrace:\n"));
    EXPECT_FALSE(text.contains(kToken));
    struct stat folderStatus {};
    ASSERT_EQ(::stat(QFile::encodeName(reports).constData(), &folderStatus), 0);
    EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);
  }
}

// Counts the "App hang" lines as the watchdog's thread writes them, for a main thread that waits
// for them without running its event loop.
class HangLines : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Blocks the calling thread until `count` lines were written or `timeout` passed; whether they were.
  bool waitFor(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(linesMutex_);
    return written_.wait_for(lock, timeout, [&] { return lines_ >= count; });
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (std::string_view(message.payload.data(), message.payload.size()).find("App hang") == std::string_view::npos) return;
    {
      const std::lock_guard lock(linesMutex_);
      ++lines_;
    }
    written_.notify_all();
  }
  void flush_() override {}

 private:
  std::mutex linesMutex_;
  std::condition_variable written_;
  int lines_ = 0;
};

TEST(HangWatchdog, ABlockedMainThreadIsLoggedOnceForTheWholeHang) {
  constexpr std::chrono::milliseconds pingInterval{50};
  const auto lines = std::make_shared<HangLines>();
  ambrell::Logger::addSink(lines);
  HangWatchdog watchdog(std::chrono::milliseconds(400), pingInterval);
  // The main thread hangs: it waits, without its event loop, until the hang is logged, and hangs on for
  // many more of the watchdog's rounds, in which no second line may come.
  EXPECT_TRUE(lines->waitFor(1, std::chrono::seconds(10))) << "the hang was not logged";
  EXPECT_FALSE(lines->waitFor(2, 20 * pingInterval)) << "the same hang was logged again";
  ambrell::Logger::removeSink(lines);
}

}  // namespace
}  // namespace tarnwick
