/*
 * Starts the test binary again under `dbus-run-session`, where a shell step unlocks a keyring
 * before the one named test runs. The child inherits the environment except for its folders and
 * keyring variables, and a command-line flag marks it as the child. The macro skips a case when
 * that flag is absent. The outcome returns as an assertion result, with the child's output when
 * the test fails or times out.
 */
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick::test {

// Tests that lock the keyring must not run on the one every other test uses: they run as a child of
// this test binary on a session bus and keyring of their own. A parent test calls
// `runOnPrivateKeyring("Suite.DISABLED_Case")`; the case itself, kept out of ordinary runs by its name,
// starts with `REQUIRE_PRIVATE_KEYRING()`.
inline constexpr const char* kPrivateKeyringPassword = "tarnwick-private-keyring";
inline constexpr const char* kPrivateKeyringFlag = "--on-private-keyring";

inline bool onPrivateKeyring() { return QCoreApplication::arguments().contains(QLatin1String(kPrivateKeyringFlag)); }

#define REQUIRE_PRIVATE_KEYRING()                                                                   \
  if (!::tarnwick::test::onPrivateKeyring()) GTEST_SKIP() << "runs only on the private keyring of its parent test"

inline ::testing::AssertionResult runOnPrivateKeyring(const QString& testName) {
  QTemporaryDir runtime;
  QTemporaryDir data;
  if (!runtime.isValid() || !data.isValid()) return ::testing::AssertionFailure() << "no temporary folders";
  // The XDG rules require the runtime folder to be accessible to its owner alone (mode 0700).
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
  environment.insert(QStringLiteral("PRIVATE_KEYRING_PASSWORD"), QString::fromLatin1(kPrivateKeyringPassword));
  // An inherited value would point at the keyring daemon of the parent's session.
  environment.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));

  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // `printf %s` adds no newline that could end up in the password. `exec` replaces the shell with
  // the test binary, so the binary's exit code is the one passed back.
  const QString script = QStringLiteral(
      "printf %s \"$PRIVATE_KEYRING_PASSWORD\" | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null "
      "&& exec \"$@\"");
  // The second `sh` only fills `$0`; `"$@"` then begins with the test binary's path.
  child.start(QStringLiteral("dbus-run-session"),
              {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
               QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=") + testName, QString::fromLatin1(kPrivateKeyringFlag)});
  if (!child.waitForStarted(10000)) return ::testing::AssertionFailure() << "dbus-run-session did not start";
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    return ::testing::AssertionFailure() << "the child did not end in time:\n" << child.readAll().toStdString();
  }
  const QByteArray output = child.readAll();
  // A skipped case, or a filter that matches nothing, can also exit with 0, so the summary must
  // count one passed test.
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test")) {
    return ::testing::AssertionFailure() << testName.toStdString() << " failed on its private keyring:\n" << output.toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnwick::test
