#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/InputBytes.h"

namespace tarnwick::fuzz {

// What the multipart body target builds, as bytes a fuzzer can mutate and FuzzSeeds can write:
//   byte 0       bit 0: a JSON part
//   then         [JSON length: 2 bytes][JSON], present only with the JSON part
//   then         the file count (mod 11), and each file as
//                [kind: 1 byte][name length: 1 byte][name][content length: 2 bytes][content]
struct MultipartScript {
  enum class Kind { file, missing, folder, url };
  static constexpr std::size_t maxFiles = 10;

  struct Attachment {
    Kind kind = Kind::file;
    std::string name;  // the file's name, or with Kind::url the whole address
    std::string content;
  };

  std::optional<std::string> json;
  std::vector<Attachment> attachments;

  static MultipartScript read(std::string_view input) {
    InputReader reader{input};
    MultipartScript script;
    if ((reader.number(1) & 1) != 0) script.json = std::string(reader.take(reader.number(2)));
    const std::size_t count = reader.number(1) % (maxFiles + 1);
    for (std::size_t index = 0; index < count && !reader.atEnd(); ++index) {
      Attachment attachment;
      attachment.kind = static_cast<Kind>(reader.number(1) % 4);
      attachment.name = std::string(reader.take(reader.number(1)));
      attachment.content = std::string(reader.take(reader.number(2)));
      script.attachments.push_back(std::move(attachment));
    }
    return script;
  }

  std::string write() const {
    std::string out;
    appendNumber(out, json ? 1 : 0, 1);
    if (json) {
      appendNumber(out, json->size(), 2);
      out += *json;
    }
    appendNumber(out, attachments.size(), 1);
    for (const Attachment& attachment : attachments) {
      appendNumber(out, static_cast<std::size_t>(attachment.kind), 1);
      appendNumber(out, attachment.name.size(), 1);
      out += attachment.name;
      appendNumber(out, attachment.content.size(), 2);
      out += attachment.content;
    }
    return out;
  }
};

}  // namespace tarnwick::fuzz
