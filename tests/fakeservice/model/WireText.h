#pragma once

#include <string>

#include <boost/json/value.hpp>

namespace fakeservice {

// The JSON text the service sends for a value. Its texts are UTF-16 inside, so a text may hold a lone
// surrogate (one cut from its pair); the world holds one in the three-byte form UTF-8 would give it
// ("\xED\xB0\x80" for U+DC00), and it goes out as the escape the service writes for it ("\udc00").
std::string wireText(const boost::json::value& value);

}  // namespace fakeservice
