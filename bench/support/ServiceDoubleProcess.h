#pragma once

#include <functional>
#include <optional>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarnwick::bench {

// Runs the event loop until `done` holds or `timeoutMs` passed; false on the time-out.
bool runUntil(const std::function<bool()>& done, int timeoutMs);

// Where the service double listens: the base address of its REST API (before "api/v9") and its
// gateway's address.
struct ServiceAddresses {
  QString base;
  QString gateway;
};

// Starts the service double (`program` is tarnwick-fakeservice) with `arguments`, its errors passed
// on to this process's; the addresses it reports once it listens, none when it reports none within
// `timeoutMs` (a large world takes the double a while to read).
std::optional<ServiceAddresses> startServiceDouble(QProcess& service, const QString& program,
                                                   const QStringList& arguments = {}, int timeoutMs = 10'000);

}  // namespace tarnwick::bench
