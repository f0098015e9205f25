#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include <QByteArray>
#include <QCoroTask>

#include <boost/json/object.hpp>

#include <gtest/gtest.h>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RestFixture.h"

namespace tarnwick::test {

// What a row's call reads when the service echoes {"id":"echo"}.
struct Echo {
  std::string id;
  static constexpr auto codingFields() { return std::tuple{ambrell::json::field("id", &Echo::id)}; }
};

// The body every row with a body sends; it goes out as {"k":"v"}.
struct RowBody {
  std::string k;
  static constexpr auto codingFields() { return std::tuple{ambrell::json::field("k", &RowBody::k)}; }
};
inline const RowBody body{"v"};

using RowCall = std::function<QCoro::Task<void>(ambrell::DiscordREST&)>;

// A row whose answer is read: the call must give back the echoed record.
template <class Operation>
RowCall reading(Operation operation) {
  return [operation](ambrell::DiscordREST& rest) -> QCoro::Task<void> {
    const Echo echo = co_await operation(rest);
    EXPECT_EQ(echo.id, "echo");
  };
}

// What one call of an operation sent: method, path below the REST base (and no query), and the JSON
// body or none. Written from the service's API, not from the tables in the code.
struct EndpointRow {
  const char* name;
  RowCall call;
  const char* method;
  const char* path;
  bool withBody;
};

class EndpointRowFixture : public RestFixture {
 protected:
  // Calls each row once against a service that echoes {"id":"echo"} and checks what arrived. The calls
  // run with trace logging on, and no log line may show `hiddenText` (a token the rows pass).
  void expectEachRowSent(std::span<const EndpointRow> rows, const std::string& hiddenText = "") {
    service.rest().script("*", "**", fakeservice::HttpReply::json(200, boost::json::object{{"id", "echo"}}));
    CapturedLog log(ambrell::Logger::Level::trace);
    for (const EndpointRow& row : rows) {
      service.rest().clearRequests();
      await(row.call(rest));
      const auto& request = onlyRequest();
      EXPECT_EQ(request.method, row.method) << row.name;
      EXPECT_EQ(request.target, QByteArray("/api/v9/") + row.path) << row.name;
      EXPECT_EQ(request.header("content-type"),
                row.withBody ? std::optional<QByteArray>("application/json") : std::nullopt)
          << row.name;
      EXPECT_EQ(request.body, row.withBody ? QByteArray(R"({"k":"v"})") : QByteArray()) << row.name;
    }
    if (!hiddenText.empty()) {
      EXPECT_FALSE(log.contains(hiddenText)) << log.text();
    }
  }
};

}  // namespace tarnwick::test
