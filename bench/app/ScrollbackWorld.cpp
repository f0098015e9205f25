/*
 * Extends a demo world, given as JSON, with a long generated conversation in a channel of its own.
 * scrollbackWorld gives the users avatars, adds the channel to the first guild, has a Generator
 * write the messages as that guild's members, and marks the channel read up to the newest one.
 * Avatar pictures go to the caller's vector, while attachment contents are embedded in the
 * messages. All random choices come from one engine with a fixed seed, but times and ids are
 * counted back from the current time and so differ between runs.
 */
#include "bench/app/ScrollbackWorld.h"

#include <array>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

namespace tarnwick::bench {

namespace {

constexpr std::int64_t serviceEpochMillis = 1'420'070'400'000;
constexpr const char* signedInUser = "555721791897731073";

// Puts the milliseconds since the service epoch above bit 22 and the sequence in the lowest 12
// bits: 1,000 ms after the epoch with sequence 5 gives 4194304005. The sequence starts again at
// 4,096, so ids stay distinct only because messages differ in time. `unixMillis` must not lie
// before the epoch.
QString snowflake(std::int64_t unixMillis, int sequence) {
  return QString::number((quint64(unixMillis - serviceEpochMillis) << 22) | quint64(sequence & 0xfff));
}

// A photo-like picture (a gradient with shapes on it) as JPEG, the same bytes for every image
// attachment; each attachment still has an address of its own, so each is fetched and decoded.
QByteArray pictureBytes() {
  QImage image(640, 420, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 420);
  sky.setColorAt(0, QColor(80, 130, 200));
  sky.setColorAt(1, QColor(230, 190, 140));
  painter.fillRect(image.rect(), sky);
  painter.setBrush(QColor(40, 90, 50));
  // Centred on the bottom edge, so only the upper half shows, as a hill 140 pixels high.
  painter.drawEllipse(QPoint(200, 420), 320, 140);
  painter.setBrush(QColor(250, 240, 200));
  painter.drawEllipse(QPoint(520, 90), 40, 40);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 80);
  return bytes;
}

// A face-like picture in the person's own colour, as PNG.
QByteArray avatarPicture(int index) {
  QImage image(128, 128, QImage::Format_ARGB32);
  // Steps of 67 degrees share no factor with 360, so the first 360 indexes all get different hues.
  // Index 6 gives 402 % 360 = 42 here and the opposite hue, 222, for the figure.
  image.fill(QColor::fromHsv((index * 67) % 360, 120, 220));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromHsv((index * 67 + 180) % 360, 90, 120));
  painter.drawEllipse(QPoint(64, 52), 26, 26);
  // Shoulders, cut off in the middle by the lower edge of the picture.
  painter.drawEllipse(QPoint(64, 128), 48, 40);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Gives the user an avatar hash and its picture.
QJsonObject withAvatar(QJsonObject user, std::vector<Avatar>& avatars) {
  // The hash is derived from the id alone and padded with zeros to 32 hex digits. The picture's
  // colour depends on how many avatars came before. The user is a copy, so the caller has to store
  // the returned object.
  const QString id = user.value("id").toString();
  const QString hash = QString::number(qHash(id), 16).rightJustified(32, u'0');
  user["avatar"] = hash;
  avatars.push_back({"/avatars/" + id + "/" + hash + ".png", avatarPicture(int(avatars.size()))});
  return user;
}

// Writes the messages of one conversation. The ids written so far are kept in `ids_`, from which
// later messages choose what they reply to.
class Generator {
 public:
  // Needs at least two different ids: messages() draws until the next speaker differs from the
  // last.
  explicit Generator(std::vector<QString> authors) : authors_(std::move(authors)) {}

  // Works in two passes, because the shift that puts the newest message at `endMillis` is known
  // only once all the gaps are drawn.
  QJsonArray messages(std::int64_t endMillis) {
    // Most of it in bursts of conversation, with nights between; the newest at `endMillis`.
    std::vector<std::int64_t> times;
    std::vector<QString> authors;
    std::int64_t time = 0;
    QString author = authors_[0];
    int runLeft = 0;
    for (int index = 0; index < Scrollback::messages; ++index) {
      if (runLeft == 0) {
        QString next;
        // Two runs in a row never have the same author, so they do not merge into one. As `author`
        // starts as the first entry, that person never opens the conversation.
        do next = pick(authors_); while (next == author);
        author = next;
        // A run has at least one message and about 2.2 on average (1 + 0.55 / 0.45).
        runLeft = 1 + std::geometric_distribution<int>(0.45)(random_);
        // Before a new run comes a pause of 1 to 10 hours in 8% of cases, otherwise of 20 seconds
        // to 10 minutes.
        time += chance(0.08) ? std::int64_t(between(60, 10 * 60)) * 60'000 : std::int64_t(between(20, 600)) * 1000;
      } else {
        // Within a run messages are 5 to 120 seconds apart. Five seconds is the smallest gap
        // anywhere, which keeps the ids rising.
        time += std::int64_t(between(5, 120)) * 1000;
      }
      --runLeft;
      times.push_back(time);
      authors.push_back(author);
    }
    QJsonArray result;
    for (std::size_t index = 0; index < times.size(); ++index) {
      // Offsets of 20, 50 and 80 seconds become 60 and 30 seconds before the end, and the end
      // itself.
      const std::int64_t at = endMillis - times.back() + times[index];
      const QString id = snowflake(at, int(index));
      result.append(message(id, authors[index], at));
      // Added after the message is made, so that no message can reply to itself.
      ids_.push_back(id);
    }
    return result;
  }

