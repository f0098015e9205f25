// The message rows' delegate creation: 50 rows of the demo world's "general" history (its messages
// over again, as a page of the history lays them out), and one row of each kind (a full row, a
// continuation, a reply, a system message, an embed with fields, a sticker), each created, laid out
// and destroyed in an offscreen window:
//   tarnwick-bench-message-rows DEMO_JSON [--benchmark_…]
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "bench/app/HistoryAppObjects.h"

// The application's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(TarnwickPlugin)

namespace {

using namespace tarnwick;
using Message = std::shared_ptr<const ambrell::Message>;

constexpr const char* general = "838747973222531086";
constexpr int pageRows = 50;

// The bits above the lowest 22 are milliseconds, counted from an offset that is added back to
// reach Unix time: 838747973222531086 gives 199,973,100,000 + 1,420,070,400,000 =
// 1,620,043,500,000 ms. The id must start with decimal digits, since stoull throws otherwise.
ambrell::Date snowflakeTime(const std::string& id) {
  const auto milliseconds = std::chrono::milliseconds((std::stoull(id) >> 22) + 1'420'070'400'000ULL);
  return ambrell::Date(std::chrono::duration_cast<ambrell::Date::duration>(milliseconds));
}

std::string text(const QJsonValue& value) { return value.toString().toStdString(); }

// The demo world's messages of "general" as the client holds them, oldest first: authors from its
// users, replies with the message they answer, embeds with their title, description and colour.
std::vector<Message> demoHistory(const QString& path) {
  // A file that does not open and one that holds no JSON object both end in an empty history,
  // which main reports as missing messages.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
  std::map<std::string, ambrell::User> users;
  for (const QJsonValue& value : world.value(QStringLiteral("users")).toArray()) {
    const QJsonObject record = value.toObject();
    ambrell::User user;
    user.id = text(record.value(QStringLiteral("id")));
    user.username = text(record.value(QStringLiteral("username")));
    if (record.value(QStringLiteral("bot")).toBool()) user.bot = true;
    users[user.id] = user;
  }
  // Holds the messages as mutable, because `referenced_message` takes such a pointer, while the
  // history hands out the same objects as const.
  std::map<std::string, std::shared_ptr<ambrell::Message>> byID;
  std::vector<Message> history;
  for (const QJsonValue& value : world.value(QStringLiteral("messages")).toArray()) {
    const QJsonObject record = value.toObject();
    if (text(record.value(QStringLiteral("channel_id"))) != general) continue;
    ambrell::Message::Fields fields;
    fields.id = text(record.value(QStringLiteral("id")));
    fields.channel_id = general;
    // An author id that is not among the users yields a default user, which operator[] adds to the
    // map.
    fields.author = users[text(record.value(QStringLiteral("author_id")))];
    fields.content = text(record.value(QStringLiteral("content")));
    fields.timestamp = snowflakeTime(fields.id);
    if (record.contains(QStringLiteral("reply_to"))) {
      fields.type = ambrell::MessageType::reply;
      // Finds only messages of this channel that came earlier in the file. A reply to any other
      // keeps its reply type but has no quoted message.
      if (const auto quoted = byID.find(text(record.value(QStringLiteral("reply_to")))); quoted != byID.end())
        fields.referenced_message = quoted->second;
    }
    for (const QJsonValue& embedValue : record.value(QStringLiteral("embeds")).toArray()) {
      const QJsonObject embedRecord = embedValue.toObject();
      ambrell::Embed embed;
      // Keys the record lacks leave the embed's field unset instead of setting it to an empty
      // text.
      if (embedRecord.contains(QStringLiteral("title"))) embed.title = text(embedRecord.value(QStringLiteral("title")));
      if (embedRecord.contains(QStringLiteral("description")))
        embed.description = text(embedRecord.value(QStringLiteral("description")));
      if (embedRecord.contains(QStringLiteral("color"))) embed.color = embedRecord.value(QStringLiteral("color")).toInteger();
      fields.embeds.push_back(embed);
    }
    auto message = std::make_shared<ambrell::Message>(std::move(fields));
    // The fields were moved into the message, so the id is read back from there. Registering it
    // here lets later records quote it.
    byID[message->id()] = message;
    history.push_back(message);
  }
  // Nothing is sorted: the order is that of the file.
  return history;
}

// One row of each kind, by the demo world's people.
std::vector<std::pair<std::string, Message>> rowKinds(const std::vector<Message>& history) {
  // Builds a message from common fields, then lets `edit` change what sets its kind apart. It
  // reads the first and last message of the history, which therefore must not be empty; main
  // returns before this call if it is.
  const auto make = [&](const std::function<void(ambrell::Message::Fields&)>& edit) {
    ambrell::Message::Fields fields;
    fields.id = "1237100000000000001";
    fields.channel_id = general;
    fields.author = history.front()->author();
    fields.content = "Release is **tomorrow**: see [the notes](https://example.test/notes) and `build --fast`.";
    fields.timestamp = history.back()->timestamp();
    edit(fields);
    return Message(std::make_shared<ambrell::Message>(std::move(fields)));
  };
  // The header and compact entries hold equal messages; main tells them apart by name and creates
  // only the compact one shrunk.
  return {
      {"message_row_header", make([](ambrell::Message::Fields&) {})},
      {"message_row_compact", make([](ambrell::Message::Fields&) {})},
      {"message_row_reply", make([&](ambrell::Message::Fields& f) {
         f.type = ambrell::MessageType::reply;
         // The cast is valid because demoHistory created the object as a non-const message.
         f.referenced_message = std::const_pointer_cast<ambrell::Message>(history.front());
       })},
      {"message_row_system", make([](ambrell::Message::Fields& f) { f.type = ambrell::MessageType::guildMemberJoin; })},
      {"message_row_embed", make([](ambrell::Message::Fields& f) {
         ambrell::Embed embed;
         embed.title = "Build **#412** passed";
         embed.description = "All 1,204 tests passed.";
         embed.color = 0x2ECC71;
         embed.fields = std::vector<ambrell::EmbedField>{{"Tests", "1,204", true}, {"Failures", "0", true},
                                                         {"Time", "3:12", true},  {"Notes", "None.", false}};
         embed.footer = ambrell::EmbedFooter{.text = "Nightly"};
         f.embeds.push_back(embed);
       })},
      {"message_row_sticker", make([](ambrell::Message::Fields& f) {
         // Without this the common text would be laid out together with the sticker.
         f.content.clear();
         // An id that may not go into an address: the row is drawn without a request.
         f.sticker_items = std::vector<ambrell::StickerItem>{{"sticker", "wave", ambrell::StickerFormat::png}};
       })},
  };
}

// The application's shared objects with a window for the rows.
struct Application {
  // Members are destroyed in reverse order, so the component goes before the engine it was made
  // with, and the engine before the objects provided to it. Keep them declared in this order.
  bench::HistoryAppObjects objects;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQmlComponent> row;

