#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::bench {

// The whole content of a file; throws std::runtime_error naming the file when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Replaces the file's content; throws std::runtime_error naming the file when it cannot be written.
void writeFile(const std::filesystem::path& path, std::string_view content);

// A file of frames, as the generator writes the compressed connection stream: each frame is its
// length as four bytes, least significant first, then its bytes. bench/node_ref.mjs reads the same form.
std::vector<std::string> readFrames(const std::filesystem::path& path);
void writeFrames(const std::filesystem::path& path, const std::vector<std::string>& frames);

// The data files, named once for the generator and the benchmarks.
namespace files {
// A user's READY frame of about `megabytes` MB.
std::string ready(int megabytes);
// The dispatch frames of the event stream, one JSON text a line.
inline constexpr const char* events = "events.jsonl";
// The connection as the gateway compresses it: hello, the READY of `sessionReadyMegabytes`, the events.
inline constexpr const char* session = "session.frames";
inline constexpr int sessionReadyMegabytes = 10;
// One page of channel history as the REST call returns it.
inline constexpr const char* historyPage = "history-page.json";
}  // namespace files

// The READY sizes the benchmarks decode.
inline constexpr int readyMegabytes[] = {1, 10, 30};

}  // namespace tarnwick::bench
