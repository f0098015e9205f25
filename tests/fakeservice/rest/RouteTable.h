#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/fakeservice/rest/RecordedRequest.h"

namespace fakeservice {

class RestServer;
class ServiceModel;

// What a route's handler works with.
struct RestCall {
  const RecordedRequest& request;
  QStringList captures;  // the decoded path segments that stood for "{}"
  ServiceModel& model;
  RestServer& server;
  std::string token;  // the caller's token, without a "Bot " prefix
  std::string accountID;  // the account the token signs in (API routes only)
};

using RouteHandler = std::function<HttpReply(RestCall&)>;

// Thrown by a handler (or the argument readers it uses) to answer with an error at once.
struct RouteError {
  HttpReply reply;
};

// Routes by method and path pattern; a pattern's "{}" segments match any one segment.
class RouteTable {
 public:
  struct Route {
    QByteArray method;
    QString pattern;
    RouteHandler handler;
  };
  struct Match {
    const Route* route = nullptr;  // none when only another method serves the path
    QStringList captures;
  };

  void add(QByteArray method, QString pattern, RouteHandler handler);
  // Nothing when no route serves the path at all.
  std::optional<Match> match(const QByteArray& method, const QStringList& segments) const;

 private:
  std::vector<Route> routes_;
};

// Path patterns of scripted replies: "*" stands for one segment, a final "**" for any rest.
bool matchesPattern(const QStringList& pattern, const QStringList& segments);

}  // namespace fakeservice