  Application() {
    objects.provide(engine);
    // Created only after the objects are provided, so that the component is loaded by an engine
    // that already has them.
    row = std::make_unique<QQmlComponent>(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/message/MessageView.qml")));
    // Only prints the errors; main checks isReady() again and ends the program.
    if (!row->isReady()) std::fprintf(stderr, "MessageView: %s\n", qPrintable(row->errorString()));
    window.resize(800, 600);
    window.show();
  }

  // Creates the rows in the window, lets them lay out, and destroys them.
  void createRows(const std::vector<std::pair<Message, bool>>& rows) {
    std::vector<std::unique_ptr<QQuickItem>> items;
    items.reserve(rows.size());
    qreal y = 0;
    for (const auto& [message, shrunk] : rows) {
      // Initial properties are set before the row's creation completes, so its bindings do not
      // first run without a message.
      auto* item = qobject_cast<QQuickItem*>(row->createWithInitialProperties(
          {{QStringLiteral("message"), QVariant::fromValue(message)}, {QStringLiteral("shrunk"), shrunk}}));
      // Sets only the visual parent. Ownership stays with `items`, which deletes the rows at the
      // end of this function and so within the timed iteration.
      item->setParentItem(window.contentItem());
      item->setWidth(800);
      item->setY(y);
      // Read after the width is set, because the height a row asks for can depend on how its text
      // wraps. Rows 40 and 20 high put the third at y = 60.
      y += item->implicitHeight();
      items.emplace_back(item);
    }
    benchmark::DoNotOptimize(y);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QGuiApplication, which chooses its platform plugin when constructed. A
  // platform already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qtApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Checked after Initialize, which removes the flags it knows, so argv[1] is the file even if
  // such flags stood before it.
  if (argc < 2) {
    std::fprintf(stderr, "usage: tarnwick-bench-message-rows DEMO_JSON [--benchmark_…]\n");
    return 2;
  }
  const std::vector<Message> history = demoHistory(QString::fromLocal8Bit(argv[1]));
  if (history.empty()) {
    std::fprintf(stderr, "no messages of the demo world's general channel in %s\n", argv[1]);
    return 2;
  }
  // Needs the QGuiApplication above for its window, and is destroyed before it.
  Application application;
  if (!application.row->isReady()) return 1;

  // 50 rows, continuations where the author is the one before, as the history decides them.
  std::vector<std::pair<Message, bool>> page;
  for (int index = 0; index < pageRows; ++index) {
    // Starts over when the history is shorter than the page: with 20 messages, row 20 shows
    // message 0 again.
    const Message& message = history[std::size_t(index) % history.size()];
    // The first row is never shrunk. Where the history starts over, its last author is compared
    // with its first.
    const bool shrunk = !page.empty() && page.back().first->author().id == message->author().id;
    page.emplace_back(message, shrunk);
  }

  tarnwick::bench::FigureReporter reporter;
  const auto add = [&](const std::string& figure, std::vector<std::pair<Message, bool>> rows) {
    // `application` lives until main returns and can be referenced; `rows` and `figure` are gone
    // when the benchmarks run, so they are copied.
    benchmark::RegisterBenchmark(figure.c_str(), [&application, rows, figure](benchmark::State& state) {
      const auto start = std::chrono::steady_clock::now();
      std::int64_t runs = 0;
      for (auto _ : state) {
        application.createRows(rows);
        ++runs;
      }
      const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
      // The time of one createRows call: for the page that is all 50 rows together, not one row.
      state.counters[figure + " ms"] = elapsed.count() / double(runs);
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    reporter.expect(figure);
  };
  add("message_rows_50", page);
  for (const auto& [figure, message] : rowKinds(history)) add(figure, {{message, figure == "message_row_compact"}});

  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
