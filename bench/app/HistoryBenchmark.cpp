// The application's message history under live events and paging, and the heap it holds:
//   tarnwick-bench-history [--benchmark_…] DATA_FOLDER
// (DATA_FOLDER as tarnwick-benchdata writes it; its history-page.json gives the messages.)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/history/MessagesViewModel.h"
#include "bench/BenchData.h"
#include "bench/FigureReporter.h"

namespace tarnwick::bench {

namespace {

using MessagePtr = std::shared_ptr<const ambrell::Message>;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kHistory = 10'000;
constexpr std::size_t kEvents = 10'000;
constexpr std::size_t kPage = 50;

double heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

double microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

// Messages made from the history page's 50, each copy under an id of its own, newest first, with
// the JSON text each was read from.
struct Corpus {
  std::vector<std::string> texts;
  std::vector<MessagePtr> messages;
};

Corpus corpus(const std::string& page, std::size_t count, uint64_t firstID) {
  const boost::json::array originals = boost::json::parse(page).as_array();
  Corpus made;
  for (std::size_t index = 0; index < count; ++index) {
    boost::json::object message = originals[index % originals.size()].as_object();
    message["id"] = std::to_string(firstID - index);
    made.texts.push_back(boost::json::serialize(message));
  }
  for (const std::string& text : made.texts) {
    made.messages.push_back(ambrell::DiscordREST::decoder.decode<std::shared_ptr<ambrell::Message>>(text));
  }
  return made;
}

struct Create {
  MessagePtr message;
};
struct Edit {
  ambrell::PartialMessage partial;
};
struct Delete {
  ambrell::MessageDelete event;
};
using Event = std::variant<Create, Edit, Delete>;

// The events, from a fixed seed: ids of edits and deletions name messages loaded at that moment.
std::vector<Event> events(const std::vector<MessagePtr>& history, const std::vector<MessagePtr>& fresh) {
  std::mt19937 random(20240506);
  std::vector<std::string> loaded;
  for (auto message = history.rbegin(); message != history.rend(); ++message) loaded.push_back((*message)->id());
  std::vector<Event> made;
  std::size_t created = 0;
  for (std::size_t index = 0; index < kEvents; ++index) {
    const unsigned kind = random() % 10;
    if (kind < 6 || loaded.size() < 200) {
      loaded.push_back(fresh[created]->id());
      made.emplace_back(std::in_place_type<Create>, fresh[created++]);
    } else if (kind < 9) {
      const std::string& id = loaded[loaded.size() - 1 - random() % 200];
      ambrell::PartialMessage edit{.id = id, .channel_id = "1"};
      edit.content = "edited";
      edit.edited_timestamp = ambrell::Date();
      made.emplace_back(std::in_place_type<Edit>, std::move(edit));
    } else {
      const std::size_t position = random() % loaded.size();
      made.emplace_back(std::in_place_type<Delete>, ambrell::MessageDelete{.id = loaded[position], .channel_id = "1"});
      loaded.erase(loaded.begin() + std::ptrdiff_t(position));
    }
  }
  return made;
}

// 10,000 message events (six in ten new messages, three edits of one of the newest 200 messages,
// one deletion of any loaded message) applied through the history's view model to a history of
// 10,000 messages, against pushing the same shared messages onto a plain vector; and the heap the
// history holds per 10,000 messages, against the messages' own JSON.
void historyEvents(benchmark::State& state, BenchData& data) {
  const double heapBefore = heapInUse();
  Corpus history = corpus(data.historyPage(), kHistory, 9'000'000'000'000'000'000ull);
  std::size_t jsonBytes = 0;
  for (const std::string& text : history.texts) jsonBytes += text.size();
  history.texts = {};
  history.texts.shrink_to_fit();
  double heapHeld = 0;
  {
    MessagesViewModel viewModel;
    viewModel.messages()->appendOlder(history.messages);
    history.messages = {};
    heapHeld = heapInUse() - heapBefore;
  }
  history = corpus(data.historyPage(), kHistory, 9'000'000'000'000'000'000ull);
  const Corpus fresh = corpus(data.historyPage(), kEvents, 9'100'000'000'000'000'000ull);
  const std::vector<Event> stream = events(history.messages, fresh.messages);

  Clock::duration applying{}, pushing{};
  std::size_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto viewModel = std::make_unique<MessagesViewModel>();
    viewModel->messages()->appendOlder(history.messages);
    std::vector<MessagePtr> plain(history.messages);
    state.ResumeTiming();

    const auto start = Clock::now();
    for (const Event& event : stream) {
      if (const auto* create = std::get_if<Create>(&event)) viewModel->addMessage(create->message);
      else if (const auto* edit = std::get_if<Edit>(&event)) viewModel->updateMessage(edit->partial);
      else viewModel->deleteMessage(std::get<Delete>(event).event);
    }
    const auto applied = Clock::now();
    for (const MessagePtr& message : fresh.messages) plain.push_back(message);
    const auto pushed = Clock::now();
    applying += applied - start;
    pushing += pushed - applied;
    ++runs;

    state.PauseTiming();
    viewModel.reset();
    state.ResumeTiming();
  }
  state.counters["history_events us/event"] = microseconds(applying) / double(runs * stream.size());
  state.counters["history_events_ref us/event"] = microseconds(pushing) / double(runs * fresh.messages.size());
  state.counters["history_heap_10k MB"] = heapHeld / 1e6;
  state.counters["history_json_10k MB"] = double(jsonBytes) / 1e6;
}

// One page of 50 older messages appended to a history of 10,000, against inserting the same shared
// messages at the end of a plain vector.
void historyPageAppend(benchmark::State& state, BenchData& data) {
  const Corpus history = corpus(data.historyPage(), kHistory, 9'000'000'000'000'000'000ull);
  const Corpus page = corpus(data.historyPage(), kPage, 8'000'000'000'000'000'000ull);
  Clock::duration appending{}, inserting{};
  std::size_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HistoryListModel model;
    model.appendOlder(history.messages);
    std::vector<MessagePtr> plain(history.messages);
    state.ResumeTiming();

    const auto start = Clock::now();
    model.appendOlder(page.messages);
    const auto appended = Clock::now();
    plain.insert(plain.end(), page.messages.begin(), page.messages.end());
    const auto inserted = Clock::now();
    appending += appended - start;
    inserting += inserted - appended;
    ++runs;
    benchmark::DoNotOptimize(plain.data());
  }
  state.counters["history_append us/page"] = microseconds(appending) / double(runs);
  state.counters["history_append_ref us/page"] = microseconds(inserting) / double(runs);
}

}  // namespace

}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [--benchmark_…] DATA_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace tarnwick::bench;
  BenchData data(argv[1]);
  FigureReporter reporter;
  const auto add = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->UseRealTime()->Unit(benchmark::kMillisecond);
    reporter.expect(name);
  };
  add("history_events", [&](benchmark::State& state) { historyEvents(state, data); });
  reporter.compare("history_events", "history_events_ref");
  reporter.compare("history_heap_10k", "history_json_10k");
  add("history_append", [&](benchmark::State& state) { historyPageAppend(state, data); });
  reporter.compare("history_append", "history_append_ref");
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
