/*
 * Joins the names that are present; a missing channel reads the same as one without a name, ending
 * at the "#".
 */
#include "app/media/AudioSourceText.h"

namespace tarnwick {

QString audioSourceText(const std::optional<ambrell::PreloadedGuild>& guild, const std::optional<ambrell::Channel>& channel) {
  const QString channelName = channel && channel->name ? QString::fromStdString(*channel->name) : QString();
  if (!guild) return u'#' + channelName;
  return QString::fromStdString(guild->properties.name) + QStringLiteral(" > #") + channelName;
}

}  // namespace tarnwick
