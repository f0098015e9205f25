/*
 * Loads the benchmark inputs lazily: the first request for an input reads its file, later ones
 * return the stored copy by reference.
 */
#include "bench/BenchData.h"

#include <sstream>

#include <simdjson.h>

#include "bench/support/BenchFiles.h"

namespace tarnwick::bench {

PaddedText::PaddedText(std::string_view text) : storage_(text), size_(text.size()) {
  // The padding lengthens the storage but not `size_`, so `view()` still ends where the JSON ends.
  storage_.resize(size_ + simdjson::SIMDJSON_PADDING, '\0');
}

const PaddedText& BenchData::ready(int megabytes) {
  auto found = readies_.find(megabytes);
  if (found == readies_.end()) {
    // Map entries keep their place when others are added, so references handed out for other sizes
    // stay valid.
    found = readies_.emplace(megabytes, PaddedText(readFile(folder_ / files::ready(megabytes)))).first;
  }
  return found->second;
}

const std::vector<PaddedText>& BenchData::events() {
  if (!events_) {
    std::istringstream lines(readFile(folder_ / files::events));
    events_.emplace();
    // One frame per line; `getline` drops the line break.
    for (std::string line; std::getline(lines, line);) events_->emplace_back(line);
  }
  return *events_;
}

const std::vector<std::string>& BenchData::session() {
  if (!session_) session_ = readFrames(folder_ / files::session);
  return *session_;
}

const std::string& BenchData::historyPage() {
  if (!historyPage_) historyPage_ = readFile(folder_ / files::historyPage);
  return *historyPage_;
}

}  // namespace tarnwick::bench
