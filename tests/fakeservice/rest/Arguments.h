#pragma once

#include <optional>
#include <string>

#include <QString>

#include <boost/json/object.hpp>

#include "tests/fakeservice/model/ServiceModel.h"
#include "tests/fakeservice/rest/RouteTable.h"

namespace fakeservice {

// Readers of what a request carries, as the service checks it; each throws RouteError with the
// service's answer when the value is unfit.

std::optional<QString> queryValue(const RecordedRequest& request, const QString& name);
// An id in the query; nothing when absent.
std::optional<uint64_t> idArgument(const RecordedRequest& request, const QString& name);
// A whole number in the query within [lowest, highest]; `fallback` when absent.
int numberArgument(const RecordedRequest& request, const QString& name, int fallback, int lowest, int highest);
// "true" (in any case) or not.
bool flagArgument(const RecordedRequest& request, const QString& name);
// The body as a JSON object.
boost::json::object objectBody(const QByteArray& body);
ServiceModel::ChannelRef requireChannel(ServiceModel& model, const QString& id);

}  // namespace fakeservice
