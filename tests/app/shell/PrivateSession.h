#pragma once

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick::test {

// Tests that lock the keyring, or need none at all, must not run on the session every other test
// shares: they run as a child of this test binary on a session bus of their own. A parent test calls
// `runInPrivateSession("Suite.DISABLED_Case", …)`; the case itself, kept out of ordinary runs by its
// name, starts with `REQUIRE_PRIVATE_SESSION()`.
inline constexpr const char* kPrivateKeyringPassword = "tarnwick-private-keyring";
inline constexpr const char* kPrivateSessionFlag = "--in-private-session";

inline bool inPrivateSession() { return QCoreApplication::arguments().contains(QLatin1String(kPrivateSessionFlag)); }

#define REQUIRE_PRIVATE_SESSION()                                                                   \
  if (!::tarnwick::test::inPrivateSession()) GTEST_SKIP() << "runs only in the private session of its parent test"

enum class SecretService {
  keyring,  // a keyring of its own, unlocked with kPrivateKeyringPassword
  none,     // nothing answers for the Secret Service, and nothing is started for it
};

// `mustNotContain`: a text that no file the child wrote under its configuration and data folders
// may hold (a token that must stay out of plain files).
inline ::testing::AssertionResult runInPrivateSession(const QString& testName, SecretService secretService,
                                                      const QByteArray& mustNotContain = {}) {
  QTemporaryDir runtime;
  QTemporaryDir home;
  if (!runtime.isValid() || !home.isValid()) return ::testing::AssertionFailure() << "no temporary folders";
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("PRIVATE_KEYRING_PASSWORD"), QString::fromLatin1(kPrivateKeyringPassword));
  environment.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));

  // A session bus that starts no service on demand, as the tests' own: with `none`, nothing answers
  // for the Secret Service; with `keyring`, the one keyring started here does.
  QStringList arguments{QStringLiteral("--config-file=" TARNWICK_SOURCE_DIR "/scripts/lib/test-session-bus.conf")};
  QString script = QStringLiteral("exec \"$@\"");
  if (secretService == SecretService::keyring) {
    environment.insert(QStringLiteral("TEST_KEYRING"), QStringLiteral(TARNWICK_SOURCE_DIR "/scripts/lib/test-keyring"));
    script = QStringLiteral("printf %s \"$PRIVATE_KEYRING_PASSWORD\" | \"$TEST_KEYRING\" start && exec \"$@\"");
  }
  arguments << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c") << script << QStringLiteral("sh")
            << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_also_run_disabled_tests")
            << QStringLiteral("--gtest_filter=") + testName << QString::fromLatin1(kPrivateSessionFlag);

  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("dbus-run-session"), arguments);
  if (!child.waitForStarted(10000)) return ::testing::AssertionFailure() << "dbus-run-session did not start";
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    return ::testing::AssertionFailure() << "the child did not end in time:\n" << child.readAll().toStdString();
  }
  const QByteArray output = child.readAll();
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test")) {
    return ::testing::AssertionFailure() << testName.toStdString() << " failed in its private session:\n" << output.toStdString();
  }
  if (!mustNotContain.isEmpty()) {
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
      QFile file(it.next());
      if (file.open(QIODevice::ReadOnly) && file.readAll().contains(mustNotContain))
        return ::testing::AssertionFailure() << "a plain file holds the secret: " << file.fileName().toStdString();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnwick::test
