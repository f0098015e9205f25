/*
 * Both benchmarks inflate the whole session in message order, starting the stream over in every
 * iteration, and give its inflated size as the amount per iteration, so their MB/s figures compare
 * directly.
 */
#include "bench/InflateBenchmarks.h"

#include <QByteArrayView>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "bench/support/BareInflater.h"

namespace tarnwick::bench {

void inflateZlibReference(benchmark::State& state, BenchData& data) {
  const std::vector<std::string>& stream = data.session();
  BareInflater inflater;
  // One pass first, so that the buffer has its final size before the timing starts.
  std::size_t inflated = 0;
  for (const std::string& message : stream) inflated += inflater.inflate(message);
  for (auto _ : state) {
    // The messages form one continuous stream, so a new pass must begin from its start state.
    inflater.restart();
    for (const std::string& message : stream) benchmark::DoNotOptimize(inflater.inflate(message));
  }
  state.counters["MB/s"] = static_cast<double>(inflated);
}

void inflateEngine(benchmark::State& state, BenchData& data) {
  const std::vector<std::string>& stream = data.session();
  const std::size_t inflated = inflatedSize(stream);
  const ambrell::AmbrellConfig config = ambrell::AmbrellConfig::default_();
  for (auto _ : state) {
    // Built anew for each pass, within the measured time, whereas the reference reuses one
    // inflater.
    ambrell::DecompressionEngine engine(config.maxCompressedMessageSize, config.maxInflatedMessageSize);
    std::size_t produced = 0;
    for (const std::string& message : stream) {
      const auto text = engine.push_data(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));
      // A push without text adds nothing, so lost output leaves the total short in the check
      // below.
      if (text) produced += text->view().size();
    }
    if (produced != inflated) {
      state.SkipWithError("the engine's output differs in size from zlib's");
      break;
    }
  }
  state.counters["MB/s"] = static_cast<double>(inflated);
}

}  // namespace tarnwick::bench
