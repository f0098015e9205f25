// Writes the seed corpus of every fuzz target, made from the project's own fixtures, as
// OUT/<target>/<seed>. Run by scripts/fuzz before the targets, so the seeds follow the fixtures.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "AmbrellCore/util/Base64.h"
#include "tests/fuzz/InflaterScript.h"
#include "tests/fuzz/MultipartScript.h"
#include "tests/fuzz/TokenMessageScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ZlibStreamWriter.h"

namespace {

using tarnwick::fuzz::InflaterScript;
using tarnwick::fuzz::MultipartScript;
using tarnwick::fuzz::TokenMessageScript;
using tarnwick::test::readFixture;
using Seeds = std::vector<std::pair<std::string, std::string>>;

// Parses the fixture anew on each call, so a caller may change the value it gets without touching
// anyone else's. Text that is not JSON makes the parser throw.
boost::json::value fixtureJSON(std::string_view name) { return boost::json::parse(readFixture(name)); }

// Wraps a payload in the envelope of a dispatched event: op 0, the event name under "t", the
// payload under "d". The sequence number is 2 for each frame made here. The payload is taken by
// value and moved in, so a caller can pass the same fixture to several calls.
std::string dispatch(std::string_view event, boost::json::value payload) {
  return boost::json::serialize(boost::json::object{{"op", 0}, {"s", 2}, {"t", event}, {"d", std::move(payload)}});
}

// The settings text of the READY fixture.
std::string settingsText() {
  // The parsed document is a temporary that ends with this statement, so the text is copied out of
  // it before it goes.
  return std::string(fixtureJSON("gateway/ready-user.json").at("d").at("user_settings_proto").as_string());
}

// Each seed is a file name and its bytes. The names "hello", "message-create" and "ready" are also
// looked up by streamMessages(), so renaming one here means renaming it there.
Seeds gatewayFrames() {
  const auto message = fixtureJSON("messages/reply-chain.json");
  const auto channels = fixtureJSON("models/channels.json").as_array();
  Seeds seeds{
      {"ready", readFixture("gateway/ready-user.json")},
      {"hello", R"({"op":10,"d":{"heartbeat_interval":41250}})"},
      {"heartbeat", R"({"op":1,"d":null})"},
      {"heartbeat-ack", R"({"op":11})"},
      {"reconnect", R"({"op":7,"d":null})"},
      {"invalid-session", R"({"op":9,"d":true})"},
      {"resumed", R"({"op":0,"s":5,"t":"RESUMED","d":{}})"},
      {"unread-event", R"({"op":0,"s":6,"t":"VOICE_SERVER_UPDATE","d":{"token":"x"}})"},
      {"message-create", dispatch("MESSAGE_CREATE", message)},
      {"message-update", dispatch("MESSAGE_UPDATE", message)},
      {"message-delete", dispatch("MESSAGE_DELETE", boost::json::parse(R"({"id":"1","channel_id":"2"})"))},
      {"message-ack",
       dispatch("MESSAGE_ACK", boost::json::parse(R"({"message_id":"1","channel_id":"2","version":3})"))},
      {"typing-start",
       dispatch("TYPING_START", boost::json::parse(R"({"user_id":"10","channel_id":"2","timestamp":1714000000})"))},
      {"presence-update", dispatch("PRESENCE_UPDATE", fixtureJSON("models/presence_update.json"))},
      {"user-update", dispatch("USER_UPDATE", fixtureJSON("models/current_user.json"))},
      {"message-delete-bulk",
       dispatch("MESSAGE_DELETE_BULK", boost::json::parse(R"({"ids":["1","3"],"channel_id":"2","guild_id":"4"})"))},
      {"channel-pins-update",
       dispatch("CHANNEL_PINS_UPDATE",
                boost::json::parse(R"({"channel_id":"2","last_pin_timestamp":"2024-05-01T12:00:00.123+00:00"})"))},
      {"ready-supplemental",
       dispatch("READY_SUPPLEMENTAL", boost::json::parse(R"({"merged_presences":{"guilds":[[]],"friends":[]}})"))},
      {"guild-delete", dispatch("GUILD_DELETE", boost::json::parse(R"({"id":"4","unavailable":true})"))},
      {"settings-update",
       dispatch("USER_SETTINGS_PROTO_UPDATE",
                boost::json::object{{"settings", {{"type", 1}, {"proto", settingsText()}}}, {"partial", false}})},
  };
  // The index keeps the names apart (channel-create-0, channel-create-1 and so on); under one
  // shared name each file would overwrite the one before.
  for (std::size_t index = 0; index < channels.size(); ++index) {
    seeds.emplace_back("channel-create-" + std::to_string(index), dispatch("CHANNEL_CREATE", channels[index]));
  }
  return seeds;
}

// The settings text, and the message bytes inside it.
Seeds settingsTexts() {
  // The base64 text and its decoded form are separate seeds, so mutations can start on either side
  // of the decoding. The value() call relies on the fixture's text being valid base64.
  const std::string text = settingsText();
  return {{"ready-text", text}, {"ready-bytes", ambrell::decodeBase64(text).value()}};
}

// Frames as the service sends them: one message whole, one in small pieces, READY in large ones.
std::vector<InflaterScript::Chunk> streamMessages() {
  const auto frames = gatewayFrames();
  const auto frame = [&](std::string_view name) {
    // The result is not compared with end(), so the name must be one that gatewayFrames() makes.
    // The lambda returns a copy of the bytes, which therefore outlive the local frames.
    return std::find_if(frames.begin(), frames.end(), [&](const auto& seed) { return seed.first == name; })->second;
  };
  // The cuts are offsets into the compressed bytes, not into the JSON. Cuts of 3, 9 and 20 give
  // pieces of 3, 6 and 11 bytes and then the rest; split() skips a cut at or past the end. The
  // script stores a cut in two bytes, so 65535 is the largest it can hold.
  return {{{}, frame("hello")}, {{3, 9, 20}, frame("message-create")}, {{4096, 16384}, frame("ready")}};
}

Seeds streamScripts() {
  const auto messages = streamMessages();
  // The script keeps each cap in three bytes, so 16777215 is the largest inflated cap it can
  // carry. The compressed cap is stored less one and would have room for one more.
  const std::size_t largestCap = (std::size_t(1) << 24) - 1;
  InflaterScript compressedHere{true, 6, largestCap, largestCap, messages};
  // Caps exactly at the sizes of the first message, which the second then goes past.
  InflaterScript atTheCaps = compressedHere;
  // The hello frame is 42 bytes long, so the inflated cap becomes 42. The compressed cap stays at
  // its largest, which leaves the inflated size as the limit that is met.
  atTheCaps.maxInflatedSize = messages[0].bytes.size();
  InflaterScript storedBlocks = compressedHere;
  // Level 0 makes zlib store the data without compressing it, so the stream consists of stored
  // blocks and the text shows through in the seed.
  storedBlocks.level = 0;

  // With the first flag false the chunks must already be compressed, so they start empty and are
  // filled below with the writer's output.
  InflaterScript received{false, 0, largestCap, largestCap, {}};
  tarnwick::test::ZlibStreamWriter writer;
  // One writer takes the messages in stream order. The cuts go along unchanged, because they count
  // compressed bytes in both modes.
  for (const auto& message : messages) received.chunks.push_back({message.cuts, writer.message(message.bytes)});

  return {{"compressed-here", compressedHere.write()},
          {"at-the-caps", atTheCaps.write()},
          {"stored-blocks", storedBlocks.write()},
          {"received", received.write()}};
}

// Pages of the message fixture: one, and one whose middle message does not read.
Seeds historyPages() {
  // The middle element of the last seed has an id and nothing else, with a full message on each
  // side, so a reader that gives up at the bad one loses the reply after it. Boost.JSON turns the
  // braced key and value pair into an object.
  const auto message = fixtureJSON("messages/reply-chain.json");
  const auto reply = message.at("referenced_message");
  return {{"empty", "[]"},
          {"one", boost::json::serialize(boost::json::array{message})},
          {"with-a-bad-message", boost::json::serialize(boost::json::array{message, {{"id", "1"}}, reply})}};
}

// A message with the two demo attachments that carry their bytes, and names that need escaping.
Seeds multipartScripts() {
  using Kind = MultipartScript::Kind;
  const auto demo = fixtureJSON("fakeservice/demo.json");
  std::vector<MultipartScript::Attachment> files;
  for (const auto& message : demo.at("messages").as_array()) {
    const auto* attachments = message.as_object().if_contains("attachments");
    // A message without attachments loops over an empty array. The conditional yields a temporary,
    // a copy when the key is there, and the range for keeps it alive until the loop ends.
    for (const auto& attachment : attachments ? attachments->as_array() : boost::json::array{}) {
      const auto& fields = attachment.as_object();
      const std::string name(fields.at("filename").as_string());
      // "data" is base64 and gets decoded, while "text" is used as it stands. An attachment with
      // both counts as data, and one with neither is left out.
      if (const auto* data = fields.if_contains("data")) {
        files.push_back({Kind::file, name, ambrell::decodeBase64(data->as_string()).value()});
      } else if (const auto* text = fields.if_contains("text")) {
        files.push_back({Kind::file, name, std::string(text->as_string())});
      }
    }
  }
  const std::string json = R"({"content":"see attached","attachments":[{"id":"0","filename":"sidebar-mockup.png"}]})";
  // Written raw into a part's header, a quote would end the quoted file name early and a CR LF
  // would end the header line. The missing, folder and url entries carry no bytes; for a url the
  // name field holds the address.
  MultipartScript escaping{json, {{Kind::file, "say \"hi\".txt", "hi"}, {Kind::file, "two\r\nlines.txt", "x"},
                                  {Kind::missing, "gone.png", ""}, {Kind::folder, "photos", ""},
                                  {Kind::url, "https://cdn.example/a.png", ""}}};
  return {{"demo-attachments", MultipartScript{json, files}.write()},
          {"escaping", escaping.write()},
          {"json-only", MultipartScript{json, {}}.write()}};
}

// The texts of the demo world's messages and a release's notes, each converter feature once, and the
// runs that make a naive parser quadratic.
Seeds markdownTexts() {
  Seeds seeds;
  const auto demo = fixtureJSON("fakeservice/demo.json");
  std::size_t index = 0;
  for (const auto& message : demo.at("messages").as_array()) {
    if (const auto* content = message.as_object().if_contains("content")) {
      // The index advances only for messages that have content, so the numbers have no gaps.
      seeds.emplace_back("demo-" + std::to_string(index++), std::string(content->as_string()));
    }
  }
  seeds.emplace_back("release-notes", std::string(fixtureJSON("github/release.json").at("body").as_string()));
  // The adjacent literals join into one text. Its end holds three kinds of line end: two spaces
  // before a newline, a backslash before a newline, and a plain CR LF.
  seeds.emplace_back("features",
                     "*a* _b_ **c** __d__ ***e*** ~~f~~ `g` ``h`i`` \\*j\\* &amp; &#35; &#x23; &copy;\n"
                     "[link](https://example.com/a?b=1&c=2 \"title\") [bad](javascript:alert(1)) "
                     "<https://example.com> <mailto:a@example.com> a@example.com ![image](x.png) "
                     "<b>raw</b> <!-- comment --> <?pi?> <![CDATA[x]]> line  \nbreak\\\nnext\r\nlast");
  seeds.emplace_back("stars", std::string(2000, '*'));
  seeds.emplace_back("underscores", std::string(2000, '_'));
  seeds.emplace_back("brackets", std::string(2000, '['));
  std::string openers;
  // Twelve characters repeated 500 times make 6000 bytes. They open link destinations and comments
  // over and over, but no ")" or "-->" ever follows, so a parser that searches ahead from each
  // opener scans the rest every time.
  for (int i = 0; i < 500; ++i) openers += "[](<!--`a``b";
  seeds.emplace_back("openers", openers);
  return seeds;
}

// A release and a contributors page as the service sends them, and a release whose notes are null.
Seeds sourceHostingAnswers() {
  // Copying a JSON value copies the whole tree, so the edits to one variant show up in neither the
  // other nor the original.
  auto release = fixtureJSON("github/release.json");
  auto withoutNotes = release;
  withoutNotes.as_object()["body"] = nullptr;
  withoutNotes.as_object()["name"] = nullptr;
  // This key is removed rather than set to null: an absent key and a null one are different cases
  // for a decoder, and this seed has both.
  withoutNotes.as_object().erase("mentions_count");
  auto byABot = release;
  // as_object() throws unless the fixture's author is an object.
  byABot.as_object()["author"].as_object()["type"] = "Bot";
  byABot.as_object()["author"].as_object()["login"] = "github-actions[bot]";
  // The first two seeds are the fixtures' own bytes, with their spacing; the two variants are
  // serialized anew and come out compact.
  return {{"release", readFixture("github/release.json")},
          {"contributors", readFixture("github/contributors.json")},
          {"release-without-notes", boost::json::serialize(withoutNotes)},
          {"release-by-a-bot", boost::json::serialize(byABot)},
          {"error-document", R"({"message":"Not Found","documentation_url":"https://docs.example/rest"})"}};
}

// The same code comes bare, in a link, before doubled slashes, and in a link with a query but no
// scheme. The last two inputs have only dots or slashes where a code would be.
Seeds typedInvites() {
  return {{"code", "Tq9Xc4"},
          {"link", "https://discord.gg/Tq9Xc4"},
          {"long-link", "https://discord.com/invite/cool-people"},
          {"trailing-slashes", "https://discord.gg/Tq9Xc4//"},
          {"query", "discord.gg/Tq9Xc4?event=12"},
          {"dots", "https://discord.gg/.."},
          {"slashes", "///"}};
}

// The values a login page stores under "token" (a token as JSON text, as the local double's page
// writes it, and values that are not text or not JSON), from the login site's pages and from pages
// that only look like them.
Seeds tokenMessages() {
  // Serializing adds the quotes that make the text a JSON string. The "not-json" seed leaves them
  // out.
  const std::string token = boost::json::serialize(boost::json::value("local.ada@example.com"));
  // In a raw string the backslashes reach the seed as they are, so it is the JSON reader that
  // meets the escapes: a NUL, a newline, a quote, and a surrogate pair that stands for the single
  // character U+1F3B5.
  const std::string oddToken = R"("MTIz.a\u0000b\n\"c\ud83c\udfb5")";
  // With true, the third field is only the end of an address, such as "login"; with false, it is a
  // whole address. In "user-at-host" the text before the "@" is user information by the URL rules,
  // so the host is what follows it.
  return {{"token", TokenMessageScript{0, true, "login", token}.write()},
          {"loopback-token", TokenMessageScript{1, true, "app?next=1", token}.write()},
          {"loopback-v6-token", TokenMessageScript{2, true, "login#qr", token}.write()},
          {"escaped-token", TokenMessageScript{0, true, "login", oddToken}.write()},
          {"empty-token", TokenMessageScript{0, true, "login", R"("")"}.write()},
          {"null", TokenMessageScript{0, true, "login", "null"}.write()},
          {"object", TokenMessageScript{1, true, "login", R"({"token":"x"})"}.write()},
          {"number", TokenMessageScript{0, true, "", "12.5e3"}.write()},
          {"not-json", TokenMessageScript{0, true, "login", "local.ada"}.write()},
          {"plain-http-site", TokenMessageScript{3, true, "login", token}.write()},
          {"other-host", TokenMessageScript{0, false, "https://evil.example/login", token}.write()},
          {"longer-host", TokenMessageScript{0, false, "https://chat.example.evil.example/login", token}.write()},
          {"user-at-host", TokenMessageScript{0, false, "https://chat.example@evil.example/login", token}.write()},
          {"other-port", TokenMessageScript{1, false, "http://127.0.0.1:4101/login", token}.write()},
          {"other-scheme", TokenMessageScript{0, false, "http://chat.example/login", token}.write()},
          {"same-site-text", TokenMessageScript{2, false, "https://[::1]:8443/app", token}.write()}};
}

// The names and addresses of the fixtures' attachments, and names that climb, hide a separator or
// run past the length a file name may have (one of them starting with a byte-order mark once its
// "/" is gone).
Seeds attachmentNames() {
  Seeds seeds;
  const auto demo = fixtureJSON("fakeservice/demo.json");
  // Both loops share this counter, so with three demo names (demo-0 to demo-2) the addresses start
  // at url-3.
  std::size_t index = 0;
  for (const auto& message : demo.at("messages").as_array()) {
    const auto* attachments = message.as_object().if_contains("attachments");
    for (const auto& attachment : attachments ? attachments->as_array() : boost::json::array{}) {
      seeds.emplace_back("demo-" + std::to_string(index++), std::string(attachment.at("filename").as_string()));
    }
  }
  const auto message = fixtureJSON("messages/reply-chain.json");
  for (const auto& attachment : message.at("attachments").as_array()) {
    seeds.emplace_back("url-" + std::to_string(index++), std::string(attachment.at("url").as_string()));
  }
  std::string umlauts;
  std::string notes;
  // Two bytes a character make 400 bytes. Under the 255-byte limit 127 characters fit (254 bytes),
  // so a cut at exactly 255 would split the next one.
  for (int i = 0; i < 200; ++i) umlauts += "\xC3\xBC";
  // Four bytes a character make 280 bytes, of which 63 characters fit (252 bytes).
  for (int i = 0; i < 70; ++i) notes += "\xF0\x9F\x8E\xB5";
  // The length is given because the literal holds a NUL; without it the string would end after the
  // "a".
  const std::string withNul("a\0b.txt", 7);
  // Read as little-endian UTF-16 these eight bytes are the four units "../a". Again the length
  // keeps the NUL bytes in.
  const std::string utf16Climb("\x2E\x00\x2E\x00\x2F\x00\x61\x00", 8);
  // In "encoded-climb" the separators appear only once the last component is decoded: it becomes
  // "../../escape.txt", which leaves "escape.txt" without slashes and leading dots.
  // QString::fromUtf8 skips a byte-order mark at the very start of its input, so the "/" in the
  // last seed is what brings the mark through.
  seeds.insert(seeds.end(), {{"dot", "."},
                             {"dot-dot", ".."},
                             {"empty", ""},
                             {"climb", "../../.config/autostart/x.desktop"},
                             {"encoded-climb", "https://cdn.example/attachments/1/2/..%2F..%2Fescape.txt"},
                             {"encoded-dots", "https://cdn.example/attachments/1/2/%2E%2E"},
                             {"with-nul", withNul},
                             {"utf16-climb", utf16Climb},
                             {"long-ascii", std::string(300, 'x') + ".txt"},
                             {"long-umlauts", umlauts},
                             {"long-notes", notes},
                             {"long-after-a-separator", "/\xEF\xBB\xBF" + std::string(300, 'x')}});
  return seeds;
}

// Makes the folder if needed and writes one file per seed. Names are joined to the folder as they
// are, so they must be plain file names, unique within one list. A file already there under the
// same name is replaced, and others in the folder stay.
void write(const std::filesystem::path& folder, const Seeds& seeds) {
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : seeds) {
    // Binary mode and writing by the string's size keep CR LF and NUL bytes unchanged. The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: FuzzSeeds OUT\n";
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  // The folder names must match the fuzz targets. A list is built before its folder is made, so a
  // fixture that makes a builder throw ends the program with the earlier targets' seeds written
  // and none for its own.
  write(out / "GatewayIncomingFuzzer", gatewayFrames());
  write(out / "UserSettingsFuzzer", settingsTexts());
  write(out / "StreamInflaterFuzzer", streamScripts());
  write(out / "HistoryPageFuzzer", historyPages());
  write(out / "MultipartBodyFuzzer", multipartScripts());
  write(out / "InlineMarkdownFuzzer", markdownTexts());
  write(out / "SourceHostingFuzzer", sourceHostingAnswers());
  write(out / "InviteCodeFuzzer", typedInvites());
  write(out / "TokenMessageFuzzer", tokenMessages());
  write(out / "AttachmentNameFuzzer", attachmentNames());
  return 0;
}
