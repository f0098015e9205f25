#pragma once

#include <optional>

#include <QString>
#include <QUrl>

namespace tarnwick {

// The address a link in shown text may open: an http or https address with a host, or a mailto
// address with a recipient; the scheme is compared without regard to case. Anything else (file,
// javascript, data, a custom scheme, a relative address) is nothing, and the link is not opened.
std::optional<QUrl> openableLink(const QString& address);

}  // namespace tarnwick
