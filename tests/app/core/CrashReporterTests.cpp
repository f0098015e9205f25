#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AmbrellCore/util/Secret.h"
#include "app/core/CrashReporter.h"
#include "app/shell/HangWatchdog.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EventLoop.h"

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

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child did not end";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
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

TEST(HangWatchdog, ABlockedMainThreadIsLoggedOnceForTheWholeHang) {
  test::CapturedLog log;
  HangWatchdog watchdog(std::chrono::milliseconds(400), std::chrono::milliseconds(50));
  test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  test::waitUntil([] { return false; }, std::chrono::milliseconds(300));
  const std::string text = log.text();
  const auto first = text.find("App hang");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("App hang", first + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace tarnwick
