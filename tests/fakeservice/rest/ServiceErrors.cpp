/*
 * Builds the 400 answer for one bad field, wrapping its single problem in an "_errors" array under
 * the field's name, beside the fixed outer code.
 */
#include "tests/fakeservice/rest/ServiceErrors.h"

#include <boost/json.hpp>

namespace fakeservice::errors {

HttpReply invalidField(std::string_view field, std::string_view code, std::string_view message) {
  namespace json = boost::json;
  json::object problem{{"code", code}, {"message", message}};
  json::object errors{{field, json::object{{"_errors", json::array{problem}}}}};
  return HttpReply::json(400, json::object{{"code", 50035}, {"errors", errors}, {"message", "Invalid Form Body"}});
}

}  // namespace fakeservice::errors
