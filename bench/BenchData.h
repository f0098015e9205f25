#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::bench {

// A JSON text followed by SIMDJSON_PADDING readable bytes, as the gateway socket hands inflated
// frames to the reader.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text);
  std::string_view view() const { return std::string_view(storage_.data(), size_); }

 private:
  std::string storage_;
  std::size_t size_;
};

// The generated data of one folder, each file read on first use and kept, so that no benchmark
// reads a file inside its timed loop.
class BenchData {
 public:
  explicit BenchData(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const PaddedText& ready(int megabytes);
  const std::vector<PaddedText>& events();
  // The compressed messages of the connection: hello, READY, the events.
  const std::vector<std::string>& session();
  const std::string& historyPage();

 private:
  std::filesystem::path folder_;
  std::map<int, PaddedText> readies_;
  std::optional<std::vector<PaddedText>> events_;
  std::optional<std::vector<std::string>> session_;
  std::optional<std::string> historyPage_;
};

}  // namespace tarnwick::bench
