/*
 * Gives route handlers ready-made error replies, each tying an HTTP status to a JSON code and a
 * text. A handler can return one directly, or throw it inside a RouteError from a helper that has
 * no reply of its own to return.
 */
#pragma once

#include <string_view>

#include <boost/json/object.hpp>

#include "tests/fakeservice/rest/HttpReply.h"

namespace fakeservice::errors {

// The service's error answers, with its codes and texts.
inline HttpReply unknownChannel() { return HttpReply::error(404, 10003, "Unknown Channel"); }
inline HttpReply unknownGuild() { return HttpReply::error(404, 10004, "Unknown Guild"); }
inline HttpReply unknownInvite() { return HttpReply::error(404, 10006, "Unknown Invite"); }
inline HttpReply unknownMessage() { return HttpReply::error(404, 10008, "Unknown Message"); }
inline HttpReply unknownUser() { return HttpReply::error(404, 10013, "Unknown User"); }
inline HttpReply missingPermissions() { return HttpReply::error(403, 50013, "Missing Permissions"); }
inline HttpReply emptyMessage() { return HttpReply::error(400, 50006, "Cannot send an empty message"); }
// Answers an owner who tries to leave the guild, which is a 400 and not a 403 as for missing
// permissions.
inline HttpReply invalidGuild() { return HttpReply::error(400, 50055, "Invalid Guild"); }
inline HttpReply invalidJSON() { return HttpReply::error(400, 50109, "The request body contains invalid JSON."); }

// 400 "Invalid Form Body" naming one field: {"errors": {field: {"_errors": [{code, message}]}}}.
HttpReply invalidField(std::string_view field, std::string_view code, std::string_view message);

}  // namespace fakeservice::errors
