// The guild pane's channel list rebuilt as after a GUILD_UPDATE, against a plain copy of the same
// channel vector:
//   tarnwick-bench-channel-list [--benchmark_…]
#include <random>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/logging/Logger.h"
#include "app/core/Localizer.h"
#include "app/core/Preferences.h"
#include "app/core/ServerContext.h"
#include "app/core/SessionReader.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ServerViewModel.h"
#include "bench/FigureReporter.h"

namespace {

using namespace tarnwick;

constexpr int kChannels = 500;
constexpr int kCategories = 40;
constexpr int kRoles = 200;
constexpr int kMemberRoles = 12;
constexpr uint64_t kViewChannel = 0x400;

// Ids as the service makes them: 18-19 digits, growing.
std::string snowflake(uint64_t serial) { return std::to_string(uint64_t{838746714931331081} + serial * 4194304); }

// A guild of the size of a large community server: categories with text, voice and announcement
// channels, a few without a category, each channel with overwrites for @everyone and some roles (a
// few hiding the channel from everyone but a role), from a fixed seed.
struct Guild {
  ambrell::PreloadedGuild guild;
  ambrell::Member member;

  Guild() {
    std::mt19937 random(20261226);
    guild.id = guild.properties.id = snowflake(0);
    guild.properties.name = "Benchmark Guild";
    guild.properties.owner_id = snowflake(1);
    std::vector<std::string> roleIDs;
    for (int index = 0; index < kRoles; ++index) {
      ambrell::Role role;
      role.id = index == 0 ? guild.id : snowflake(10 + uint64_t(index));
      role.name = "role " + std::to_string(index);
      role.permissions = ambrell::Permissions(index == 0 ? 0x63584C0 | kViewChannel : random() & 0x3FFFFFFF & ~uint64_t{8});
      roleIDs.push_back(role.id);
      guild.roles.emplace_back(role);
    }
    member.user_id = snowflake(2);
    for (int index = 0; index < kMemberRoles; ++index) member.roles.push_back(roleIDs[1 + std::size_t(random() % (kRoles - 1))]);

    std::vector<std::string> categories;
    for (int index = 0; index < kChannels; ++index) {
      ambrell::Channel channel;
      channel.id = snowflake(1000 + uint64_t(index));
      channel.position = index % 25;
      channel.nsfw = random() % 20 == 0;
      channel.last_message_id = snowflake(100000 + random() % 100000);
      if (index < kCategories) {
        channel.type = ambrell::ChannelType::category;
        channel.name = "Category " + std::to_string(index);
        categories.push_back(channel.id);
      } else {
        const unsigned kind = random() % 10;
        channel.type = kind < 7 ? ambrell::ChannelType::text : kind < 9 ? ambrell::ChannelType::voice : ambrell::ChannelType::news;
        channel.name = "channel-" + std::to_string(index);
        if (index % 25 != 0) channel.parent_id = categories[random() % categories.size()];
      }
      std::vector<ambrell::PermOverwrite> overwrites;
      const bool hidden = random() % 8 == 0;
      overwrites.push_back({guild.id, 0, ambrell::Permissions(0), ambrell::Permissions(hidden ? kViewChannel : 0x800)});
      const int roleOverwrites = 2 + int(random() % 6);
      for (int overwrite = 0; overwrite < roleOverwrites; ++overwrite) {
        overwrites.push_back({roleIDs[1 + std::size_t(random() % (kRoles - 1))], 0,
                              ambrell::Permissions(overwrite == 0 && hidden ? kViewChannel : 0x40),
                              ambrell::Permissions(0x2000)});
      }
      if (random() % 10 == 0) overwrites.push_back({*member.user_id, 1, ambrell::Permissions(0x800), ambrell::Permissions(0)});
      channel.permission_overwrites = std::move(overwrites);
      guild.channels.push_back(std::move(channel));
    }
  }
};

const Guild& benchmarkGuild() {
  static const Guild guild;
  return guild;
}

// The rebuild: the guild's 500 channels handed to the list again, its visibility filter over their
// overwrites (the member holding 12 of the 200 roles), its sections and order, its rows, and the
// comparison with the rows shown, which finds nothing to announce. Figure: microseconds per rebuild.
void channelListRebuild(benchmark::State& state) {
  const Guild& data = benchmarkGuild();
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
  Localizer localizer;
  ambrell::DiscordGateway gateway;
  const SessionReader session(gateway);
  ServerContext context;
  context.setGuild(data.guild);
  context.setMember(data.member);
  context.setRoles(ambrell::decodedElements(data.guild.roles));
  context.setBasePermissions(ServerViewModel::computeBasePermissions(data.member, data.guild, context.roles()));
  context.setChannel(data.guild.channels[kCategories + 3]);
  ChannelListModel list(context, session, preferences, localizer);
  list.setChannels(data.guild.channels);
  if (list.rowCount() < kChannels / 2) {
    state.SkipWithError("the list shows less than half of the guild's channels");
    return;
  }
  int announcements = 0;
  QObject::connect(&list, &QAbstractItemModel::dataChanged, [&] { ++announcements; });
  QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&] { ++announcements; });
  QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&] { ++announcements; });
  for (auto _ : state) list.setChannels(data.guild.channels);
  if (announcements != 0) state.SkipWithError("a rebuild of the same guild announced a change");
  state.counters["channel_list_rebuild us"] =
      benchmark::Counter(1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reference: a plain copy of the same channel vector. Figure: microseconds per copy.
void channelCopyReference(benchmark::State& state) {
  const Guild& data = benchmarkGuild();
  for (auto _ : state) {
    std::vector<ambrell::Channel> copy = data.guild.channels;
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["channel_copy_ref us"] =
      benchmark::Counter(1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ambrell::Logger::setLevel(ambrell::Logger::Level::warning);
  tarnwick::bench::FigureReporter reporter;
  benchmark::RegisterBenchmark("channel_copy_ref", channelCopyReference)->UseRealTime();
  reporter.expect("channel_copy_ref");
  benchmark::RegisterBenchmark("channel_list_rebuild", channelListRebuild)->UseRealTime();
  reporter.expect("channel_list_rebuild");
  reporter.compare("channel_list_rebuild", "channel_copy_ref");
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
