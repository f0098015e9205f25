#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fakeservice {

// Just enough of the Protocol Buffers wire form to write the settings message by hand and to
// split one into its top-level fields.
class ProtoWriter {
 public:
  void varintField(int number, uint64_t value);
  void fixed64Field(int number, uint64_t value);
  void bytesField(int number, std::string_view bytes);
  void packedFixed64Field(int number, const std::vector<uint64_t>& values);

  const std::string& bytes() const { return bytes_; }

 private:
  void tag(int number, int wireType);
  void varint(uint64_t value);
  void fixed64(uint64_t value);

  std::string bytes_;
};

struct ProtoField {
  int number;
  std::string_view whole;  // the field's tag and value, as they stand in the message
};

// The fields of a message in wire order; nothing when the bytes are not a well-formed message.
std::optional<std::vector<ProtoField>> splitFields(std::string_view message);

}  // namespace fakeservice
