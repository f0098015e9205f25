/*
 * Collects figures from the benchmark runs and prints their medians at the end. `ReportRuns` turns
 * each run's counters into samples through `add`, and `Finalize` prints each figure, followed by
 * its ratio to a reference where a comparison was asked for. Errors go to standard error and set
 * the failure flag, so standard output carries figures alone.
 */
#include "bench/FigureReporter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tarnwick::bench {

namespace {

// The rate counters, and the scale from their amount per second to the figure.
struct Rate {
  std::string_view unit;
  double scale;
};
// Bytes per second times 1e-6 give megabytes of a million bytes; frames and pages are not scaled.
constexpr Rate kRates[] = {{"MB/s", 1e-6}, {"frames/s", 1.0}, {"pages/s", 1.0}};

// Three significant digits or more, never in exponent form.
std::string formatted(double value) {
  char text[64];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 1 ? "%.2f" : "%.3f", value);
  return text;
}

// Needs at least one sample. An even count takes the mean of the middle two: 1, 2, 4, 9 give 3.
double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

}  // namespace

// Returning false would stop the benchmarks from running.
bool FigureReporter::ReportContext(const Context&) { return true; }

void FigureReporter::add(const std::string& benchmark, const std::string& name, const std::string& unit,
                         double value) {
  auto [figure, added] = figures_.try_emplace(name, Figure{unit, {}});
  // The name is listed once, on its first sample, so repeated runs add samples and not further
  // output lines.
  if (added) figuresOf_[benchmark].push_back(name);
  figure->second.samples.push_back(value);
}

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Skips the library's own aggregates over repetitions, such as its mean; `Finalize` takes the
    // median itself.
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.function_name;
    if (run.error_occurred) {
      std::fprintf(stderr, "%s: failed: %s\n", name.c_str(), run.error_message.c_str());
      failed_ = true;
      continue;
    }
    // Total real time over iterations: 2 s for 40 iterations give 0.05 s each.
    const double secondsPerIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
    // The benchmark's own rate first, then its other figures.
    for (const Rate& rate : kRates) {
      if (const auto counter = run.counters.find(std::string(rate.unit)); counter != run.counters.end()) {
        add(name, name, std::string(rate.unit), counter->second.value / secondsPerIteration * rate.scale);
      }
    }
    for (const auto& [counter, value] : run.counters) {
      const bool isRate = std::any_of(std::begin(kRates), std::end(kRates),
                                      [&](const Rate& rate) { return counter == rate.unit; });
      if (isRate) continue;
      const std::size_t space = counter.find(' ');
      if (space == std::string::npos) {
        std::fprintf(stderr, "%s: counter \"%s\" names neither a rate nor a figure\n", name.c_str(), counter.c_str());
        failed_ = true;
        continue;
      }
      // The counter's name carries figure and unit, split at the first space: "decode_events_p99
      // us" becomes the figure "decode_events_p99" in "us". Its value is taken as it is, not
      // divided by time.
      add(name, counter.substr(0, space), counter.substr(space + 1), value.value);
    }
  }
}

void FigureReporter::Finalize() {
  for (const std::string& benchmark : benchmarks_) {
    // A benchmark that gave no samples has an empty list here and prints nothing.
    for (const std::string& name : figuresOf_[benchmark]) {
      const double value = median(figures_.at(name).samples);
      std::printf("%s: %s %s\n", name.c_str(), formatted(value).c_str(), figures_.at(name).unit.c_str());
      for (const auto& [compared, reference] : comparisons_) {
        // The reference may have been filtered out or have failed; the ratio is then left out.
        if (compared != name || !figures_.contains(reference)) continue;
        // Both sides are medians: 300 against a reference of 600 prints "0.500 x".
        const double ratio = value / median(figures_.at(reference).samples);
        std::printf("%s/%s: %s x\n", name.c_str(), reference.c_str(), formatted(ratio).c_str());
      }
    }
  }
  std::fflush(stdout);
}

}  // namespace tarnwick::bench
