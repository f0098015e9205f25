#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QUrl>

#include "AmbrellCore/rest/bodies/NewMessage.h"
#include "app/history/ReplyRef.h"

namespace tarnwick {

// The record that posts `text` exactly as typed with `files` (in list order) and, when replying,
// the reference to the replied message and the mention rules: the service may parse user, role
// and everyone mentions, and the replied user is notified as the reply's toggle says. In a direct
// message ("@me") the reference carries no guild. Without files there are no file descriptions at
// all; with files, description i names file i (its name, or a fresh UUID when it has none).
ambrell::NewMessage outgoingMessageBody(const QString& text, const std::vector<QUrl>& files,
                                        const std::optional<ReplyRef>& replying);

}  // namespace tarnwick
