// The application's memory at rest, signed in to the demo world of the service double:
//   tarnwick-idle-memory TARNWICK FAKESERVICE
// The double is started on loopback, and an account of it is stored in a profile of fresh, empty home
// and XDG folders the way a sign-in stores it (the token in the keychain, the account in the
// profile's settings). The application is then started in that profile, as on any launch after the
// first: signed in, without the login page. 10 s after it has shown its first history page, the
// proportional set size of the application and of every process it started (/proc/PID/smaps_rollup)
// is printed as the figure `app pss_idle_mb`; it reads "skipped" when no history page shows within
// 60 s. Needs a Secret Service (bench/run gives it a private session bus with a throwaway keyring).
#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/shell/AccountSwitcher.h"
#include "app/shell/AppProfile.h"
#include "app/shell/Keychain.h"
#include "app/shell/Preferences.h"
#include "bench/support/ServiceDoubleProcess.h"

namespace {

using namespace tarnwick;

constexpr int kSettleMs = 10'000;
constexpr int kStartTimeoutMs = 60'000;
// The double signs in any token; this one reaches nothing else.
constexpr const char* kToken = "idle-memory-bench-token";

void settle(const Keychain& keychain) {
  bench::runUntil([&] { return !keychain.busy(); }, 10'000);
}

// The proportional set size of a process and of all its descendants, in kB; 0 when it is gone.
double pssKilobytes(qint64 pid) {
  double total = 0;
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (rollup.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : rollup.readAll().split('\n')) {
      if (line.startsWith("Pss:")) total += line.mid(4).trimmed().split(' ').first().toDouble();
    }
  }
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(task + QStringLiteral("/children")));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' ')) {
      if (!child.trimmed().isEmpty()) total += pssKilobytes(child.trimmed().toLongLong());
    }
  }
  return total;
}

// Stores the double's signed-in user as the profile's active account, as a sign-in does.
bool storeAccount(const AppProfile& profile) {
  ambrell::DiscordREST rest;
  rest.setToken(ambrell::Secret(kToken));
  std::optional<ambrell::CurrentUser> user;
  try {
    user = QCoro::waitFor(rest.getReq<ambrell::CurrentUser>("users/@me"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarnwick-idle-memory: the double's user could not be read: %s\n", error.what());
    return false;
  }
  Preferences preferences(profile.settingsFile());
  Keychain keychain(profile.bundleId());
  AccountSwitcher accounts(keychain, preferences);
  accounts.readStoredTokens();
  settle(keychain);
  accounts.setPendingToken(ambrell::Secret(kToken));
  accounts.onSignedIn(*user);
  settle(keychain);
  return keychain.state(AccountSwitcher::tokenKeychainKey) == Keychain::ReadState::found;
}

}  // namespace

int main(int argc, char** argv) {
  // Everything the profile stores goes into folders of this run; the application gets the same.
  QTemporaryDir home;
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    qputenv(name, (home.path() + u'/' + QString::fromLatin1(name)).toLocal8Bit());
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: tarnwick-idle-memory TARNWICK FAKESERVICE\n");
    return 2;
  }

  QProcess service;
  const std::optional<bench::ServiceAddresses> addresses = bench::startServiceDouble(service, arguments[2]);
  if (!addresses) {
    std::fprintf(stderr, "tarnwick-idle-memory: the service double did not report its addresses\n");
    return 1;
  }
  const QStringList profileArguments{QStringLiteral("--profile"), QStringLiteral("bench"),
                                     QStringLiteral("--base-url"), addresses->base,
                                     QStringLiteral("--gateway"), addresses->gateway,
                                     QStringLiteral("--cdn"), addresses->base + QStringLiteral("cdn/")};
  const auto profile = AppProfile::fromArguments(QStringList{arguments[1]} + profileArguments);
  if (!std::holds_alternative<AppProfile>(profile)) return 1;
  std::get<AppProfile>(profile).applyAddresses();
  if (!storeAccount(std::get<AppProfile>(profile))) {
    std::fprintf(stderr, "tarnwick-idle-memory: the account could not be stored\n");
    return 1;
  }

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  QProcess app;
  app.setProcessEnvironment(environment);
  app.start(arguments[1], profileArguments);
  QByteArray log;
  const bool shown = bench::runUntil([&] {
    log += app.readAllStandardError();
    return log.contains("History page loaded") || app.state() == QProcess::NotRunning;
  }, kStartTimeoutMs);
  int status = 0;
  if (!shown || app.state() == QProcess::NotRunning) {
    // Not a figure of this build: said so in the figures, with the application's log beside it.
    std::printf("app pss_idle_mb: skipped (no history page shown within %d s)\n", kStartTimeoutMs / 1000);
    std::fprintf(stderr, "tarnwick-idle-memory: the application's log:\n%s\n", log.constData());
  } else {
    // Its output is read all along, so that the application never waits on a full pipe.
    bench::runUntil([&] {
      app.readAllStandardError();
      return app.state() == QProcess::NotRunning;
    }, kSettleMs);
    if (app.state() == QProcess::NotRunning) {
      std::fprintf(stderr, "tarnwick-idle-memory: the application ended while at rest\n");
      status = 1;
    } else {
      std::printf("app pss_idle_mb: %.1f MB\n", pssKilobytes(app.processId()) / 1024.0);
    }
  }
  app.kill();
  app.waitForFinished();
  service.terminate();
  service.waitForFinished();
  return status;
}