 private:
  static constexpr std::array words{
      "the",     "build",  "release", "tomorrow", "window",  "list",    "scroll", "fix",     "test",    "please",
      "review",  "branch", "merge",   "looks",    "good",    "to",      "me",     "we",      "should",  "try",
      "again",   "after",  "lunch",   "history",  "message", "server",  "cache",  "token",   "login",   "crash",
      "on",      "start",  "works",   "here",     "but",     "not",     "there",  "maybe",   "later",   "today",
      "I",       "think",  "it",      "is",       "a",       "race",    "in",     "the",     "timer",   "queue",
      "could",   "you",    "check",   "logs",     "from",    "last",    "night",  "thanks",  "sure",    "done",
      "updated", "the",    "notes",   "pushed",   "new",     "commit",  "with",   "fix",     "for",     "layout",
      "dark",    "theme",  "colours", "are",      "off",     "avatar",  "size",   "badge",   "reply",   "edit"};

  // One engine serves every draw, so adding, removing or reordering a draw changes all the text
  // that follows it.
  std::mt19937 random_{20240507};
  std::vector<QString> authors_;
  std::vector<QString> ids_;

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  // `between` includes both ends, hence the - 1. The container must not be empty.
  template <class T>
  const typename T::value_type& pick(const T& items) {
    return items[std::size_t(between(0, int(std::size(items)) - 1))];
  }

  // `low` must be at least 1, since the first letter is raised without a check. The result ends in
  // exactly one mark, which callers remove with chopped(1) where the text goes inside markup or
  // serves as a title.
  QString sentence(int low, int high) {
    QString text;
    const int count = between(low, high);
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += u' ';
      text += QString::fromLatin1(pick(words));
    }
    text[0] = text[0].toUpper();
    return text + (chance(0.2) ? u'?' : u'.');
  }

  QString marked() {
    QString text = sentence(3, 8);
    // Seven equally likely forms; the default case takes the 6.
    switch (between(0, 6)) {
      case 0: return text + QStringLiteral(" **") + sentence(1, 3).chopped(1) + QStringLiteral("** first.");
      case 1: return QStringLiteral("*") + sentence(2, 5).chopped(1) + QStringLiteral("* ") + text;
      case 2: return text + QStringLiteral(" Run `ctest -R History --output-on-failure` again.");
      case 3: return text + QStringLiteral(" See [the notes](https://example.test/notes/") + QString::number(between(1, 999)) +
                     QStringLiteral(") and ~~the old plan~~.");
      case 4: return text + QStringLiteral(" https://example.test/issues/") + QString::number(between(1, 9999));
      case 5: return text + QStringLiteral(" \U0001F389\U0001F680");
      default: return QStringLiteral("__") + sentence(1, 4).chopped(1) + QStringLiteral("__: ") + text;
    }
  }

  QString content() {
    // Percentages by upper bound: 55 short sentences, 10 paragraphs, 15 with inline markup, 4 code
    // blocks, 3 quotes, 3 lists, 2 mentions, 4 of a few words and 4 of three lines.
    const int kind = between(0, 99);
    if (kind < 55) return sentence(2, 18);
    if (kind < 65) return sentence(8, 20) + u' ' + sentence(8, 20) + u' ' + sentence(6, 20);
    if (kind < 80) return marked();
    if (kind < 84) return sentence(3, 8) + QStringLiteral("\n```\nqt_add_qml_module(app URI Tarnwick)\ntarget_link_libraries(app PRIVATE Qt6::Quick)\n```");
    if (kind < 87) return QStringLiteral("> ") + sentence(4, 12) + u'\n' + sentence(2, 8);
    if (kind < 90) return sentence(2, 5) + QStringLiteral("\n- ") + sentence(2, 5) + QStringLiteral("\n- ") + sentence(2, 5);
    if (kind < 92) return QStringLiteral("<@") + QLatin1String(signedInUser) + QStringLiteral("> ") + sentence(3, 10);
    if (kind < 96) return sentence(1, 3).chopped(1);
    return sentence(3, 8) + u'\n' + sentence(3, 8) + u'\n' + sentence(3, 8);
  }

