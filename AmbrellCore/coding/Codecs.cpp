#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell::json {

Secret Codec<Secret>::decode(const JSONValue& value) { return Secret(std::string(value.string())); }

boost::json::value Codec<Secret>::encode(const Secret& secret) { return boost::json::value(secret.reveal()); }

}  // namespace ambrell::json
