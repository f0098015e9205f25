/*
 * Reads and writes the benchmark data as whole files in memory, in binary mode so that no byte is
 * translated. The frame functions sit on top of the plain ones and share one layout, so readFrames
 * and writeFrames have to change together. Failures surface as exceptions that carry the path.
 */
#include "bench/support/BenchFiles.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarnwick::bench {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open is noticed here too, since writing to an unopened stream leaves it in a failed
  // state.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> readFrames(const std::filesystem::path& path) {
  const std::string content = readFile(path);
  std::vector<std::string> frames;
  std::size_t offset = 0;
  while (offset < content.size()) {
    // Compares what is left instead of adding to the offset, so a huge length cannot overflow the
    // check.
    if (content.size() - offset < 4) throw std::runtime_error("truncated frame length in " + path.string());
    std::uint32_t length = 0;
    // Goes from the last byte to the first: 2C 01 00 00 becomes 0x12C, 300. Without the unsigned
    // cast, bytes from 0x80 up would be sign-extended and spoil the length.
    for (int byte = 3; byte >= 0; --byte) length = (length << 8) | static_cast<unsigned char>(content[offset + byte]);
    offset += 4;
    if (content.size() - offset < length) throw std::runtime_error("truncated frame in " + path.string());
    frames.emplace_back(content, offset, length);
    offset += length;
  }
  return frames;
}

void writeFrames(const std::filesystem::path& path, const std::vector<std::string>& frames) {
  std::string content;
  for (const std::string& frame : frames) {
    const auto length = static_cast<std::uint32_t>(frame.size());
    // Shifting makes the byte order independent of the machine's own.
    for (int byte = 0; byte < 4; ++byte) content.push_back(static_cast<char>((length >> (8 * byte)) & 0xFF));
    content += frame;
  }
  writeFile(path, content);
}

namespace files {
// ready(10) gives "ready-10MB.json".
std::string ready(int megabytes) { return "ready-" + std::to_string(megabytes) + "MB.json"; }
}  // namespace files

}  // namespace tarnwick::bench
