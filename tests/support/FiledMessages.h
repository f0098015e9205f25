#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/Snowflake.h"

namespace tarnwick::test {

// Files `count` messages by `authorID` into the double's world without announcing them, a second apart
// and ending a minute ago, as history written before the test; the i-th reads "<text> i". Their ids,
// oldest first.
inline std::vector<std::string> fileMessages(fakeservice::FakeService& service, const std::string& channelID,
                                             const std::string& authorID, int count,
                                             const std::string& text = "message") {
  std::vector<std::string> ids;
  const int64_t end = fakeservice::nowUnixMillis() - 60'000;
  for (int i = 0; i < count; ++i) {
    const uint64_t id = fakeservice::snowflake::fromUnixMillis(end - int64_t(count - i) * 1000);
    ids.push_back(std::to_string(id));
    service.model().ids().observe(id);
    service.model().addMessage(boost::json::object{{"id", ids.back()},
                                                   {"channel_id", channelID},
                                                   {"author_id", authorID},
                                                   {"content", text + " " + std::to_string(i)}});
  }
  return ids;
}

}  // namespace tarnwick::test
