#pragma once

#include <chrono>
#include <optional>

namespace tarnwick::test {

// What a server's close code leads to: the reports, and the delay of the retry, which resumes.
struct CloseCodeCase {
  int code;
  int authFailures;
  int sessionInvalids;
  std::optional<std::chrono::milliseconds> retryAfter;  // none: the socket has closed itself
};

inline constexpr CloseCodeCase kCloseCodeCases[] = {
    {4004, 1, 0, std::nullopt},
    // Fatal too, but not the token's fault: the application must not forget the account.
    {4010, 0, 1, std::nullopt},
    {4011, 0, 1, std::nullopt},
    {4012, 0, 1, std::nullopt},
    {4013, 0, 1, std::nullopt},
    {4014, 0, 1, std::nullopt},
    // No retry of their own; the completion that follows plans the second attempt.
    {1008, 0, 0, std::chrono::milliseconds(6000)},
    {1011, 0, 0, std::chrono::milliseconds(6000)},
    {4000, 0, 0, std::chrono::milliseconds(3800)},
    {4009, 0, 0, std::chrono::milliseconds(3800)},
    {1000, 0, 0, std::chrono::milliseconds(3800)},
};

}  // namespace tarnwick::test
