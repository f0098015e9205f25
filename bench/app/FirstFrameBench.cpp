// First frame of the application against a minimal Qt Quick program, measured in the same run:
//   tarnwick-firstframe TARNWICK QT_MINIMAL [RUNS]
// Each run starts the program in fresh, empty home and XDG folders (the application in a profile of
// its own), and takes the time from starting the process to the line "First frame shown" on its
// standard error. The two programs take turns; the medians are printed as figures, with whether the
// browser engine, and whether the media or speech framework, was loaded into the application at its
// first frame.
//
// The application starts signed in, so that its first frame is the main window (its loading overlay,
// with the content beneath made right after), not the login screen: each run's preferences hold a
// stored account, whose token is in the keyring of the session the benchmark runs in, and the
// profile's addresses point at a loopback port where nothing listens, so no network takes part.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "app/accounts/AccountMeta.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppProfile.h"
#include "app/core/Keychain.h"
#include "app/core/Preferences.h"

namespace {

const QString kProfile = QStringLiteral("bench");
const QString kNowhere = QStringLiteral("127.0.0.1:9");

tarnwick::AppProfile benchProfile() {
  return std::get<tarnwick::AppProfile>(
      tarnwick::AppProfile::fromArguments({QStringLiteral("tarnwick"), QStringLiteral("--profile"), kProfile}));
}

// The stored account's token, in the keyring the application reads; whether the keyring holds it
// (read back after the write).
bool storeToken() {
  tarnwick::Keychain keychain(benchProfile().bundleId());
  keychain.save(tarnwick::AccountSwitcher::tokenKeychainKey, QByteArrayLiteral(R"({"1":"bench-token"})"));
  std::optional<tarnwick::Keychain::ReadState> readBack;
  QEventLoop loop;
  keychain.reload(tarnwick::AccountSwitcher::tokenKeychainKey, &loop, [&](tarnwick::Keychain::ReadState state) {
    readBack = state;
    loop.quit();
  });
  QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
  if (!readBack) loop.exec();
  return readBack == tarnwick::Keychain::ReadState::found;
}

// The stored account's record, in the preferences of the run whose configuration folder is `config`.
// A record needs an avatar address to be read back (one on the loopback port, never fetched before the
// first frame); without one the account is dropped and the run would measure the login screen.
void storeAccount(const QString& config) {
  tarnwick::Preferences preferences(config + QStringLiteral("/tarnwick/tarnwick-") + kProfile + QStringLiteral(".ini"));
  const QUrl avatar(QStringLiteral("http://") + kNowhere + QStringLiteral("/cdn/embed/avatars/1.png"));
  preferences.setValue(tarnwick::AccountSwitcher::META_KEY,
                       tarnwick::encodeAccountList({tarnwick::AccountMeta{"1", "0001", "bench", avatar}}));
  preferences.setValue(tarnwick::AccountSwitcher::ACTIVE_KEY, QStringLiteral("1"));
  preferences.sync();
}

struct Run {
  double milliseconds = -1;
  bool webEngineLoaded = false;
  bool mediaLoaded = false;
};

// `prepareConfig` puts files into the run's configuration folder before the program starts.
Run measure(const QString& program, const QStringList& arguments,
            const std::function<void(const QString&)>& prepareConfig = {}) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    environment.insert(QString::fromLatin1(name), home.path() + u'/' + QString::fromLatin1(name));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  if (prepareConfig) prepareConfig(home.path() + QStringLiteral("/XDG_CONFIG_HOME"));

  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  // The line comes on standard error: waiting for output wakes on that channel only when it is the
  // one read, otherwise each wait runs its full 50 ms and the time lands on the next multiple of it.
  process.setReadChannel(QProcess::StandardError);
  QByteArray output;
  Run run;
  QElapsedTimer clock;
  clock.start();
  process.start(program, arguments);
  while (process.state() != QProcess::NotRunning && clock.elapsed() < 30'000) {
    if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning) break;
    output += process.readAllStandardError();
    if (output.contains("First frame shown")) {
      run.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
      if (maps.open(QIODevice::ReadOnly)) {
        const QByteArray mapped = maps.readAll();
        run.webEngineLoaded = mapped.contains("libQt6WebEngine");
        run.mediaLoaded = mapped.contains("libQt6Multimedia") || mapped.contains("libQt6TextToSpeech");
      }
      break;
    }
  }
  process.kill();
  process.waitForFinished();
  if (run.milliseconds < 0) std::fprintf(stderr, "%s: no first frame\n%s\n", qPrintable(program), output.constData());
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: tarnwick-firstframe TARNWICK QT_MINIMAL [RUNS]\n");
    return 2;
  }
  const int runs = arguments.size() > 3 ? arguments[3].toInt() : 7;
  if (!storeToken()) {
    std::fprintf(stderr, "tarnwick-firstframe: the keyring did not take the stored account's token\n");
    return 1;
  }
  const QStringList signedIn{QStringLiteral("--profile"), kProfile,
                             QStringLiteral("--base-url"), QStringLiteral("http://") + kNowhere + u'/',
                             QStringLiteral("--gateway"), QStringLiteral("ws://") + kNowhere + u'/',
                             QStringLiteral("--cdn"), QStringLiteral("http://") + kNowhere + QStringLiteral("/cdn/")};
  // One run of each first, not counted: the disk cache then holds both programs and their libraries.
  measure(arguments[1], signedIn, storeAccount);
  measure(arguments[2], {});

  std::vector<double> app, minimal;
  bool webEngine = false;
  bool media = false;
  for (int i = 0; i < runs; ++i) {
    const Run a = measure(arguments[1], signedIn, storeAccount);
    const Run m = measure(arguments[2], {});
    if (a.milliseconds < 0 || m.milliseconds < 0) return 1;
    app.push_back(a.milliseconds);
    minimal.push_back(m.milliseconds);
    webEngine = webEngine || a.webEngineLoaded;
    media = media || a.mediaLoaded;
  }
  std::printf("first_frame: %.1f ms\n", median(app));
  std::printf("qt_minimal: %.1f ms\n", median(minimal));
  std::printf("webengine_at_first_frame: %s\n", webEngine ? "yes" : "no");
  std::printf("media_at_first_frame: %s\n", media ? "yes" : "no");
  return 0;
}
