#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::test {

// The text of a shared fixture, named from tests/fixtures/ ("models/user.json").
inline std::string readFixture(std::string_view name) {
  // Appended piece by piece: GCC 12 warns falsely (-Warray-bounds) about `std::string(…) + "/" + …` here.
  std::string path = TARNWICK_FIXTURES_DIR;
  path += '/';
  path += name;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tarnwick::test
