#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tests/fuzz/InputBytes.h"

namespace tarnwick::fuzz {

// A login address the token message target may stand behind, and whether its pages may be believed at
// all: over https, or on a loopback address (the local service double); plain http elsewhere never.
struct LoginSite {
  std::string_view origin;
  std::string_view address;
  bool trusted;
};

inline constexpr std::array<LoginSite, 4> kLoginSites{{
    {"https://chat.example", "https://chat.example/login", true},
    {"http://127.0.0.1:4100", "http://127.0.0.1:4100/login", true},
    {"https://[::1]:8443", "https://[::1]:8443/login", true},
    {"http://chat.example", "http://chat.example/login", false},
}};

// What the token message target reads, as bytes a fuzzer can mutate and FuzzSeeds can write:
//   byte 0   bits 0-1: the login site (kLoginSites); bit 2: the page is on that site, its address
//            being the site's origin, "/" and the page text; otherwise the page text is the address
//   then     [page text length: 1 byte][page text]
//   then     the value the page stores under "token", up to the end
struct TokenMessageScript {
  std::size_t site = 0;
  bool onSite = false;
  std::string page;
  std::string stored;

  const LoginSite& loginSite() const { return kLoginSites[site % kLoginSites.size()]; }

  std::string pageAddress() const { return onSite ? std::string(loginSite().origin) + "/" + page : page; }

  static TokenMessageScript read(std::string_view input) {
    InputReader reader{input};
    TokenMessageScript script;
    const std::size_t flags = reader.number(1);
    script.site = flags & 3;
    script.onSite = (flags & 4) != 0;
    script.page = std::string(reader.take(reader.number(1)));
    script.stored = std::string(reader.input);
    return script;
  }

  std::string write() const {
    std::string out;
    appendNumber(out, (site & 3) | (onSite ? 4 : 0), 1);
    appendNumber(out, page.size(), 1);
    out += page;
    out += stored;
    return out;
  }
};

}  // namespace tarnwick::fuzz
