/*
 * Decodes the same page once per iteration and stops with an error at the first page holding a
 * message that did not read.
 */
#include "bench/HistoryPageBenchmark.h"

#include <algorithm>

#include "AmbrellCore/rest/DiscordREST.h"

namespace tarnwick::bench {

void historyPage(benchmark::State& state, BenchData& data) {
  using Page = std::vector<ambrell::DecodableThrowable<std::shared_ptr<ambrell::Message>>>;
  const std::string& page = data.historyPage();
  for (auto _ : state) {
    const Page messages = ambrell::DiscordREST::decoder.decode<Page>(page);
    const bool allRead = std::all_of(messages.begin(), messages.end(), [](const auto& message) { return message.value(); });
    if (!allRead) {
      state.SkipWithError("a message of the page does not read");
      break;
    }
  }
  // Amount for one iteration: at 2 ms each, the reporter's figure is 1 / 0.002 = 500 pages/s.
  state.counters["pages/s"] = 1;
}

}  // namespace tarnwick::bench
