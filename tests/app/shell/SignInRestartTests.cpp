// The real program's first start, signed in through the double's sign-in page in the browser engine:
// once the token is in the keychain, the same process starts afresh and signs in from the keychain,
// and neither the engine's library nor any of its helper processes is left.
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/app/shell/ProgramEnvironment.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

class FirstStart : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started);
    ASSERT_TRUE(home.isValid());
    // The page signs in by itself, once, with a token of its own.
    service.rest().setLoginPageStart(fakeservice::RestServer::LoginPageStart::signsInOnce);
    environment = test::programEnvironment(home);
    environment.remove(QStringLiteral("TARNWICK_STARTED_AFTER_SIGN_IN"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process, &QProcess::readyRead, [this] { output += process.readAll(); });
  }
  void TearDown() override {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(20'000)) process.kill();
    process.waitForFinished(10'000);
  }

  void start() {
    // The keychain is shared by the tests: a profile of this run's own has nothing stored.
    const QString profile = QStringLiteral("first-start-%1").arg(QCoreApplication::applicationPid());
    const QString base = service.baseURL().toString();
    process.start(QStringLiteral(TARNWICK_BINARY_DIR "/app/tarnwick"),
                  {QStringLiteral("--profile"), profile, QStringLiteral("--base-url"), base, QStringLiteral("--gateway"),
                   service.gatewayURL().toString(), QStringLiteral("--cdn"), base + QStringLiteral("cdn/")});
  }
  // The service answers on this thread's loop, so the wait runs it.
  bool outputHolds(const QByteArray& text, int times = 1) {
    return test::waitUntil([&] { return output.count(text) >= times || process.state() == QProcess::NotRunning; }, 90s) &&
           output.count(text) >= times;
  }
  QByteArray processFile(const char* name) const {
    QFile file(QStringLiteral("/proc/%1/%2").arg(process.processId()).arg(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  std::vector<std::string> identifiedWith() {
    std::vector<std::string> tokens;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::identify))
      tokens.emplace_back(frame->d.at("token").as_string());
    return tokens;
  }

  QTemporaryDir home;
  QProcessEnvironment environment;
  QProcess process;
  QByteArray output;
};

TEST_F(FirstStart, SignedInThroughThePageTheProcessStartsAfreshWithoutTheBrowserEngine) {
  start();
  ASSERT_TRUE(outputHolds("Starting afresh without the browser engine, signed in from the keychain")) << output.toStdString();
  // The fresh start's own first frame and history page.
  const qsizetype restartAt = output.indexOf("Starting afresh");
  ASSERT_TRUE(test::waitUntil([&] { return output.indexOf("History page loaded", restartAt) >= 0 || process.state() == QProcess::NotRunning; }, 90s))
      << output.toStdString();
  ASSERT_EQ(process.state(), QProcess::Running) << output.toStdString();
  EXPECT_GE(output.indexOf("First frame shown", restartAt), 0);

  EXPECT_FALSE(processFile("maps").contains("libQt6WebEngine"));
  QByteArray children;
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(process.processId())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    children += processFile(qPrintable(QStringLiteral("task/") + task + QStringLiteral("/children"))).trimmed();
  EXPECT_TRUE(children.isEmpty()) << "child processes left: " << children.toStdString();

  // Both starts signed in with the page's one token: the second read it from the keychain.
  const std::vector<std::string> tokens = identifiedWith();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], tokens[1]);
  EXPECT_FALSE(output.contains(QByteArray::fromStdString(tokens[0]))) << "the token reached the log";
}

}  // namespace
}  // namespace tarnwick
