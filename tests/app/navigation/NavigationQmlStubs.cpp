// What the views of the navigation need to be created on their own in the QML load test.
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ServerFolderModel.h"
#include "tests/support/AppQmlStubs.h"

namespace tarnwick {
namespace {

TARNWICK_QML_STUBS("ChannelList.qml") {
  auto& services = context.services;
  auto* list = new ChannelListModel(*services.state.serverCtx(), services.relay.session(), services.preferences, services.localizer,
                               &context.owner);
  return {{QStringLiteral("channels"), QVariant::fromValue<QObject*>(list)}};
}

TARNWICK_QML_STUBS("ServerFolder.qml") {
  ambrell::PreloadedGuild guild;
  guild.id = guild.properties.id = "1";
  guild.properties.name = "Weekend Hikers";
  auto* folder = new ServerFolderModel(context.services.preferences, &context.owner);
  folder->setFolder(GuildFolder{QStringLiteral("Hobbies"), {guild}, std::nullopt});
  return {{QStringLiteral("folder"), QVariant::fromValue<QObject*>(folder)}};
}

}  // namespace
}  // namespace tarnwick
