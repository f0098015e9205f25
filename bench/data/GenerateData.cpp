// Writes the benchmarks' data into one folder: the READY frames, the event stream, the compressed
// connection stream and a page of history. The same seed gives the same bytes on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include "bench/data/EventWriter.h"
#include "bench/data/MessageWriter.h"
#include "bench/data/ReadyWriter.h"
#include "bench/support/BenchFiles.h"
#include "tests/support/ZlibStreamWriter.h"

namespace {

using namespace tarnwick::bench;

constexpr std::uint64_t kSeed = 0x7a72776963;
constexpr int kEventCount = 10000;
constexpr int kPageSize = 50;

// The channel with the most history: the first text channel of the guild with the most channels.
MessagePlace busiestChannel(const World& world) {
  // The world needs at least one guild, and the chosen guild at least one text channel, since
  // front() on an empty vector is undefined. The comparison is strict, so the earlier guild wins a
  // tie.
  const World::Guild* busiest = &world.guilds.front();
  for (const World::Guild& guild : world.guilds) {
    if (guild.textChannelIDs.size() > busiest->textChannelIDs.size()) busiest = &guild;
  }
  return MessagePlace{busiest->textChannelIDs.front(), busiest, 0};
}

// Newest first, as the history call returns a page.
std::string historyPage(RandomSource& random, Snowflakes& ids, const World& world) {
  const MessagePlace place = busiestChannel(world);
  boost::json::array page;
  int64_t unixMs = kLatestMs;
  for (int index = 0; index < kPageSize; ++index) {
    // The clock steps back before each message, so even the newest one lies before kLatestMs,
    // where the event stream starts. Fifty steps of at most 600000 ms reach back a little over
    // eight hours.
    unixMs -= random.between(1000, 600000);
    page.push_back(messageObject(random, ids, world, place, MessageForm::history, unixMs));
  }
  return boost::json::serialize(page);
}

// One writer takes all messages in turn, so the frames belong to a single stream and have to stay
// in this order.
std::vector<std::string> compressedStream(const std::vector<std::string>& messages) {
  tarnwick::test::ZlibStreamWriter writer;
  std::vector<std::string> frames;
  frames.reserve(messages.size());
  for (const std::string& message : messages) frames.push_back(writer.message(message));
  return frames;
}

void report(const std::string& file, std::size_t bytes) {
  std::printf("%s: %.2f MB\n", file.c_str(), static_cast<double>(bytes) / 1e6);
}

void generate(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const int megabytes : readyMegabytes) {
    // Each size gets its own seed and fresh ids, so adding or removing a size does not shift the
    // draws of another.
    RandomSource random(kSeed + static_cast<std::uint64_t>(megabytes));
    Snowflakes ids;
    const GeneratedReady ready = generateReady(random, ids, static_cast<std::size_t>(megabytes) * 1000000);
    writeFile(folder / files::ready(megabytes), ready.frame);
    report(files::ready(megabytes), ready.frame.size());
    // One size alone goes on to the events, session and history page. These continue the random
    // sequence that generateReady began, so a change there, or in kEventCount, changes the history
    // page too.
    if (megabytes != files::sessionReadyMegabytes) continue;

    const std::vector<std::string> events = generateEvents(random, ids, ready.world, kEventCount, 2, kLatestMs);
    std::string lines;
    // A newline can separate the frames because serialize writes no line breaks of its own and
    // escapes those inside strings.
    for (const std::string& event : events) lines += event + '\n';
    writeFile(folder / files::events, lines);
    report(files::events, lines.size());

    // The order is that of a connection: hello, READY, then the events, whose numbering starts at
    // 2 because READY goes ahead of them.
    std::vector<std::string> session{helloFrame(), ready.frame};
    session.insert(session.end(), events.begin(), events.end());
    const std::vector<std::string> frames = compressedStream(session);
    writeFrames(folder / files::session, frames);
    std::size_t compressed = 0;
    for (const std::string& frame : frames) compressed += frame.size();
    report(files::session, compressed);

    const std::string page = historyPage(random, ids, ready.world);
    writeFile(folder / files::historyPage, page);
    report(files::historyPage, page.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2 and a failure while generating with 1. Files written before a failure
  // stay in the folder.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    generate(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
