// The application's memory at rest, signed in to the demo world of the service double:
//   tarnwick-idle-memory TARNWICK FAKESERVICE QT_MINIMAL FRAME_CLOCK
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
//     in by itself), measured 30 s after the first history page;
//   `app pss_x11_limits_mb`: the `app pss_x11_mb` launch against the double's hostile world, on its
//     channel at the service's limits ("limits" of the guild "Hostile content"), 10 s after that
//     channel's history page;
//   `app open_x11_max_frame`, `app open_limits_x11_max_frame`: the longest frame of the ordinary and
//     of the limits launch from the last frame before their history page came to the end of their
//     rest; a frame's time is the process's CPU time between two frames handed to the X server (the
//     frame clock, FRAME_CLOCK, preloaded into the application, notes each).
// A figure reads "skipped" when its program shows nothing within 60 s; the X figures do when DISPLAY
// is not set. Where the memory goes (by kind of mapping and the largest mappings) goes to standard
// error. Needs a Secret Service (bench/run gives it a private session bus with a throwaway keyring).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <variant>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

// Stores the double's signed-in user as the profile's active account, as a sign-in does, with
// `preferences` beside it.
bool storeAccount(const AppProfile& profile, const QVariantMap& preferences) {
  ambrell::DiscordREST rest;
  rest.setToken(ambrell::Secret(kToken));
  std::optional<ambrell::CurrentUser> user;
  try {
    user = QCoro::waitFor(rest.getReq<ambrell::CurrentUser>("users/@me"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarnwick-idle-memory: the double's user could not be read: %s\n", error.what());
    return false;
  }
  Preferences stored(profile.settingsFile());
  Keychain keychain(profile.bundleId());
  AccountSwitcher accounts(keychain, stored);
  accounts.readStoredTokens();
  settle(keychain);
  accounts.setPendingToken(ambrell::Secret(kToken));
  accounts.onSignedIn(*user);
  settle(keychain);
  for (auto preference = preferences.begin(); preference != preferences.end(); ++preference)
    stored.setValue(preference.key(), preference.value());
  return keychain.state(AccountSwitcher::tokenKeychainKey) == Keychain::ReadState::found;
}

struct Launch {
  QString program;
  QStringList arguments;
  QProcessEnvironment environment;
  // The line of standard error after which the program is at rest.
  QByteArray shownLine;
  int settleMs = kSettleMs;
  // Where the preloaded frame clock notes the frames, if it is preloaded.
  QString frameClockFile;
};

// What a launch showed: its memory at rest and its longest frame from the last frame before its
// shown line to the end of its rest.
struct Measured {
  std::optional<bench::ProcessMemory> memory;
  std::optional<double> longestFrameMs;
};

long long monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The longest frame in the frame clock's notes ("MONOTONIC_NS PROCESS_CPU_NS" a line) that ends after
// `fromNs`, counting from the last frame before it; nothing when no frame followed. The frames over
// 50 ms go to standard error with the time since the frame before and the time they ended at, from
// `fromNs`.
std::optional<double> longestFrameMs(const QString& frameClockFile, long long fromNs) {
  QFile file(frameClockFile);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::optional<long long> previousCpu, previousAt;
  std::optional<double> longest;
  int frames = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 2) continue;
    const long long at = fields[0].toLongLong(), cpu = fields[1].toLongLong();
    if (at > fromNs && previousCpu) {
      const double frameMs = double(cpu - *previousCpu) / 1e6;
      ++frames;
      longest = std::max(longest.value_or(0), frameMs);
      if (frameMs > 50)
        std::fprintf(stderr, "tarnwick-idle-memory: a frame of %.1f ms, %.1f ms after the one before, ended %+.0f ms after the history page\n",
                     frameMs, double(at - *previousAt) / 1e6, double(at - fromNs) / 1e6);
    }
    previousCpu = cpu;
    previousAt = at;
  }
  std::fprintf(stderr, "tarnwick-idle-memory: %d frames after the history page\n", frames);
  return longest;
}

// The memory of the launched program and its processes once it has been at rest, or nothing when
// it showed nothing (its log then goes to standard error) or ended; its longest frame too when the
// frame clock is preloaded.
Measured measure(const Launch& launch) {
  QProcess process;
  process.setProcessEnvironment(launch.environment);
  process.start(launch.program, launch.arguments);
  QByteArray log;
  const bool shown = bench::runUntil([&] {
    log += process.readAllStandardError();
    return log.contains(launch.shownLine) || process.state() == QProcess::NotRunning;
  }, kStartTimeoutMs);
  const long long shownAt = monotonicNanoseconds();
  Measured measured;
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
      measured.memory = bench::measureProcessTree(process.processId(), launch.program);
      if (!launch.frameClockFile.isEmpty()) measured.longestFrameMs = longestFrameMs(launch.frameClockFile, shownAt);
    }
  }
  process.kill();
  process.waitForFinished();
  return measured;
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

void reportFrame(const char* figure, const std::optional<double>& longestMs) {
  if (longestMs)
    std::printf("%s: %.2f ms\n", figure, *longestMs);
  else
    std::printf("%s: skipped\n", figure);
  std::fflush(stdout);
}

// The records the double at `at` answers `path` of its API with (an array), read as the signed-in
// user.
QJsonArray getArray(const bench::ServiceAddresses& at, const QString& path) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(at.base + QStringLiteral("api/v9/") + path));
  request.setRawHeader("Authorization", kToken);
  QNetworkReply* reply = network.get(request);
  bench::runUntil([&] { return reply->isFinished(); }, 10'000);
  const QJsonArray array = QJsonDocument::fromJson(reply->readAll()).array();
  delete reply;
  return array;
}

