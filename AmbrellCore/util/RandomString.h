#pragma once

#include <string>

namespace ambrell {

// `count` characters drawn independently and uniformly from a-z, A-Z and 0-9 with the system's
// random source. `count` must not be negative.
std::string randomString(int count);

}  // namespace ambrell