  QJsonObject embed() {
    QJsonObject embed{{"type", "rich"},
                      {"title", sentence(2, 5).chopped(1)},
                      {"description", sentence(6, 20)},
                      {"color", between(0, 0xffffff)}};
    if (chance(0.5)) {
      embed["fields"] = QJsonArray{QJsonObject{{"name", "Tests"}, {"value", QString::number(between(100, 2000))}, {"inline", true}},
                                   QJsonObject{{"name", "Failures"}, {"value", QString::number(between(0, 3))}, {"inline", true}},
                                   QJsonObject{{"name", "Notes"}, {"value", sentence(3, 8)}, {"inline", false}}};
    }
    if (chance(0.5)) embed["footer"] = QJsonObject{{"text", "Nightly"}};
    return embed;
  }

  QJsonObject attachment(const QString& messageID) {
    // Messages are seconds apart, so the next id is no other message's.
    const QString id = QString::number(messageID.toULongLong() + 1);
    if (chance(0.6)) {
      // Encoded once, at the first image attachment, and shared by all later ones.
      static const QString picture = QString::fromLatin1(pictureBytes().toBase64());
      return {{"id", id}, {"filename", "photo.jpg"}, {"content_type", "image/jpeg"}, {"width", 640}, {"height", 420},
              {"data", picture}};
    }
    return {{"id", id}, {"filename", "build-" + QString::number(between(100, 999)) + ".log"}, {"content_type", "text/plain"},
            {"text", sentence(10, 30)}};
  }

  QJsonObject message(const QString& id, const QString& author, std::int64_t time) {
    QJsonObject message{{"id", id}, {"channel_id", Scrollback::channelID}, {"author_id", author}};
    // Returns early, so such a message never carries a reply, an embed, an attachment or an edit.
    if (chance(0.01)) {
      message["type"] = 7;  // a member joined
      message["content"] = "";
      return message;
    }
    message["content"] = content();
    // Replies to one of the latest 41 messages: with 1,000 ids the index is 959 to 999. With 3 ids
    // the inner limit is 2, which keeps the index from falling below 0.
    if (!ids_.empty() && chance(0.08)) message["reply_to"] = ids_[ids_.size() - 1 - std::size_t(between(0, std::min(40, int(ids_.size()) - 1)))];
    if (chance(0.04)) message["embeds"] = QJsonArray{embed()};
    if (chance(0.035)) message["attachments"] = QJsonArray{attachment(id)};
    if (chance(0.03)) {
      // 10 to 600 seconds after sending. The newest message is an hour old, so even its edit lies
      // in the past.
      message["edited_timestamp"] =
          QDateTime::fromMSecsSinceEpoch(time + between(10, 600) * 1000, Qt::UTC).toString(Qt::ISODateWithMs);
    }
    return message;
  }
};

}  // namespace

QJsonObject scrollbackWorld(QJsonObject demo, std::vector<Avatar>& avatars) {
  demo["current_user"] = withAvatar(demo.value("current_user").toObject(), avatars);
  QJsonArray users = demo.value("users").toArray();
  for (qsizetype index = 0; index < users.size(); ++index) users[index] = withAvatar(users.at(index).toObject(), avatars);
  demo["users"] = users;

  // The JSON values read here are copies, so the changed channels, guild and guild list each have
  // to be written back into what holds them.
  QJsonArray guilds = demo.value("guilds").toArray();
  QJsonObject guild = guilds.at(0).toObject();
  QJsonArray channels = guild.value("channels").toArray();
  QString category;
  // With several categories the last one wins; with none the parent id stays empty.
  for (const QJsonValue& channel : channels)
    if (channel.toObject().value("type").toInt() == 4) category = channel.toObject().value("id").toString();
  channels.append(QJsonObject{{"id", Scrollback::channelID},
                              {"type", 0},
                              {"name", "scrollback"},
                              {"position", 99},
                              {"permission_overwrites", QJsonArray{}},
                              {"nsfw", false},
                              {"flags", 0},
                              {"parent_id", category},
                              {"rate_limit_per_user", 0},
                              {"topic", "Four months of conversation"}});
  guild["channels"] = channels;
  guilds[0] = guild;
  demo["guilds"] = guilds;

  // The guild's members, the signed-in user among them.
  std::vector<QString> authors;
  for (const QJsonValue& member : guild.value("members").toArray()) authors.push_back(member.toObject().value("user_id").toString());

  const std::int64_t end = QDateTime::currentMSecsSinceEpoch() - 3'600'000;
  const QJsonArray generated = Generator(authors).messages(end);
  QJsonArray messages = demo.value("messages").toArray();
  for (const QJsonValue& message : generated) messages.append(message);
  demo["messages"] = messages;

  QJsonArray readState = demo.value("read_state").toArray();
  // Names the newest generated message as the last one read, so the channel opens with nothing
  // unread.
  readState.append(QJsonObject{{"id", Scrollback::channelID},
                               {"last_message_id", generated.last().toObject().value("id")},
                               {"mention_count", 0},
                               {"last_pin_timestamp", "1970-01-01T00:00:00.000000+00:00"}});
  demo["read_state"] = readState;
  return demo;
}

}  // namespace tarnwick::bench