// The id of the record named `name` in `records`, or nothing.
std::optional<QString> idNamed(const QJsonArray& records, const QString& name) {
  for (const QJsonValue record : records)
    if (record[QStringLiteral("name")].toString() == name) return record[QStringLiteral("id")].toString();
  return std::nullopt;
}

std::optional<QString> guildOf(const bench::ServiceAddresses& at, const QString& name) {
  return idNamed(getArray(at, QStringLiteral("users/@me/guilds")), name);
}

std::optional<QString> channelOf(const bench::ServiceAddresses& at, const QString& guildID, const QString& name) {
  return idNamed(getArray(at, QStringLiteral("guilds/%1/channels").arg(guildID)), name);
}

}  // namespace

int main(int argc, char** argv) {
  // What this process stores goes into the folders of the launch it prepares.
  const Home serviceHome;
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 5) {
    std::fprintf(stderr, "usage: tarnwick-idle-memory TARNWICK FAKESERVICE QT_MINIMAL FRAME_CLOCK\n");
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
  // A launch after the sign-in: the account stored in the profile first, with `preferences`.
  const auto signedInLaunch = [&](const QString& profileName, const Home& home, const QString& platform,
                                  const bench::ServiceAddresses& at,
                                  const QVariantMap& preferences = {}) -> std::optional<Launch> {
    home.use();
    const QStringList profileArguments{tarnwick, QStringLiteral("--profile"), profileName, QStringLiteral("--base-url"), at.base};
    const auto profile = AppProfile::fromArguments(profileArguments);
    if (!std::holds_alternative<AppProfile>(profile)) return std::nullopt;
    std::get<AppProfile>(profile).applyAddresses();
    if (!storeAccount(std::get<AppProfile>(profile), preferences)) {
      std::fprintf(stderr, "tarnwick-idle-memory: the account could not be stored\n");
      return std::nullopt;
    }
    return appLaunch(profileName, home, platform, at);
  };
  // On the display, with the frame clock noting the launch's frames in `home`'s folder.
  const auto withFrameClock = [&](Launch launch, const QTemporaryDir& folder) {
    launch.frameClockFile = folder.filePath(QStringLiteral("frames"));
    launch.environment.insert(QStringLiteral("LD_PRELOAD"), arguments[4]);
    launch.environment.insert(QStringLiteral("TARNWICK_FRAME_CLOCK_FILE"), launch.frameClockFile);
    return launch;
  };

  int status = 0;
  {
    const Home home;
    const auto launch = signedInLaunch(QStringLiteral("bench-offscreen"), home, QStringLiteral("offscreen"), *addresses);
    if (!launch) status = 1;
    report("app pss_idle_mb", launch ? measure(*launch).memory : std::nullopt);
  }
  if (display.isEmpty()) {
    std::fprintf(stderr, "tarnwick-idle-memory: no DISPLAY, so no figures on an X display\n");
    for (const char* figure : {"app pss_x11_mb", "app open_x11_max_frame", "minimal_quick pss_x11_mb",
                               "app pss_x11_after_signin_mb", "app pss_x11_limits_mb", "app open_limits_x11_max_frame"})
      report(figure, std::nullopt);
  } else {
    {
      const Home home;
      const QTemporaryDir frames;
      const auto launch = signedInLaunch(QStringLiteral("bench-x11"), home, QStringLiteral("xcb"), *addresses);
      if (!launch) status = 1;
      const Measured measured = launch ? measure(withFrameClock(*launch, frames)) : Measured{};
      report("app pss_x11_mb", measured.memory);
      reportFrame("app open_x11_max_frame", measured.longestFrameMs);
    }
    {
      const Home home;
      Launch minimal{arguments[3], {}, QProcessEnvironment::systemEnvironment(), "First frame shown"};
      home.addTo(minimal.environment);
      minimal.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      minimal.environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
      report("minimal_quick pss_x11_mb", measure(minimal).memory);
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
        memory = measure(first).memory;
        firstStartService.terminate();
        firstStartService.waitForFinished();
      } else {
        std::fprintf(stderr, "tarnwick-idle-memory: the second service double did not report its addresses\n");
      }
      report("app pss_x11_after_signin_mb", memory);
    }
    {
      // The hostile world, started on its channel at the service's limits.
      QProcess hostileService;
      const auto hostile = bench::startServiceDouble(hostileService, arguments[2], {QStringLiteral("--hostile")}, 60'000);
      const std::optional<QString> guild = hostile ? guildOf(*hostile, QStringLiteral("Hostile content")) : std::nullopt;
      const std::optional<QString> channel = guild ? channelOf(*hostile, *guild, QStringLiteral("limits")) : std::nullopt;
      Measured measured;
      if (channel) {
        const Home home;
        const QTemporaryDir frames;
        auto launch = signedInLaunch(QStringLiteral("bench-x11-limits"), home, QStringLiteral("xcb"), *hostile,
                                     {{QStringLiteral("lastSelectedGuild"), *guild}, {QStringLiteral("lastCh.") + *guild, *channel}});
        if (launch) {
          launch->shownLine = "History page loaded channel=" + channel->toLatin1();
          measured = measure(withFrameClock(*launch, frames));
        } else {
          status = 1;
        }
      } else {
        std::fprintf(stderr, "tarnwick-idle-memory: the hostile double did not start or has no channel \"limits\"\n");
        status = 1;
      }
      hostileService.terminate();
      hostileService.waitForFinished();
      report("app pss_x11_limits_mb", measured.memory);
      reportFrame("app open_limits_x11_max_frame", measured.longestFrameMs);
    }
  }
  service.terminate();
  service.waitForFinished();
  return status;
}
