#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QString>

#include <boost/json.hpp>

#include "app/onboarding/GitHubAPI.h"
#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RestFixture.h"

namespace tarnwick::test {

// The source-hosting client pointed at the service double, which stands in for the source-hosting API:
// requests to "/repos/…" are answered by scripts.
class GitHubFixture : public RestFixture {
 protected:
  static constexpr const char* releasePath = "/repos/TarnwickApp/Tarnwick/releases/tags/*";
  static constexpr const char* latestPath = "/repos/TarnwickApp/Tarnwick/releases/latest";
  static constexpr const char* contributorsPath = "/repos/TarnwickApp/Tarnwick/contributors";

  void SetUp() override {
    RestFixture::SetUp();
    api = std::make_unique<GitHubAPI>(service.baseURL());
  }

  // An answer with this status and body, as the service sends JSON.
  static fakeservice::HttpReply answer(int status, const std::string& body) {
    fakeservice::HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    reply.body = QByteArray::fromStdString(body);
    return reply;
  }

  // The release fixture with its tag set to `tag` and these notes.
  static std::string release(const std::string& tag, const std::string& body = "Notes") {
    boost::json::object release = boost::json::parse(readFixture("github/release.json")).as_object();
    release["tag_name"] = tag;
    release["html_url"] = "https://github.com/TarnwickApp/Tarnwick/releases/tag/" + tag;
    release["body"] = body;
    return boost::json::serialize(release);
  }

  // A release as the service's CI bot makes it: its author of type "Bot", no mentions (so no
  // "mentions_count") and these notes (null: none, and no title either).
  static std::string botsRelease(const std::string& tag, boost::json::value body = nullptr) {
    boost::json::object release = boost::json::parse(GitHubFixture::release(tag)).as_object();
    release["author"].as_object()["login"] = "github-actions[bot]";
    release["author"].as_object()["type"] = "Bot";
    release.erase("mentions_count");
    if (body.is_null()) release["name"] = nullptr;
    release["body"] = std::move(body);
    return boost::json::serialize(release);
  }

  // `count` contributors named "person-<i>" with `contributions(i)` contributions each, their avatars
  // on the double (which has none: no test reaches another host).
  template <class Contributions>
  std::string contributors(int count, Contributions contributions) const {
    const boost::json::array fixture = boost::json::parse(readFixture("github/contributors.json")).as_array();
    boost::json::array answer;
    for (int i = 0; i < count; ++i) {
      boost::json::object each = fixture[1].as_object();
      each["login"] = "person-" + std::to_string(i);
      each["html_url"] = "https://github.com/person-" + std::to_string(i);
      each["avatar_url"] = service.baseURL().toString().toStdString() + "avatars/person-" + std::to_string(i) + ".png";
      each["contributions"] = contributions(i);
      answer.push_back(each);
    }
    return boost::json::serialize(answer);
  }

  void script(const char* path, fakeservice::HttpReply reply, int times = -1) {
    service.rest().script("GET", QString::fromLatin1(path), std::move(reply), times);
  }

  std::unique_ptr<GitHubAPI> api;
};

}  // namespace tarnwick::test
