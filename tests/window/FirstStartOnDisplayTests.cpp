// The real program's first start on the X display, signed in through the double's sign-in page: the
// fresh start that follows the sign-in draws its window with the same renderer as the first one.
#include <chrono>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/app/shell/ProgramEnvironment.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

class FirstStartOnDisplay : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void TearDown() override {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(20'000)) process.kill();
    process.waitForFinished(10'000);
  }

  QTemporaryDir home;
  QProcess process;
  QByteArray output;
};

TEST_F(FirstStartOnDisplay, TheFreshStartAfterTheSignInDrawsItsWindow) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(home.isValid());
  service.rest().setLoginPageStart(fakeservice::RestServer::LoginPageStart::signsInOnce);
  // On this run's display, with the renderer the program chooses there: what this process chose for
  // itself is left out of the program's environment (a renderer the run names stays).
  QProcessEnvironment environment = test::programEnvironment(home);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  for (const char* chosen : {"QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION", "TARNWICK_STARTED_AFTER_SIGN_IN"})
    environment.remove(QString::fromLatin1(chosen));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(&process, &QProcess::readyRead, [this] { output += process.readAll(); });
  const QString base = service.baseURL().toString();
  process.start(QStringLiteral(TARNWICK_BINARY_DIR "/app/tarnwick"),
                {QStringLiteral("--profile"), QStringLiteral("first-start-%1").arg(QCoreApplication::applicationPid()),
                 QStringLiteral("--base-url"), base, QStringLiteral("--gateway"), service.gatewayURL().toString(),
                 QStringLiteral("--cdn"), base + QStringLiteral("cdn/")});

  const QByteArray noRenderer("Failed to initialize graphics backend");
  // The service answers on this thread's loop, so the waits run it.
  const auto after = [&](const QByteArray& text, qsizetype from) { return output.indexOf(text, from) >= 0; };
  const auto ended = [&] { return process.state() == QProcess::NotRunning || output.contains(noRenderer); };
  ASSERT_TRUE(test::waitUntil([&] { return after("Starting afresh", 0) || ended(); }, 90s)) << output.toStdString();
  ASSERT_TRUE(after("Starting afresh", 0)) << output.toStdString();
  const qsizetype restartAt = output.indexOf("Starting afresh");
  EXPECT_TRUE(test::waitUntil([&] { return after("First frame shown", restartAt) || ended(); }, 90s));
  EXPECT_TRUE(after("First frame shown", restartAt)) << "the fresh start showed no frame:\n" << output.toStdString();
  EXPECT_FALSE(output.contains(noRenderer)) << output.toStdString();
}

}  // namespace
}  // namespace tarnwick
