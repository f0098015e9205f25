// One running copy per profile: the lock in the profile's folder, and a second start of the real
// program handing over to the first.
#include <csignal>

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/shell/ProfileLock.h"
#include "tests/app/shell/ProgramEnvironment.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using Outcome = ProfileLock::Outcome;

// Sets an environment variable (none: unsets it) for the life of the object.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::optional<QByteArray>& value)
      : name_(name), before_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    value ? qputenv(name, *value) : qunsetenv(name);
  }
  ~EnvironmentOverride() { before_ ? qputenv(name_, *before_) : qunsetenv(name_); }

 private:
  const char* name_;
  std::optional<QByteArray> before_;
};

TEST(ProfileLock, ALockLeftByACopyThatIsGoneDoesNotBlockAndEachProfileFolderHasItsOwn) {
  QTemporaryDir runtime, first, second;
  EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  // What a crashed copy leaves: the file with its process id, no holder.
  QFile stale(first.filePath(QStringLiteral("running.lock")));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("4194303\n");
  stale.close();

  ProfileLock lock(first.path(), QStringLiteral("the profile \"a\""));
  EXPECT_EQ(lock.outcome(), Outcome::acquired) << lock.explanation().toStdString();
  ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
  EXPECT_EQ(stale.readAll().trimmed().toLongLong(), QCoreApplication::applicationPid());
  ProfileLock other(second.path(), QStringLiteral("the profile \"a\""));
  EXPECT_EQ(other.outcome(), Outcome::acquired) << "the same name in other folders is another profile";
  EXPECT_NE(other.socketPath(), lock.socketPath());

  // The socket lives in a folder of the user's runtime folder that only the user can enter.
  EXPECT_TRUE(lock.socketPath().startsWith(runtime.path() + QStringLiteral("/tarnwick/")));
  struct stat folder {};
  ASSERT_EQ(::stat(QFile::encodeName(runtime.path() + QStringLiteral("/tarnwick")).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(QFile::exists(lock.socketPath()));
}

TEST(ProfileLock, WithoutARuntimeFolderASecondCopySaysWhichProcessHoldsTheProfile) {
  QTemporaryDir folder;
  EnvironmentOverride noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
  ProfileLock first(folder.path(), QStringLiteral("the profile \"a\""));
  ASSERT_EQ(first.outcome(), Outcome::acquired);
  EXPECT_TRUE(first.socketPath().isEmpty()) << "never a socket in the system's temporary folder";
  ProfileLock second(folder.path(), QStringLiteral("the profile \"a\""));
  EXPECT_EQ(second.outcome(), Outcome::heldElsewhere);
  EXPECT_EQ(second.explanation().toStdString(),
            "the profile \"a\" is open already in process " + std::to_string(QCoreApplication::applicationPid()) +
                ", whose window could not be reached; close it first");
}

// The real program, twice on one profile, with folders of its own and the service double.
class TwoStarts : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started);
    ASSERT_TRUE(home.isValid());
    environment = test::programEnvironment(home);
  }
  void TearDown() override {
    for (auto& process : processes) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(20'000)) process->kill();
      process->waitForFinished(10'000);
    }
  }

  QProcess& start() {
    auto& process = *processes.emplace_back(std::make_unique<QProcess>());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString base = service.baseURL().toString();
    process.start(QStringLiteral(TARNWICK_BINARY_DIR "/app/tarnwick"),
                  {QStringLiteral("--profile"), QStringLiteral("twice"), QStringLiteral("--base-url"), base,
                   QStringLiteral("--gateway"), service.gatewayURL().toString(), QStringLiteral("--cdn"),
                   base + QStringLiteral("cdn/")});
    return process;
  }
  // Reads the process's output until it holds `text`, or the process ends.
  static bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text) {
    QElapsedTimer clock;
    clock.start();
    while (!output.contains(text) && clock.elapsed() < 60'000) {
      if (process.state() == QProcess::NotRunning) {
        output += process.readAll();
        break;
      }
      process.waitForReadyRead(100);
      output += process.readAll();
    }
    return output.contains(text);
  }

  QTemporaryDir home;
  QProcessEnvironment environment;
  std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(TwoStarts, TheSecondHandsOverToTheFirstAndEndsAndACrashedFirstBlocksNothing) {
  QProcess& first = start();
  QByteArray firstOutput;
  ASSERT_TRUE(waitForOutput(first, firstOutput, "First frame shown")) << firstOutput.toStdString();

  QProcess& second = start();
  ASSERT_TRUE(second.waitForFinished(30'000));
  const QByteArray said = second.readAll();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
  EXPECT_TRUE(said.contains("tarnwick: the profile \"twice\" is open already (process " +
                            QByteArray::number(first.processId()) + "); its window was brought to the front"))
      << said.toStdString();
  EXPECT_FALSE(said.contains("First frame shown")) << "the second start shows no window";
  EXPECT_TRUE(waitForOutput(first, firstOutput, "Another start of this profile asked for its window"));
  EXPECT_EQ(first.state(), QProcess::Running);

  // A crash leaves its lock file and socket behind; the next start takes the profile all the same.
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
  ASSERT_TRUE(first.waitForFinished(10'000));
  QProcess& third = start();
  QByteArray thirdOutput;
  EXPECT_TRUE(waitForOutput(third, thirdOutput, "First frame shown")) << thirdOutput.toStdString();
  EXPECT_EQ(third.state(), QProcess::Running);
}

}  // namespace
}  // namespace tarnwick
