// The multipart body of a message with files, built from fuzzed file names, contents, JSON and
// addresses that are not files. The body must stay one well-formed form whatever the names hold: each readable file one
// part at its position with its exact bytes, its name unable to end the header value or line, and the
// JSON part last.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <QFile>
#include <QUrl>

#include <simdjson.h>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/fuzz/MultipartScript.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"

namespace {

using tarnwick::fuzz::MultipartScript;
using tarnwick::fuzz::require;
using Kind = MultipartScript::Kind;

constexpr std::string_view kBoundary = "----FormBoundaryq7Hx2Zk9Lp4Xw0Jd";

const std::filesystem::path& workFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarnwick-multipart-fuzz-" + std::to_string(getpid()));
  return folder;
}

// A name the file system takes: no "/" or NUL, and not empty, "." or "..".
std::string fileSystemName(std::string name) {
  for (char& byte : name) {
    if (byte == '/' || byte == '\0') byte = '_';
  }
  if (name.empty() || name == "." || name == "..") name += '_';
  return name;
}

// Each attachment in a folder of its own, so that equal names do not meet.
std::vector<QUrl> placeAttachments(const MultipartScript& script) {
  std::filesystem::remove_all(workFolder());
  std::vector<QUrl> urls;
  for (std::size_t index = 0; index < script.attachments.size(); ++index) {
    const auto& attachment = script.attachments[index];
    if (attachment.kind == Kind::url) {
      // Only addresses that name no local file: a fuzzed one could name a device that never ends.
      const QUrl url(QString::fromUtf8(attachment.name.data(), qsizetype(attachment.name.size())));
      urls.push_back(url.isLocalFile() ? QUrl() : url);
      continue;
    }
    const std::filesystem::path folder = workFolder() / std::to_string(index);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / fileSystemName(attachment.name);
    if (attachment.kind == Kind::file) std::ofstream(path, std::ios::binary) << attachment.content;
    if (attachment.kind == Kind::folder) std::filesystem::create_directory(path);
    urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path.string()))));
  }
  return urls;
}

std::string expectedFileName(std::string_view name) {
  std::string escaped;
  for (const char byte : name) {
    if (byte == '"') escaped += "%22";
    else if (byte == '\r') escaped += "%0D";
    else if (byte == '\n') escaped += "%0A";
    else escaped += byte;
  }
  return escaped;
}

// Reads the body front to back against what the script put in.
class BodyReader {
 public:
  BodyReader(std::string_view body, const MultipartScript& script) : body_(body), script_(script) {}

  void readAll() {
    std::size_t nextPosition = 0;
    bool sawJSON = false;
    expect("--");
    expect(kBoundary);
    while (body_.substr(0, 2) != "--") {
      expect("\r\n");
      const std::string_view disposition = line();
      const std::string_view contentType = line();
      require(contentType.substr(0, 14) == "Content-Type: ", "a part's second header is its type");
      expect("\r\n");
      if (disposition == R"(Content-Disposition: form-data; name="payload_json")") {
        require(script_.json.has_value() && contentType == "Content-Type: application/json",
                "the JSON part is the given JSON");
        expect(*script_.json);
        expect("\r\n--");
        expect(kBoundary);
        require(body_.substr(0, 2) == "--", "the JSON part is the last");
        sawJSON = true;
        break;
      }
      const std::size_t position = filePart(disposition);
      require(position >= nextPosition && position < script_.attachments.size(),
              "file parts follow the attachments' order");
      requireNoneMissing(nextPosition, position);
      require(script_.attachments[position].kind == Kind::file, "only a file has a part");
      expect(script_.attachments[position].content);
      expect("\r\n--");
      expect(kBoundary);
      nextPosition = position + 1;
    }
    requireNoneMissing(nextPosition, script_.attachments.size());
    require(sawJSON == script_.json.has_value(), "the JSON part is there exactly when JSON is given");
    expect("--\r\n");
    require(body_.empty(), "the body ends with its closing line");
  }

 private:
  void expect(std::string_view text) {
    require(body_.substr(0, text.size()) == text, "the body holds what is expected where it is expected");
    body_.remove_prefix(text.size());
  }

  std::string_view line() {
    const std::size_t end = body_.find("\r\n");
    require(end != std::string_view::npos, "a header ends with CRLF");
    const std::string_view text = body_.substr(0, end);
    body_.remove_prefix(end + 2);
    return text;
  }

  // The position of a file part; its quoted name holds no quote, CR or LF of its own.
  std::size_t filePart(std::string_view disposition) {
    constexpr std::string_view start = R"(Content-Disposition: form-data; name="files[)";
    require(disposition.substr(0, start.size()) == start, "a part is the JSON part or a file part");
    disposition.remove_prefix(start.size());
    std::size_t position = 0;
    std::size_t digits = 0;
    for (; digits < disposition.size() && disposition[digits] >= '0' && disposition[digits] <= '9'; ++digits) {
      position = position * 10 + std::size_t(disposition[digits] - '0');
    }
    require(digits > 0 && digits <= 2, "a file part names its position");
    disposition.remove_prefix(digits);
    constexpr std::string_view middle = R"(]"; filename=")";
    require(disposition.substr(0, middle.size()) == middle && disposition.size() > middle.size(),
            "a file part names its file");
    disposition.remove_prefix(middle.size());
    require(disposition.back() == '"', "the file name is the header's last value");
    const std::string_view name = disposition.substr(0, disposition.size() - 1);
    require(name.find_first_of("\"\r\n") == std::string_view::npos,
            "a file name cannot end its quoted value or its line");
    const auto& attachment = script_.attachments.at(position);
    if (attachment.kind == Kind::file && isUTF8(attachment.name)) {
      require(name == expectedFileName(fileSystemName(attachment.name)), "a file name is written as it is, escaped");
    }
    return position;
  }

  static bool isUTF8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

  // A file written under a name that survives the round trip through Qt's file names is read, so
  // none such may be missing from the positions in [from, to).
  void requireNoneMissing(std::size_t from, std::size_t to) const {
    for (std::size_t position = from; position < to; ++position) {
      const auto& attachment = script_.attachments[position];
      require(attachment.kind != Kind::file || !isUTF8(attachment.name), "a readable file has its part");
    }
  }

  std::string_view body_;
  const MultipartScript& script_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  std::atexit([] { std::filesystem::remove_all(workFolder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MultipartScript script = MultipartScript::read(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<QUrl> urls = placeAttachments(script);
  std::optional<QByteArray> json;
  if (script.json) json = QByteArray::fromStdString(*script.json);
  const QByteArray body =
      ambrell::DiscordREST::createMultipartBody(json, QByteArray::fromStdString(std::string(kBoundary)), urls);
  BodyReader(std::string_view(body.constData(), std::size_t(body.size())), script).readAll();
  return 0;
}
