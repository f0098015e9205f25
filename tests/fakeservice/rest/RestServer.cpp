/*
 * Answers HTTP requests on the local host. Each accepted socket gets an HttpConnection; answer()
 * records a request, then tries the scripted replies, then the route tables. Paths under the API
 * prefix go to api_ and need an accepted token, the others go to files_ without one. The
 * constructor fills both tables, so the routes exist before listen opens the port. Scripts,
 * recorded requests and the login page's start are shared by all connections.
 */
#include "tests/fakeservice/rest/RestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "tests/fakeservice/FakeServiceLog.h"
#include "tests/fakeservice/WorldEvents.h"
#include "tests/fakeservice/rest/HttpConnection.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/support/EventLoop.h"

namespace fakeservice {

namespace {

QStringList decodedSegments(const QByteArray& path) {
  QStringList segments;
  // Split first and decoded after, so an escaped slash, "%2F", stays inside its segment.
  for (const QByteArray& segment : path.split('/')) segments << QString::fromUtf8(QByteArray::fromPercentEncoding(segment));
  return segments;
}

}  // namespace

RestServer::RestServer(WorldEvents& world, std::function<void(const std::string& token)> endSessions, QObject* parent)
    : QObject(parent), world_(world), endSessions_(std::move(endSessions)), server_(std::make_unique<QTcpServer>()) {
  connect(server_.get(), &QTcpServer::newConnection, this, &RestServer::accept);
  addMessageRoutes(api_, files_);
  addUserRoutes(api_);
  addGuildRoutes(api_);
  addSettingsRoutes(api_);
  addLoginRoutes(files_);
  addCdnRoutes(files_);
}

RestServer::~RestServer() {
  server_->close();
}

bool RestServer::listen(quint16 port) {
  if (!server_->listen(QHostAddress::LocalHost, port)) return false;
  // Port 0 lets the system choose, so the real port is read back for the URLs.
  port_ = server_->serverPort();
  return true;
}

QUrl RestServer::baseURL() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

QUrl RestServer::apiURL(int version) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v%2").arg(port_).arg(version));
}

QString RestServer::errorString() const {
  return server_->errorString();
}

void RestServer::accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) new HttpConnection(*this, socket);
}

void RestServer::script(QByteArray method, QString pattern, HttpReply reply, int times) {
  scripts_.push_back({method.toUpper(), pattern.split(u'/'), std::move(reply), times});
}

bool RestServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
  return tarnwick::test::waitUntil([&] { return requests_.size() >= count; }, timeout);
}

HttpReply RestServer::answer(RecordedRequest request) {
  requests_.push_back(std::move(request));
  const RecordedRequest& recorded = requests_.back();
  // A script comes before routing and the token check, so it can also answer unknown paths and
  // requests without a token.
  if (auto reply = scripted(recorded)) {
    qCInfo(fakeServiceLog) << "rest:" << recorded.method.constData() << "scripted" << reply->status;
    return *reply;
  }
  return route(recorded);
}

std::optional<HttpReply> RestServer::scripted(const RecordedRequest& request) {
  const QStringList apiSegments = decodedSegments(request.apiPath());
  const QStringList pathSegments = decodedSegments(request.path().mid(1));
  // Goes from the newest script to the oldest, so a later one overrides an earlier one until it
  // runs out.
  for (auto script = scripts_.rbegin(); script != scripts_.rend(); ++script) {
    if (script->method != "*" && script->method != request.method) continue;
    // A pattern written with a leading slash was split into an empty first piece, which marks it
    // as meant for the whole path.
    const bool wholePath = script->pattern.front().isEmpty();
    // Outside the API prefix apiPath is empty but still splits into one empty segment, so the
    // version check is what keeps API patterns off such paths.
    const bool matches = wholePath ? matchesPattern(script->pattern.mid(1), pathSegments)
                                   : request.apiVersion() && matchesPattern(script->pattern, apiSegments);
    if (!matches) continue;
    HttpReply reply = script->reply;
    // A script with times 2 drops to 1 on its first use and is erased on its second; 0 or less
    // never runs out. The reply was copied first because erasing destroys the script. base()
    // points one past a reverse iterator's element, hence the step to the next one.
    if (script->times > 0 && --script->times == 0) scripts_.erase(std::next(script).base());
    return reply;
  }
  return std::nullopt;
}

RestServer::LoginPageStart RestServer::takeLoginPageStart() {
  // Only signsInOnce is used up, and by the first call even when that call returns waits.
  if (loginPageStart_ != LoginPageStart::signsInOnce) return loginPageStart_;
  loginPageStart_ = LoginPageStart::waits;
  // A client that signed in with a stored token has no use for it: its next login page follows a
  // log-out, which must stay one.
  return world_.model().anySessionOpened() ? LoginPageStart::waits : LoginPageStart::signsInOnce;
}

HttpReply RestServer::route(const RecordedRequest& request) {
  const bool api = request.apiVersion().has_value();
  const RouteTable& table = api ? api_ : files_;
  const auto match = table.match(request.method, decodedSegments(api ? request.apiPath() : request.path().mid(1)));
  if (!match) {
    qCInfo(fakeServiceLog) << "rest:" << request.method.constData() << "unknown route";
    return HttpReply::error(404, 0, "404: Not Found");
  }
  // The path is known, but not for this method. Both refusals come before the token check.
  if (!match->route) return HttpReply::error(405, 0, "405: Method Not Allowed");

  std::string token;
  if (api) {
    QByteArray authorization = request.header("Authorization").value_or(QByteArray());
    if (authorization.startsWith("Bot ")) authorization = authorization.mid(4);
    token = authorization.toStdString();
    if (!world_.model().acceptsToken(token)) {
      qCInfo(fakeServiceLog) << "rest:" << request.method.constData() << match->route->pattern << "unauthorized";
      return HttpReply::error(401, 0, "401: Unauthorized");
    }
  }
  std::string accountID = api ? world_.model().accountOf(token) : std::string();
  RestCall call{request, match->captures, world_.model(), *this, std::move(token), std::move(accountID)};
  HttpReply reply;
  try {
    // A handler can also end the request by throwing a RouteError, whose reply is then used like a
    // returned one.
    reply = match->route->handler(call);
  } catch (const RouteError& error) {
    reply = error.reply;
  }
  qCInfo(fakeServiceLog) << "rest:" << request.method.constData() << match->route->pattern << reply.status;
  return reply;
}

}  // namespace fakeservice
