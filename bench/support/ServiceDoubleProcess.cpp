/*
 * Starts the service double as a child process and learns its addresses from the line it prints.
 * startServiceDouble collects output through runUntil, which keeps the event loop turning until a
 * condition holds or time runs out.
 */
#include "bench/support/ServiceDoubleProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace tarnwick::bench {

bool runUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// The double prints "gateway ws://127.0.0.1:P/ rest http://127.0.0.1:Q/api/v9" once it listens.
std::optional<ServiceAddresses> startServiceDouble(QProcess& service, const QString& program,
                                                   const QStringList& arguments, int timeoutMs) {
  // Error output goes to this process's own, so it cannot mix with the line parsed below.
  service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  service.start(program, arguments);
  QByteArray line;
  runUntil([&] {
    // The line may arrive in pieces, so they are collected until a line break.
    line += service.readAllStandardOutput();
    return line.contains('\n') || service.state() == QProcess::NotRunning;
  }, timeoutMs);
  const QList<QByteArray> words = line.trimmed().split(' ');
  // Also catches a time-out or an early exit, which leave the line incomplete.
  if (words.size() != 4 || words[0] != "gateway" || words[2] != "rest" || !words[3].endsWith("api/v9")) return std::nullopt;
  // Cuts the six characters "api/v9" but keeps the slash: ":9000/api/v9" becomes ":9000/".
  return ServiceAddresses{QString::fromUtf8(words[3].chopped(6)), QString::fromUtf8(words[1])};
}

}  // namespace tarnwick::bench
