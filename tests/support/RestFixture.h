#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// A REST client pointed at a fresh service double on loopback, holding a user token.
class RestFixture : public ::testing::Test {
 protected:
  static constexpr const char* token = "user-token";

  void SetUp() override {
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    previousConfig = ambrell::AmbrellConfig::default_();
    ambrell::AmbrellConfig config = ambrell::AmbrellConfig::builtIn();
    config.baseURL = service.baseURL();
    ambrell::AmbrellConfig::setDefault(config);
    rest.setToken(ambrell::Secret(token));
  }
  void TearDown() override { ambrell::AmbrellConfig::setDefault(previousConfig); }

  static void configure(const std::function<void(ambrell::AmbrellConfig&)>& change) {
    ambrell::AmbrellConfig config = ambrell::AmbrellConfig::default_();
    change(config);
    ambrell::AmbrellConfig::setDefault(config);
  }

  // Runs the task to its end on the main loop; its result, or its exception rethrown.
  template <class T>
  static T await(QCoro::Task<T> task) {
    struct Outcome {
      std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
      std::exception_ptr error;
      bool done = false;
    };
    auto settle = [](QCoro::Task<T> task, std::shared_ptr<Outcome> outcome) -> QCoro::Task<void> {
      try {
        if constexpr (std::is_void_v<T>) {
          co_await task;
          outcome->value.emplace();
        } else {
          outcome->value.emplace(co_await task);
        }
      } catch (...) {
        outcome->error = std::current_exception();
      }
      outcome->done = true;
    };
    const auto outcome = std::make_shared<Outcome>();
    auto running = settle(std::move(task), outcome);
    // A guard against a hang, not a measure: every request here ends long before.
    if (!waitUntil([&] { return outcome->done; }, std::chrono::seconds(20))) throw std::runtime_error("task did not finish");
    if (outcome->error) std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
  }

  // The RequestError that the task ends with; a test failure when it ends otherwise.
  template <class T>
  static ambrell::RequestError requestError(QCoro::Task<T> task) {
    try {
      await(std::move(task));
    } catch (const ambrell::RequestError& error) {
      return error;
    }
    ADD_FAILURE() << "the request did not fail with a RequestError";
    return ambrell::RequestError::genericError("none");
  }

  // The one request the service received.
  const fakeservice::RecordedRequest& onlyRequest() {
    EXPECT_EQ(service.rest().requests().size(), 1u) << receivedRequests();
    if (service.rest().requests().empty()) throw std::runtime_error("no request arrived");
    return service.rest().requests().back();
  }

  // The request lines the service received, one a line, for a failure message.
  std::string receivedRequests() {
    std::string lines;
    for (const fakeservice::RecordedRequest& request : service.rest().requests()) {
      lines += request.method.toStdString() + " " + request.target.toStdString() + "\n";
    }
    return lines;
  }

  fakeservice::FakeService service;
  ambrell::DiscordREST rest;
  ambrell::AmbrellConfig previousConfig;
};

}  // namespace tarnwick::test
