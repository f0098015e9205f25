#pragma once

#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace tarnwick::bench {

// The channel that the history-scroll benchmark files into the demo world.
struct Scrollback {
  static constexpr const char* channelID = "838747973222599001";
  static constexpr int messages = 10'000;
};

// The CDN path of each person's avatar in the world below (an avatar of their own each), with the
// picture to serve there.
struct Avatar {
  QString path;
  QByteArray png;
};

// The demo world with a text channel of `Scrollback::messages` generated messages added to its first
// guild (fixed seed): four months of conversation in runs by one author, plain text and markdown,
// replies, edits, mentions of the signed-in user, members' joins, text embeds, image and file
// attachments (their bytes in the world, served by the double itself). The channel is read up to its
// newest message.
// Every person of the world has an avatar (`avatars` gets their pictures).
QJsonObject scrollbackWorld(QJsonObject demo, std::vector<Avatar>& avatars);

}  // namespace tarnwick::bench
