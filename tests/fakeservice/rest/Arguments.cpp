/*
 * Reads values out of a request for the route handlers and looks up the channel one names. An
 * unfit value throws a RouteError holding the finished error reply, so a handler can use what it
 * gets without testing its form. queryValue underlies the query readers, and for them an absent
 * item is no error.
 */
#include "tests/fakeservice/rest/Arguments.h"

#include <boost/json.hpp>

#include "tests/fakeservice/model/Snowflake.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

// The first item of that name wins when the query repeats it; names are matched exactly.
std::optional<QString> queryValue(const RecordedRequest& request, const QString& name) {
  for (const auto& [itemName, value] : request.queryItems())
    if (itemName == name) return value;
  return std::nullopt;
}

std::optional<uint64_t> idArgument(const RecordedRequest& request, const QString& name) {
  const auto value = queryValue(request, name);
  if (!value) return std::nullopt;
  const auto id = snowflake::parse(value->toStdString());
  if (!id)
    throw RouteError{errors::invalidField(name.toStdString(), "NUMBER_TYPE_COERCE",
                                          "Value \"" + value->toStdString() + "\" is not snowflake.")};
  return id;
}

// With lowest 1 and highest 100, "abc" and numbers too big for an int fail as not int, "0" fails
// the minimum and "101" the maximum. `fallback` is returned without a range check.
int numberArgument(const RecordedRequest& request, const QString& name, int fallback, int lowest, int highest) {
  const auto value = queryValue(request, name);
  if (!value) return fallback;
  bool ok = false;
  const int number = value->toInt(&ok);
  const std::string field = name.toStdString();
  if (!ok) throw RouteError{errors::invalidField(field, "NUMBER_TYPE_COERCE", "Value \"" + value->toStdString() + "\" is not int.")};
  if (number < lowest)
    throw RouteError{errors::invalidField(field, "NUMBER_TYPE_MIN", "int value should be greater than or equal to " + std::to_string(lowest) + ".")};
  if (number > highest)
    throw RouteError{errors::invalidField(field, "NUMBER_TYPE_MAX", "int value should be less than or equal to " + std::to_string(highest) + ".")};
  return number;
}

// An absent item compares as an empty text and so is false, as are "1" and "yes".
bool flagArgument(const RecordedRequest& request, const QString& name) {
  return queryValue(request, name).value_or(QString()).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

boost::json::object objectBody(const QByteArray& body) {
  const auto value = parseJSON(body);
  if (!value || !value->is_object()) throw RouteError{errors::invalidJSON()};
  return value->get_object();
}

ServiceModel::ChannelRef requireChannel(ServiceModel& model, const QString& id) {
  const auto channel = model.channel(id.toStdString());
  if (!channel) throw RouteError{errors::unknownChannel()};
  return *channel;
}

}  // namespace fakeservice
