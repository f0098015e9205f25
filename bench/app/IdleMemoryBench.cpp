// The application's memory at rest, signed in to the demo world of the service double:
//   tarnwick-idle-memory TARNWICK FAKESERVICE QT_MINIMAL
// The double is started on loopback. Each launch gets a profile of its own in fresh, empty home and
// XDG folders. Figures (the proportional set size of the program and of every process it started,
// resident and swapped out together, /proc/PID/smaps):
//   `app pss_idle_mb`: offscreen with the software renderer, on a launch after the sign-in (the
//     double's account stored in the profile the way a sign-in stores it: the token in the keychain,
//     the account in the profile's settings), 10 s after the first history page;
//   `app pss_x11_mb`: the same launch on the X display of DISPLAY, with the application's own choice
//     of renderer;
//   `minimal_quick pss_x11_mb`: QT_MINIMAL (the smallest Qt Quick window of the main window's size) on
//     the same display, 10 s after its first frame;
//   `app pss_x11_after_signin_mb`: a first start on that display, with no account: the login screen
//     signs in through the double's sign-in page in the real browser engine (the double's page signs
//     in by itself), measured 30 s after the first history page.
// A figure reads "skipped" when its program shows nothing within 60 s; the X figures do when DISPLAY
// is not set. Where the memory goes (by kind of mapping and the largest mappings) goes to standard
// error. Needs a Secret Service (bench/run gives it a private session bus with a throwaway keyring).
#include <cstdio>
#include <optional>
#include <variant>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppProfile.h"
#include "app/core/Keychain.h"
#include "app/core/Preferences.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ServiceDoubleProcess.h"

