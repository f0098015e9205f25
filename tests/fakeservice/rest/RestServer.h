#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/fakeservice/rest/RecordedRequest.h"
#include "tests/fakeservice/rest/RouteTable.h"

class QTcpServer;

namespace fakeservice {

class ServiceModel;
class WorldEvents;

// The REST half of the double: HTTP/1.1 on 127.0.0.1 under "/api/vN/", serving the routes the
// client uses against the shared world, plus the attachment files under "/attachments/".
// Every request is recorded exactly as received before anything else happens to it, also those
// to unknown routes (answered 404 with the service's JSON error). A test can script the answer
// of any route: a status and body, a delay, a cut-short body, a dropped connection or silence.
class RestServer : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds defaultWait{5000};

  RestServer(WorldEvents& world, std::function<void(const std::string& token)> endSessions, QObject* parent = nullptr);
  ~RestServer() override;

  bool listen(quint16 port = 0);
  quint16 port() const { return port_; }
  // "http://127.0.0.1:Q/", the base that the client's REST base is made from.
  QUrl baseURL() const;
  QUrl apiURL(int version = 9) const;
  QString errorString() const;

  const std::deque<RecordedRequest>& requests() const { return requests_; }
  const RecordedRequest* last() const { return requests_.empty() ? nullptr : &requests_.back(); }
  void clearRequests() { requests_.clear(); }

  // Answers requests of `method` ("*" for any) whose path matches `pattern` with `reply`, the
  // next `times` times (forever when negative). Patterns are API paths ("channels/*/messages",
  // "*" one segment, a final "**" any rest) or, with a leading "/", whole paths. The latest
  // script that matches wins.
  void script(QByteArray method, QString pattern, HttpReply reply, int times = -1);
  void clearScripts() { scripts_.clear(); }

  // Runs the event loop until `count` requests have arrived or the time is up.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = defaultWait);

  // What the web login page does by itself once it has loaded: nothing (a person signs in); sign
  // the demo user in, on the first page served only and only before any session has opened, so that
  // the demo opens signed in and a log-out stays logged out; or store `fixedToken` on every load, as
  // a page would that hands out a token it should not.
  enum class LoginPageStart { waits, signsInOnce, storesFixedToken };
  void setLoginPageStart(LoginPageStart start, std::string fixedToken = {}) {
    loginPageStart_ = start;
    fixedLoginToken_ = std::move(fixedToken);
  }
  // For the page's route: the start of the page served now.
  LoginPageStart takeLoginPageStart();
  const std::string& fixedLoginToken() const { return fixedLoginToken_; }
  // Frames the login page shows (as the service's page shows its captcha's), by address.
  void setLoginPageFrames(std::vector<QUrl> frames) { loginPageFrames_ = std::move(frames); }
  const std::vector<QUrl>& loginPageFrames() const { return loginPageFrames_; }

  // For route handlers: the world's actions, and ending the gateway sessions of a token.
  WorldEvents& world() { return world_; }
  void endSessions(const std::string& token) { endSessions_(token); }

 private:
  friend class HttpConnection;
  struct Script {
    QByteArray method;
    QStringList pattern;
    HttpReply reply;
    int times;
  };

  void accept();
  HttpReply answer(RecordedRequest request);
  std::optional<HttpReply> scripted(const RecordedRequest& request);
  HttpReply route(const RecordedRequest& request);

  WorldEvents& world_;
  std::function<void(const std::string& token)> endSessions_;
  std::unique_ptr<QTcpServer> server_;
  quint16 port_ = 0;
  RouteTable api_;
  RouteTable files_;
  std::deque<RecordedRequest> requests_;
  std::vector<Script> scripts_;
  LoginPageStart loginPageStart_ = LoginPageStart::waits;
  std::string fixedLoginToken_;
  std::vector<QUrl> loginPageFrames_;
};

}  // namespace fakeservice
