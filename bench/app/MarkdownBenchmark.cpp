// The inline markdown converter on hostile input (100,000 of one marker, which naive parsers take
// quadratic time over; each must stay under 50 ms) and on an ordinary message:
//   tarnwick-bench-markdown [--benchmark_…]
#include <chrono>
#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include "app/message/InlineMarkdown.h"
#include "bench/FigureReporter.h"

namespace {

using tarnwick::MarkdownSyntax;

// Appends whole units until the text is long enough, then cuts it to exactly `length`, so the last
// unit may be partial: "[](" takes 33,334 repeats for 100,002 characters and loses the last two.
// The unit must not be empty, or the text would never grow.
QString repeated(const QString& unit, qsizetype length) {
  QString text;
  while (text.size() < length) text += unit;
  return text.left(length);
}

// Converts `source` again and again; the figure is one conversion's time ("<figure> ms") or, with
// `perSecond`, conversions per second ("<figure> messages/s").
void convert(benchmark::State& state, const QString& source, const std::string& figure, bool perSecond) {
  // The clock also covers the benchmark loop's own bookkeeping, which the division by the number
  // of conversions spreads over the run.
  const auto start = std::chrono::steady_clock::now();
  std::int64_t conversions = 0;
  for (auto _ : state) {
    // Keeps the compiler from dropping a conversion whose result nothing reads.
    benchmark::DoNotOptimize(tarnwick::inlineMarkdownToHtml(source, MarkdownSyntax::inlineOnlyPreservingWhitespace));
    ++conversions;
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  const double milliseconds = elapsed.count() / double(conversions);
  // A mean of 0.05 ms per conversion becomes 20,000 messages/s.
  if (perSecond) state.counters[figure + " messages/s"] = 1000.0 / milliseconds;
  else state.counters[figure + " ms"] = milliseconds;
}

const QString message = QStringLiteral(
    "**Release** is _tomorrow_: see [the notes](https://example.test/notes?id=42) and `build --fast`.\n"
    "Bring ~~snacks~~ *ideas*; ping <https://status.example.test> if it's down &amp; tell @everyone. "
    "Escapes \\*stay\\*, <b>tags</b> too.");

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  tarnwick::bench::FigureReporter reporter;
  // Registers and expects a benchmark under one name; the callers pass the same name to `convert`,
  // which starts its counter's name with it.
  const auto add = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->UseRealTime()->Unit(benchmark::kMillisecond);
    reporter.expect(name);
  };
  struct Hostile {
    const char* figure;
    QString unit;
  };
  for (const Hostile& h : {Hostile{"markdown_stars_100k", QStringLiteral("*")}, Hostile{"markdown_underscores_100k", QStringLiteral("_")},
                           Hostile{"markdown_brackets_100k", QStringLiteral("[")}, Hostile{"markdown_backticks_100k", QStringLiteral("`")},
                           Hostile{"markdown_mixed_backticks_100k", QStringLiteral("`a``b")},
                           Hostile{"markdown_link_openers_100k", QStringLiteral("[](")},
                           Hostile{"markdown_comments_100k", QStringLiteral("<!--")}}) {
    const QString source = repeated(h.unit, 100'000);
    const std::string figure = h.figure;
    // Captured by value: the benchmarks run only after this loop, when its locals are gone.
    add(figure, [source, figure](benchmark::State& state) { convert(state, source, figure, false); });
  }
  // `message` has static storage, so this lambda needs no capture.
  add("markdown_message", [](benchmark::State& state) { convert(state, message, "markdown_message", true); });
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A run in which no benchmark matched the filter counts as a failure too.
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
