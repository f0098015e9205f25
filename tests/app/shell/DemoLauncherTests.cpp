// `scripts/run --demo`, run offscreen: it starts the service double and the application in the
// profile "demo" pointed at it, and leaves no process behind once the application has quit.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace tarnwick {
namespace {

struct Child {
  qint64 pid = 0;
  QByteArray name;
  QList<QByteArray> arguments;
};

QByteArray readProc(qint64 pid, const char* file) {
  QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
  return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

// The running processes whose parent is `parent`.
std::vector<Child> childrenOf(qint64 parent) {
  std::vector<Child> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    // "pid (name) state ppid …": the name may hold spaces, so read after its closing parenthesis.
    const QByteArray stat = readProc(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[1].toLongLong() != parent || fields[0] == "Z") continue;
    children.push_back({pid, readProc(pid, "comm").trimmed(), readProc(pid, "cmdline").split('\0')});
  }
  return children;
}

bool running(qint64 pid) {
  const QByteArray stat = readProc(pid, "stat");
  return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

std::optional<Child> childNamed(const std::vector<Child>& children, const QByteArray& name) {
  for (const auto& child : children)
    if (QFileInfo(QString::fromLocal8Bit(child.arguments.value(0))).fileName().toLocal8Bit() == name) return child;
  return std::nullopt;
}

TEST(DemoLauncher, StartsTheDoubleAndTheApplicationAndLeavesNoneBehindWhenTheApplicationQuits) {
  // The script builds and runs the default preset: only that build's tests run it, so that no other
  // build is started from inside a test run.
  const QString defaultTests = QDir(QStringLiteral(TARNWICK_SOURCE_DIR "/build/default/tests")).canonicalPath();
  if (QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath() != defaultTests)
    GTEST_SKIP() << "runs in the default preset's build only";

  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));

  QProcess script;
  script.setProcessEnvironment(environment);
  script.setProcessChannelMode(QProcess::MergedChannels);
  script.start(QStringLiteral("bash"), {QStringLiteral(TARNWICK_SOURCE_DIR "/scripts/run"), QStringLiteral("--demo")});
  ASSERT_TRUE(script.waitForStarted(10'000));
  const qint64 scriptPid = script.processId();

  QByteArray output;
  std::optional<Child> app, service;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 90'000 && script.state() == QProcess::Running) {
    script.waitForReadyRead(100);
    output += script.readAll();
    const auto children = childrenOf(scriptPid);
    app = childNamed(children, "tarnwick");
    service = childNamed(children, "tarnwick-fakeservice");
    if (app && service && output.contains("First frame shown")) break;
  }
  ASSERT_TRUE(app && service && output.contains("First frame shown")) << output.toStdString();

  EXPECT_TRUE(app->arguments.contains("--profile") && app->arguments.contains("demo")) << output.toStdString();
  EXPECT_TRUE(app->arguments.contains("--gateway"));
  const bool unsandboxed = readProc(app->pid, "environ").split('\0').contains("QTWEBENGINE_DISABLE_SANDBOX=1");
  EXPECT_EQ(unsandboxed, geteuid() == 0) << "without its sandbox only as root";

  // The application quits: the script ends, and the double with it.
  ASSERT_EQ(::kill(pid_t(app->pid), SIGTERM), 0);
  ASSERT_TRUE(script.waitForFinished(30'000)) << output.toStdString();
  output += script.readAll();
  EXPECT_FALSE(running(service->pid)) << output.toStdString();
  EXPECT_FALSE(running(app->pid));
  EXPECT_TRUE(childrenOf(scriptPid).empty());
}

}  // namespace
}  // namespace tarnwick
