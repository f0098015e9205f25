#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The text-coded counterpart of OpenEnum: an enumeration whose wire form is a text that the service
// keeps adding values to. A text that `Case` does not list (letter case counts) reads as the case
// `unknown` but keeps its text, and is written back as it came.
//
// `Case` lists its texts with `jsonEnumCases` as json::TextCases (see EnumCases.h) and has a case
// `unknown` that the table leaves out:
//
//   enum class EmbedTypeCase { rich, image, unknown };
//   constexpr auto jsonEnumCases(EmbedTypeCase) { return json::TextCases<EmbedTypeCase, 2>{…}; }
//   struct EmbedType : OpenTextEnum<EmbedType, EmbedTypeCase> {
//     using OpenTextEnum::OpenTextEnum;
//     using enum EmbedTypeCase;  // EmbedType::rich
//   };
//
// Two values are equal when their texts are; a value equals a case when it is of that case, so every
// unlisted text equals `unknown`. A value made from `unknown` itself has the empty text.
template <class Derived, class Case>
class OpenTextEnum {
 public:
  OpenTextEnum() : OpenTextEnum(Case::unknown) {}
  OpenTextEnum(Case kind) : raw_(json::rawValue(kind)) {}

  static Derived fromRaw(std::string raw) {
    Derived value;
    static_cast<OpenTextEnum&>(value).raw_ = std::move(raw);
    return value;
  }

  Case kind() const { return json::enumFromRaw<Case>(raw_).value_or(Case::unknown); }
  // The text as it came, also for `unknown`.
  const std::string& rawValue() const { return raw_; }

  friend bool operator==(const Derived& a, const Derived& b) { return a.raw_ == b.raw_; }
  friend bool operator==(const Derived& a, Case kind) { return a.kind() == kind; }

  // Any JSON string; another kind is a type mismatch. Defined in Coding.h.
  static Derived fromJSON(const JSONValue& value);
  boost::json::value toJSON() const;

 private:
  std::string raw_;
};

}  // namespace ambrell
