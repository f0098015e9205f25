/*
 * Writes a short text report when one of five fatal signals arrives, then lets the signal end the
 * process. start() fills the global buffers and only then installs onCrash(), which takes its
 * folder, version and user from those globals and builds everything else in arrays on its own
 * stack. The user id may change at any time after that, so its bytes in gUser count only up to the
 * length held in gUserLength. gStarted pairs start() with close(), so a repeated call of either
 * does nothing.
 */
#include "app/core/CrashReporter.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("CrashReporter");

constexpr int kCaughtSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kUserCapacity = 64;
constexpr int kMaxFrames = 128;

// What the handler reads: filled before the handlers are installed (the folder, the version) or
// published through an atomic length (the user), so the handler needs no lock and no allocation.
char gFolder[4096];
char gVersion[128];
char gUser[kUserCapacity];
std::atomic<std::size_t> gUserLength{0};
// Static, because the kernel keeps using this memory after start() returns. The handler's path
// buffer and its array of 128 frame pointers live here when the main thread crashes.
alignas(16) char gAlternateStack[256 * 1024];
std::atomic<bool> gStarted{false};

// ---- async-signal-safe helpers: plain write(2) of bytes and decimal numbers.

void writeBytes(int fd, const char* bytes, std::size_t count) {
  // write() may take fewer bytes than asked, so the loop goes on from where it stopped. An error
  // or a zero result gives up, which leaves a shortened report instead of a handler that never
  // ends.
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written <= 0) return;
    bytes += written;
    count -= std::size_t(written);
  }
}

void writeText(int fd, const char* text) { writeBytes(fd, text, std::strlen(text)); }

// Appends the decimal digits of `number` at `out`, returns the end.
char* appendNumber(char* out, long long number) {
  char digits[24];
  int count = 0;
  bool negative = number < 0;
  // Negated as unsigned, because the smallest long long has no positive counterpart and negating
  // it directly would overflow.
  unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  // Digits come out last first and are then copied backwards: 305 is stored as 5, 0, 3. The body
  // runs at least once, so 0 gives "0" and not an empty text.
  do {
    digits[count++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0);
  if (negative) *out++ = '-';
  while (count > 0) *out++ = digits[--count];
  return out;
}

void writeNumber(int fd, long long number) {
  char text[24];
  const char* end = appendNumber(text, number);
  writeBytes(fd, text, std::size_t(end - text));
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
  }
}

void onCrash(int signal, siginfo_t*, void*) {
  // <folder>/crash-<seconds>-<pid>.txt
  char path[sizeof gFolder + 64];
  char* end = path;
  const std::size_t folderLength = std::strlen(gFolder);
  std::memcpy(end, gFolder, folderLength);
  end += folderLength;
  std::memcpy(end, "/crash-", 7);
  end += 7;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  end = appendNumber(end, now.tv_sec);
  *end++ = '-';
  end = appendNumber(end, ::getpid());
  // Five bytes: the fifth is the terminating zero that open() needs.
  std::memcpy(end, ".txt", 5);

  // O_EXCL refuses a path that already exists, so an earlier report is never overwritten. When the
  // open fails, the report is skipped and the signal is still raised below.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    writeText(fd, "Tarnwick crash report\nsignal: ");
    writeNumber(fd, signal);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\nversion: ");
    writeText(fd, gVersion);
    writeText(fd, "\nuser: ");
    // The acquire pairs with the release in setUser(): a length seen here guarantees that the
    // bytes it covers are visible. gUser has no terminator, so it is written by length.
    const std::size_t userLength = gUserLength.load(std::memory_order_acquire);
    if (userLength > 0) writeBytes(fd, gUser, userLength);
    else writeText(fd, "none");
    writeText(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    // Comes last, as it is the step most likely to fail in a damaged process; by now the lines
    // above have already been handed to the system.
    const int frameCount = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, frameCount, fd);
    ::close(fd);
  }
  // The handler was reset to the default action on entry; raising again ends the process as the
  // signal would have (a core dump where the system keeps them).
  ::raise(signal);
}

void copyInto(char* buffer, std::size_t capacity, const QByteArray& text) {
  // Longer text is cut to leave room for the terminator: a version of 200 bytes keeps its first
  // 127.
  const std::size_t length = std::min(std::size_t(text.size()), capacity - 1);
  std::memcpy(buffer, text.constData(), length);
  buffer[length] = '\0';
}

}  // namespace

void CrashReporter::start(const QString& reportFolder, const QString& version) {
  if (gStarted.exchange(true)) return;
  if (!QDir().mkpath(reportFolder)) {
    log.error("Crash report folder cannot be made; crashes are not reported");
    return;
  }
  QFile::setPermissions(reportFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  copyInto(gFolder, sizeof gFolder, QFile::encodeName(reportFolder));
  copyInto(gVersion, sizeof gVersion, version.toUtf8());

  // The first backtrace loads the unwinder; done here, so the handler loads nothing.
  void* warmUp[1];
  backtrace(warmUp, 1);

  stack_t alternate{};
  alternate.ss_sp = gAlternateStack;
  alternate.ss_size = sizeof gAlternateStack;
  if (sigaltstack(&alternate, nullptr) != 0) log.error("No alternate signal stack; a stack overflow is not reported");

  struct sigaction action{};
  action.sa_sigaction = onCrash;
  // SA_RESETHAND restores the default action on entry, so the raise() in onCrash() cannot call the
  // handler again. SA_NODEFER leaves the signal unblocked, so that raise() acts at once.
  // SA_ONSTACK selects the alternate stack, without which a stack overflow would leave the handler
  // no room to run.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const int signal : kCaughtSignals) sigaction(signal, &action, nullptr);
}

void CrashReporter::close() {
  if (!gStarted.exchange(false)) return;
  for (const int signal : kCaughtSignals) std::signal(signal, SIG_DFL);
}

void CrashReporter::setUser(const std::string& id) {
  gUserLength.store(0, std::memory_order_release);
  const std::size_t length = std::min(id.size(), kUserCapacity - 1);
  std::memcpy(gUser, id.data(), length);
  // Published after the copy, so a reader that sees this length also sees the new bytes.
  gUserLength.store(length, std::memory_order_release);
}

void CrashReporter::clearUser() { gUserLength.store(0, std::memory_order_release); }

std::string CrashReporter::currentUser() {
  return std::string(gUser, gUserLength.load(std::memory_order_acquire));
}

}  // namespace tarnwick
