#pragma once

#include <cstdio>
#include <cstdlib>

namespace tarnwick::fuzz {

// A promise of the code under test that a target checks: a broken one is named on standard error,
// then ends the run as a crash, which the fuzzer saves with its input.
inline void require(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace tarnwick::fuzz
