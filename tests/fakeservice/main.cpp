// tarnwick-fakeservice: serves the demo world (or another world file, or the hostile one) on 127.0.0.1
// until it is stopped, for trying the client without an account. Any non-empty token signs in.

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include <sys/signalfd.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/HostileWorld.h"

namespace {

// SIGINT and SIGTERM arrive through a signalfd that the event loop watches, so nothing runs in a
// signal handler and the service shuts down through its destructors.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // Blocked before any thread starts, so that every thread inherits the mask and the signals
    // reach only the descriptor.
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  }
  ~StopSignals() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  bool watch(QCoreApplication& application) {
    descriptor_ = signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK);
    if (descriptor_ < 0) return false;
    notifier_.emplace(descriptor_, QSocketNotifier::Read);
    QObject::connect(&*notifier_, &QSocketNotifier::activated, &application, [this, &application] {
      signalfd_siginfo info;
      while (read(descriptor_, &info, sizeof info) == ssize_t(sizeof info)) {
      }
      application.quit();
    });
    return true;
  }

 private:
  sigset_t signals_;
  int descriptor_ = -1;
  std::optional<QSocketNotifier> notifier_;
};

}  // namespace

int main(int argc, char** argv) {
  StopSignals stopSignals;
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tarnwick-fakeservice"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Serves a local double of the chat service on 127.0.0.1 for trying Tarnwick without an account.\n"
      "Any non-empty token signs in. The gateway listens on the given port and the REST API on the next one."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Gateway port; REST uses the next one. 0 picks free ports."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("World file to serve instead of the demo world."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption hostileOption(QStringLiteral("hostile"),
                                         QStringLiteral("Serve the demo world with a guild of heavy and hostile content."));
  parser.addOption(portOption);
  parser.addOption(dataOption);
  parser.addOption(hostileOption);
  parser.process(application);

  bool portIsNumber = false;
  const uint port = parser.value(portOption).toUInt(&portIsNumber);
  if (!portIsNumber || port > 65534) {
    std::fprintf(stderr, "tarnwick-fakeservice: --port takes a number from 0 to 65534\n");
    return 2;
  }

  std::optional<fakeservice::FakeService> service;
  try {
    if (parser.isSet(dataOption)) service.emplace(fakeservice::ServiceModel::fromFile(parser.value(dataOption)));
    else if (parser.isSet(hostileOption)) service.emplace(fakeservice::hostileWorld());
    else service.emplace();
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "tarnwick-fakeservice: %s\n", error.what());
    return 1;
  }

  if (!stopSignals.watch(application)) {
    std::fprintf(stderr, "tarnwick-fakeservice: cannot watch for stop signals\n");
    return 1;
  }
  const quint16 gatewayPort = quint16(port);
  const quint16 restPort = port == 0 ? 0 : quint16(port + 1);
  if (!service->start(gatewayPort, restPort)) {
    std::fprintf(stderr, "tarnwick-fakeservice: %s\n", qPrintable(service->errorString()));
    return 1;
  }
  // The application's login screen signs in by itself the first time, so the demo opens signed in.
  service->rest().setLoginPageStart(fakeservice::RestServer::LoginPageStart::signsInOnce);
  QLoggingCategory::setFilterRules(QStringLiteral("tarnwick.fakeservice.info=true"));

  std::printf("gateway %s rest %s\n", qPrintable(service->gatewayURL().toString()), qPrintable(service->restBaseURL().toString()));
  std::fflush(stdout);
  return application.exec();
}
