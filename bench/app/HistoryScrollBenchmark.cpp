// The message history scrolled from the newest message of a 10,000-message channel to the channel's
// start, offscreen with the software renderer, or on the X display of DISPLAY when QT_QPA_PLATFORM
// is xcb, drawn with the renderer the application chooses there (SceneGraphChoice.h):
//   tarnwick-bench-history-scroll FAKESERVICE DEMO_JSON
// The service double (FAKESERVICE, tarnwick-fakeservice) serves the demo world with the generated
// channel added (ScrollbackWorld.h); the application's history view (MessagesView) shows it with its
// own view model, signed in to the double through the real gateway session and REST client, and
// pages the history in through the double's history call as the user scrolls, 50 messages a page.
//
// The scrolling is a touchpad's: gestures of `updatesPerGesture` updates of `stepPixels` each, one
// update per frame, so that every frame moves the view. When the view stands at the placeholder rows
// because the next page is still on its way, no update is sent until the rows have come. A frame's
// time is the CPU time the GUI thread spent from the end of the frame before to the end of this one
// (QQuickWindow::frameSwapped): the input, whatever else the event loop handled (pages arriving,
// images delivered), the delegates made and dropped, the polish, the scene graph's sync and the
// software renderer's drawing. Time spent waiting for events is not in it, nor the double's work.
//
// On the display the scene graph may draw on a thread of its own (OpenGL, and its rasteriser on
// threads of its own), so a frame's time there is the CPU time of the whole process instead (every
// thread's, added up), from the frame before to this one.
//
// Prints "app history_scroll_p99: X ms" (the 99th percentile of the frames' times) and
// "app history_scroll_max: X ms" (the longest frame), "app history_scroll_x11_p99" and
// "app history_scroll_x11_max" on the display; the frame count and the run's facts go to
// standard error. Fails when the start of the channel is not reached with all its messages.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "app/history/MessagesViewModel.h"
#include "app/shell/SceneGraphChoice.h"
#include "bench/app/HistoryAppObjects.h"
#include "bench/app/ScrollbackWorld.h"
#include "bench/support/LoopbackFileServer.h"
#include "bench/support/ServiceDoubleProcess.h"

// The application's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

namespace {

using namespace tarnwick;

// The double signs in any token.
constexpr const char* token = "history-scroll-bench-token";
// The history pane of the main window at its first size (1100 x 720, less the rail, the guild pane
// and the title bar).
constexpr int paneWidth = 790;
constexpr int paneHeight = 680;
// A brisk touchpad swipe: 80 px a frame, about 4,800 px/s at 60 frames a second.
constexpr int stepPixels = 80;
constexpr int updatesPerGesture = 24;
constexpr int pageTimeoutMs = 30'000;

// The GUI thread's CPU time offscreen, the process's on a display.
bool onDisplay = false;
std::int64_t cpuNanoseconds() {
  timespec now{};
  clock_gettime(onDisplay ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &now);
  return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool writeWorld(const QString& demoPath, const QString& worldPath, std::vector<bench::Avatar>& avatars) {
  QFile demo(demoPath);
  if (!demo.open(QIODevice::ReadOnly)) return false;
  const QJsonObject world = bench::scrollbackWorld(QJsonDocument::fromJson(demo.readAll()).object(), avatars);
  QFile out(worldPath);
  return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(world).toJson(QJsonDocument::Compact)) > 0;
}

// Counts the QML and Qt warnings of the run: each one is also printed, and a run with any is no figure.
int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  ++warnings;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Touchpad scrolling over the history, sent to the window as the platform delivers it.
class Touchpad {
 public:
  Touchpad(QQuickWindow& window, QPointF position) : window_(window), position_(position) { clock_.start(); }

  // One update of the gesture (a gesture begins with the first and ends after `updatesPerGesture`).
  void scrollUp(int pixels) {
    if (updates_ == 0) send(Qt::ScrollBegin, 0);
    send(Qt::ScrollUpdate, pixels);
    if (++updates_ == updatesPerGesture) end();
  }
  void end() {
    if (updates_ == 0) return;
    send(Qt::ScrollEnd, 0);
    updates_ = 0;
  }