namespace {

using namespace tarnwick;

constexpr int kSettleMs = 10'000;
constexpr int kAfterSignInSettleMs = 30'000;
constexpr int kStartTimeoutMs = 60'000;
// The double signs in any token; this one reaches nothing else.
constexpr const char* kToken = "idle-memory-bench-token";

void settle(const Keychain& keychain) {
  bench::runUntil([&] { return !keychain.busy(); }, 10'000);
}

// Fresh, empty home and XDG folders, for one launch and for what this process stores for it.
class Home {
 public:
  Home() { use(); }
  void use() const {
    for (const char* name : kNames) qputenv(name, path(name).toLocal8Bit());
  }
  void addTo(QProcessEnvironment& environment) const {
    for (const char* name : kNames) environment.insert(QString::fromLatin1(name), path(name));
  }

 private:
  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
  QString path(const char* name) const { return folder_.path() + u'/' + QString::fromLatin1(name); }
  QTemporaryDir folder_;
};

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

struct Launch {
  QString program;
  QStringList arguments;
  QProcessEnvironment environment;
  // The line of standard error after which the program is at rest.
  QByteArray shownLine;
  int settleMs = kSettleMs;
};

// The memory of the launched program and its processes once it has been at rest, or nothing when
// it showed nothing (its log then goes to standard error) or ended.
std::optional<bench::ProcessMemory> measure(const Launch& launch) {
  QProcess process;
  process.setProcessEnvironment(launch.environment);
  process.start(launch.program, launch.arguments);
  QByteArray log;
  const bool shown = bench::runUntil([&] {
    log += process.readAllStandardError();
    return log.contains(launch.shownLine) || process.state() == QProcess::NotRunning;
  }, kStartTimeoutMs);
  std::optional<bench::ProcessMemory> memory;
  if (!shown || process.state() == QProcess::NotRunning) {
    std::fprintf(stderr, "tarnwick-idle-memory: %s showed nothing within %d s; its log:\n%s\n",
                 qPrintable(launch.program), kStartTimeoutMs / 1000, log.constData());
  } else {
    // Its output is read all along, so that the program never waits on a full pipe.
    bench::runUntil([&] {
      process.readAllStandardError();
      return process.state() == QProcess::NotRunning;
    }, launch.settleMs);
    if (process.state() == QProcess::NotRunning) {
      std::fprintf(stderr, "tarnwick-idle-memory: %s ended while at rest\n", qPrintable(launch.program));
    } else {
      memory = bench::measureProcessTree(process.processId(), launch.program);
    }
  }
  process.kill();
  process.waitForFinished();
  return memory;
}

// Prints the figure, or "skipped"; its breakdown goes to standard error.
void report(const char* figure, const std::optional<bench::ProcessMemory>& memory) {
  if (!memory) {
    std::printf("%s: skipped\n", figure);
  } else {
    std::printf("%s: %.1f MB\n", figure, memory->totalMB());
    bench::printBreakdown(stderr, figure, *memory);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // What this process stores goes into the folders of the launch it prepares.
  const Home serviceHome;
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 4) {
    std::fprintf(stderr, "usage: tarnwick-idle-memory TARNWICK FAKESERVICE QT_MINIMAL\n");
    return 2;
  }
  const QString tarnwick = arguments[1];
  const QString display = qEnvironmentVariable("DISPLAY");

  QProcess service;
  const std::optional<bench::ServiceAddresses> addresses = bench::startServiceDouble(service, arguments[2]);
  if (!addresses) {
    std::fprintf(stderr, "tarnwick-idle-memory: the service double did not report its addresses\n");
    return 1;
  }
  // Each launch in a profile of its own, so that no launch finds another's account or running copy.
  const auto appLaunch = [&](const QString& profileName, const Home& home, const QString& platform,
                            const bench::ServiceAddresses& at) {
    Launch launch{tarnwick,
                  {QStringLiteral("--profile"), profileName, QStringLiteral("--base-url"), at.base,
                   QStringLiteral("--gateway"), at.gateway, QStringLiteral("--cdn"), at.base + QStringLiteral("cdn/")},
                  QProcessEnvironment::systemEnvironment(), "History page loaded"};
    home.addTo(launch.environment);
    launch.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    launch.environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    // Offscreen without a display, so that no GL library comes in through the display's GL.
    if (platform == QLatin1String("offscreen")) {
      launch.environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
      launch.environment.remove(QStringLiteral("DISPLAY"));
    }
    return launch;
  };
  // A launch after the sign-in: the account stored in the profile first.
  const auto signedInLaunch = [&](const QString& profileName, const Home& home,
                                  const QString& platform) -> std::optional<Launch> {
    home.use();
    const QStringList profileArguments{tarnwick, QStringLiteral("--profile"), profileName,
                                       QStringLiteral("--base-url"), addresses->base};
    const auto profile = AppProfile::fromArguments(profileArguments);
    if (!std::holds_alternative<AppProfile>(profile)) return std::nullopt;
    std::get<AppProfile>(profile).applyAddresses();
    if (!storeAccount(std::get<AppProfile>(profile))) {
      std::fprintf(stderr, "tarnwick-idle-memory: the account could not be stored\n");
      return std::nullopt;
    }
    return appLaunch(profileName, home, platform, *addresses);
  };

  int status = 0;
  {
    const Home home;
    const auto launch = signedInLaunch(QStringLiteral("bench-offscreen"), home, QStringLiteral("offscreen"));
    if (!launch) status = 1;
    report("app pss_idle_mb", launch ? measure(*launch) : std::nullopt);
  }
  if (display.isEmpty()) {
    std::fprintf(stderr, "tarnwick-idle-memory: no DISPLAY, so no figures on an X display\n");
    for (const char* figure : {"app pss_x11_mb", "minimal_quick pss_x11_mb", "app pss_x11_after_signin_mb"})
      report(figure, std::nullopt);
  } else {
    {
      const Home home;
      const auto launch = signedInLaunch(QStringLiteral("bench-x11"), home, QStringLiteral("xcb"));
      if (!launch) status = 1;
      report("app pss_x11_mb", launch ? measure(*launch) : std::nullopt);
    }
    {
      const Home home;
      Launch minimal{arguments[3], {}, QProcessEnvironment::systemEnvironment(), "First frame shown"};
      home.addTo(minimal.environment);
      minimal.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      minimal.environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
      report("minimal_quick pss_x11_mb", measure(minimal));
    }
    {
      // A double of its own: its sign-in page signs in by itself only while it has had no session.
      QProcess firstStartService;
      const auto firstStartAddresses = bench::startServiceDouble(firstStartService, arguments[2]);
      const Home home;
      std::optional<bench::ProcessMemory> memory;
      if (firstStartAddresses) {
        Launch first = appLaunch(QStringLiteral("bench-x11-signin"), home, QStringLiteral("xcb"), *firstStartAddresses);
        first.settleMs = kAfterSignInSettleMs;
        memory = measure(first);
        firstStartService.terminate();
        firstStartService.waitForFinished();
      } else {
        std::fprintf(stderr, "tarnwick-idle-memory: the second service double did not report its addresses\n");
      }
      report("app pss_x11_after_signin_mb", memory);
    }
  }
  service.terminate();
  service.waitForFinished();
  return status;
}
