#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace tarnwick::bench {

// Prints every figure once all benchmarks have run, as "name: value unit", each the median of its
// repetitions, benchmark by benchmark in the order they were expected (repetitions may interleave).
//
// A benchmark states its figures through counters. A counter named after a rate ("MB/s", "frames/s",
// "pages/s") holds the amount one iteration handles (bytes, frames, pages); the figure, named after
// the benchmark, is that amount over the real time per iteration. A counter named "<figure> <unit>"
// (a name, one space, a unit) is a figure of its own, printed as it is.
class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  // Benchmarks' figures are printed in the order of these calls.
  void expect(std::string benchmark) { benchmarks_.push_back(std::move(benchmark)); }
  // After `figure`, also prints "figure/reference: ratio x" when both have run.
  void compare(std::string figure, std::string reference) { comparisons_.emplace_back(std::move(figure), std::move(reference)); }

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  bool anyFailed() const { return failed_; }

 private:
  struct Figure {
    std::string unit;
    std::vector<double> samples;
  };
  void add(const std::string& benchmark, const std::string& name, const std::string& unit, double value);

  std::vector<std::string> benchmarks_;
  // Each benchmark's figures, in the order it first gave them.
  std::map<std::string, std::vector<std::string>> figuresOf_;
  std::map<std::string, Figure> figures_;
  std::vector<std::pair<std::string, std::string>> comparisons_;
  bool failed_ = false;
};

}  // namespace tarnwick::bench
