#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/Channel.h"
#include "app/core/QmlServices.h"
#include "app/navigation/ChannelSections.h"

namespace tarnwick {

class Preferences;
class UIState;

// The "Navigation" menu's commands: the previous and the next channel of the pane on screen (wrapping
// around), and the jump between the direct messages and the guild shown before them. They work only
// through the application state: its selected guild and its server context. One per process.
class NavigationCommands : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  NavigationCommands(UIState& state, const Preferences& preferences, QObject* parent = nullptr);

  static NavigationCommands* create(QQmlEngine* engine, QJSEngine*) {
    return providedInstance<NavigationCommands>(engine);
  }

  // The channels Previous and Next walk through, in order: the top-level channels, then each
  // category's, each in the channel order. Categories, voice channels, channels whose category is not
  // in the list, channels the member may not view and, while NSFW channels are hidden, channels
  // marked NSFW are left out.
  static std::vector<ambrell::Channel> sortChannels(const std::vector<ambrell::Channel>& channels, bool nsfwShown,
                                                    const ChannelAccess& access);

  // Selects the previous or next reachable channel; with no channel selected, the last or the first.
  // Nothing happens without a guild, or when the selected channel is not reachable.
  Q_INVOKABLE void previousChannel();
  Q_INVOKABLE void nextChannel();
  // From a guild (or none) to the direct messages, remembering the guild; from the direct messages
  // back to the guild remembered by the last such jump, if any.
  Q_INVOKABLE void toggleDirectMessages();

  const std::optional<QString>& previousServer() const { return previousServer_; }

 private:
  void step(bool forward);

  UIState& state_;
  const Preferences& preferences_;
  std::optional<QString> previousServer_;
};

}  // namespace tarnwick
