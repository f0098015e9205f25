// First frame of the application against a minimal Qt Quick program, measured in the same run:
//   tarnwick-firstframe TARNWICK QT_MINIMAL [RUNS]
// Each run starts the program in fresh, empty home and XDG folders (the application in a profile of
// its own), and takes the time from starting the process to the line "First frame shown" on its
// standard error. The two programs take turns; the medians are printed as figures, with whether the
// browser engine was loaded into the application at its first frame.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Run {
  double milliseconds = -1;
  bool webEngineLoaded = false;
};

Run measure(const QString& program, const QStringList& arguments) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    environment.insert(QString::fromLatin1(name), home.path() + u'/' + QString::fromLatin1(name));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));

  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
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
      if (maps.open(QIODevice::ReadOnly)) run.webEngineLoaded = maps.readAll().contains("libQt6WebEngine");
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
  // One run of each first, not counted: the disk cache then holds both programs and their libraries.
  measure(arguments[1], {QStringLiteral("--profile"), QStringLiteral("bench")});
  measure(arguments[2], {});

  std::vector<double> app, minimal;
  bool webEngine = false;
  for (int i = 0; i < runs; ++i) {
    const Run a = measure(arguments[1], {QStringLiteral("--profile"), QStringLiteral("bench")});
    const Run m = measure(arguments[2], {});
    if (a.milliseconds < 0 || m.milliseconds < 0) return 1;
    app.push_back(a.milliseconds);
    minimal.push_back(m.milliseconds);
    webEngine = webEngine || a.webEngineLoaded;
  }
  std::printf("first_frame: %.1f ms\n", median(app));
  std::printf("qt_minimal: %.1f ms\n", median(minimal));
  std::printf("webengine_at_first_frame: %s\n", webEngine ? "yes" : "no");
  return 0;
}