 private:
  void send(Qt::ScrollPhase phase, int pixels) {
    // Flickable takes its speed from the events' times: they must advance.
    timestamp_ = std::max<quint64>(timestamp_ + 1, quint64(clock_.elapsed()));
    QWheelEvent event(position_, window_.mapToGlobal(position_), QPoint(0, pixels), QPoint(0, pixels * 8 / 5),
                      Qt::NoButton, Qt::NoModifier, phase, false, Qt::MouseEventSynthesizedBySystem);
    event.setTimestamp(timestamp_);
    QCoreApplication::sendEvent(&window_, &event);
  }

  QQuickWindow& window_;
  QPointF position_;
  QElapsedTimer clock_;
  quint64 timestamp_ = 0;
  int updates_ = 0;
};

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const std::size_t rank = std::size_t(std::ceil(fraction * double(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  onDisplay = qgetenv("QT_QPA_PLATFORM") == "xcb";
  if (onDisplay) chooseSceneGraph();
  else qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication qtApplication(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: tarnwick-bench-history-scroll FAKESERVICE DEMO_JSON\n");
    return 2;
  }

  bench::HistoryAppObjects objects;
  const QString worldPath = objects.folder.filePath(QStringLiteral("scrollback.json"));
  std::vector<bench::Avatar> avatars;
  if (!writeWorld(arguments[2], worldPath, avatars)) {
    std::fprintf(stderr, "tarnwick-bench-history-scroll: cannot read %s or write the world\n", qPrintable(arguments[2]));
    return 2;
  }
  QProcess service;
  const auto addresses = bench::startServiceDouble(service, arguments[1], {QStringLiteral("--data"), worldPath}, 120'000);
  if (!addresses) {
    std::fprintf(stderr, "tarnwick-bench-history-scroll: the service double did not report its addresses\n");
    return 1;
  }
  bench::LoopbackFileServer avatarServer;
  const int status = [&] {
    ambrell::AmbrellConfig config = ambrell::AmbrellConfig::default_();
    config.baseURL = QUrl(addresses->base);
    config.gatewayEndpoint = addresses->gateway.toStdString();
    // The double serves no CDN: the avatars come from a server of this process's own.
    for (bench::Avatar& avatar : avatars) avatarServer.add(avatar.path, {"image/png", std::move(avatar.png)});
    if (!avatarServer.start()) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: the avatars' server did not start\n");
      return 1;
    }
    config.cdnURL = avatarServer.url(QStringLiteral("/")).toString().toStdString();
    ambrell::AmbrellConfig::setDefault(config);

    objects.restAPI.setToken(ambrell::Secret(token));
    objects.gateway.connect(ambrell::Secret(token));
    if (!bench::runUntil([&] { return objects.gateway.cache().user.has_value(); }, 10'000)) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: the session received no READY\n");
      return 1;
    }
    for (const auto& [guildID, guild] : objects.gateway.cache().guilds) {
      for (const ambrell::Channel& channel : guild.channels) {
        if (channel.id != bench::Scrollback::channelID) continue;
        objects.state.serverCtx()->setGuild(guild);
        objects.state.serverCtx()->setChannel(channel);
      }
    }
    if (!objects.state.serverCtx()->channel()) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: the session has no channel %s\n", bench::Scrollback::channelID);
      return 1;
    }

    QQmlEngine engine;
    objects.provide(engine);
    qInstallMessageHandler(countWarnings);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/history/MessagesView.qml")));
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) {
      std::fprintf(stderr, "MessagesView: %s\n", qPrintable(component.errorString()));
      return 1;
    }
    QQuickWindow window;
    window.resize(paneWidth, paneHeight);
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(paneWidth, paneHeight));
    auto& viewModel = *view->property("viewModel").value<MessagesViewModel*>();
    auto* history = view->findChild<QQuickItem*>(QStringLiteral("history"));

    std::vector<double> frames;
    std::int64_t frameEnd = 0;
    bool measuring = false;
    // On the GUI thread: the scene graph's own thread, on a display, emits the signal there.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
      const std::int64_t now = cpuNanoseconds();
      if (measuring) frames.push_back(double(now - frameEnd) / 1e6);
      frameEnd = now;
    });
    // Keeps the event loop from blocking for long when nothing else happens, so that a missing frame
    // is noticed.
    QTimer wake;
    wake.start(100);
    const auto waitFor = [](const std::function<bool()>& done, int timeoutMs) {
      QElapsedTimer clock;
      clock.start();
      while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      }
      return true;
    };
    window.show();
    // The first page at the bottom of the view, its images in, before the first frame counted.
    if (!waitFor([&] { return !viewModel.fetching() && viewModel.messageList().size() > 0; }, pageTimeoutMs)) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: the first page did not come\n");
      return 1;
    }
    waitFor([] { return false; }, 1000);

    Touchpad touchpad(window, QPointF(paneWidth / 2.0, paneHeight / 3.0));
    const auto contentY = [&] { return history->property("contentY").toReal(); };
    const auto atTop = [&] { return viewModel.reachedTop() && history->property("atYBeginning").toBool(); };
    int stalls = 0;
    qreal scrolled = 0;
    const auto started = std::chrono::steady_clock::now();
    frameEnd = cpuNanoseconds();
    measuring = true;
    // Updates in a row that did not move the view short of its top: the first ones of a gesture
    // only begin the drag.
    int still = 0;
    while (!atTop()) {
      const qreal before = contentY();
      const std::size_t framesBefore = frames.size();
      touchpad.scrollUp(stepPixels);
      const qreal moved = before - contentY();
      if (moved > 0) {
        still = 0;
        scrolled += moved;
        if (!waitFor([&] { return frames.size() > framesBefore; }, 5000)) {
          std::fprintf(stderr, "tarnwick-bench-history-scroll: no frame came after a scroll\n");
          return 1;
        }
        continue;
      }
      if (!history->property("atYBeginning").toBool()) {
        if (++still < 50) continue;
        std::fprintf(stderr, "tarnwick-bench-history-scroll: the view stopped moving at %.0f px\n", contentY());
        return 1;
      }
      // At the placeholder rows: the gesture ends, and the next page is waited for.
      still = 0;
      touchpad.end();
      ++stalls;
      const std::size_t rows = viewModel.messageList().size();
      if (!waitFor([&] { return viewModel.messageList().size() > rows || viewModel.reachedTop(); }, pageTimeoutMs)) {
        std::fprintf(stderr, "tarnwick-bench-history-scroll: no page came at %zu rows\n", rows);
        return 1;
      }
    }
    touchpad.end();
    measuring = false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::size_t rows = viewModel.messageList().size();
    std::fprintf(stderr,
                 "history scroll: %zu rows, %zu frames, %.0f px in steps of %d px, %d waits for a page, %.1f s, "
                 "mean frame %.2f ms, median %.2f ms\n",
                 rows, frames.size(), scrolled, stepPixels, stalls, seconds,
                 frames.empty() ? 0.0 : std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size()),
                 frames.empty() ? 0.0 : percentile(frames, 0.5));
    if (rows != std::size_t(bench::Scrollback::messages) || frames.empty()) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: the start was reached with %zu of %d messages\n", rows,
                   bench::Scrollback::messages);
      return 1;
    }
    if (warnings > 0) {
      std::fprintf(stderr, "tarnwick-bench-history-scroll: %d warnings during the run\n", warnings);
      return 1;
    }
    const char* figure = onDisplay ? "app history_scroll_x11" : "app history_scroll";
    std::printf("%s_p99: %.2f ms\n", figure, percentile(frames, 0.99));
    std::printf("%s_max: %.2f ms\n", figure, *std::max_element(frames.begin(), frames.end()));
    return 0;
  }();
  service.terminate();
  service.waitForFinished();
  return status;
}
