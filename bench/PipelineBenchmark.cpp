#include "bench/PipelineBenchmark.h"

#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include "AmbrellCore/coding/ParsedDocument.h"
#include "bench/support/BareInflater.h"
#include "bench/support/FedSession.h"

namespace tarnwick::bench {

namespace {

// The hello and the READY open the stream.
constexpr std::size_t kOpeningMessages = 2;

constexpr std::string_view kEmptyObject = "{}";

// Heap bytes in use: what the allocator has handed out and not had back.
double heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

double peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

}  // namespace

void pipeline(benchmark::State& state, BenchData& data) {
  const std::vector<std::string>& stream = data.session();
  std::vector<QByteArray> messages;
  messages.reserve(stream.size());
  for (const std::string& message : stream) messages.push_back(QByteArray::fromStdString(message));
  // READY's size, from a reference inflater that is gone before the passes: its buffer, READY's size,
  // is no part of the pipeline's resident size.
  const std::size_t readyBytes = [&] {
    BareInflater inflater;
    inflater.inflate(stream[0]);
    return inflater.inflate(stream[1]);
  }();
  const std::size_t dispatches = messages.size() - 1;  // all but the hello

  // The session's heap after READY, from a pass of its own before the timed ones.
  double sessionBytes = 0;
  bool ready = false;
  {
    auto session = std::make_unique<FedSession>();
    // The main thread's parser, left from earlier passes that read frames on it, gives its buffers
    // back first: READY's reading does so within the pass, and the figure would otherwise take their
    // release for a smaller session (by the parser's third of a megabyte, whenever this runs again).
    { const ambrell::ParsedDocument releasing(kEmptyObject, false, ambrell::ParsedDocument::Buffers::givenBack); }
    const double before = heapInUse();
    for (std::size_t index = 0; index < kOpeningMessages; ++index) session->feed(messages[index]);
    ready = session->runUntil([&] { return session->gateway().cache().user.has_value(); });
    // Measured once the heap has stopped shrinking, so that nothing READY's reading still holds for a
    // turn of the loop after the session applied it counts.
    session->settleHeap(heapInUse);
    sessionBytes = heapInUse() - before;
  }
  if (!ready) {
    state.SkipWithError("READY did not reach the session");
    return;
  }

  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<FedSession>();
    state.ResumeTiming();

    for (const QByteArray& message : messages) session->feed(message);
    const bool handled = session->runUntil([&] { return session->eventsHandled() == dispatches; });

    state.PauseTiming();
    const bool complete = handled && session->gateway().cache().user.has_value();
    session.reset();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("not every event reached the application");
      break;
    }
  }
  state.counters["MB/s"] = static_cast<double>(inflatedSize(stream));
  state.counters["pipeline_peak_rss MB"] = peakResidentBytes() / 1e6;
  state.counters["cache_resident MB"] = sessionBytes / 1e6;
  state.counters["ready_json MB"] = static_cast<double>(readyBytes) / 1e6;
}

}  // namespace tarnwick::bench
