#pragma once

#include <QColor>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/core/ThemePalette.h"
#include "app/message/ActionMessageData.h"
#include "app/message/MessageMenu.h"
#include "app/message/MessageRowData.h"

namespace tarnwick {

class Localizer;
class MessageContentServices;

// What the message views ask of C++, one per engine: the drawing data of a message (`message` is the
// history's std::shared_ptr<const ambrell::Message>), its system-message line, its context menu and
// the menu's actions.
class MessageContent : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  MessageContent(MessageContentServices& services, const Localizer& localizer, QObject* parent = nullptr);

  static MessageContent* create(QQmlEngine* engine, QJSEngine*);

  // An invalid value stands for an absent message: a row of nothing.
  Q_INVOKABLE tarnwick::MessageRowData row(const QVariant& message, bool shrunk) const;
  // `currentUserID` is empty while the session does not know the signed-in user.
  Q_INVOKABLE tarnwick::ActionMessageData action(const QVariant& message, const QString& currentUserID) const;
  // The send time as a row's header writes it.
  Q_INVOKABLE QString sentDate(const QVariant& message) const;
  Q_INVOKABLE QColor actionColor(int tint, tarnwick::ThemePalette* palette) const;
  // The context menu's entries as {"divider", "action", "reply", "textKey", "symbol", "destructive"};
  // "reply" marks the entry that the history carries out, "action" is for runMenuAction.
  Q_INVOKABLE QVariantList menu(const QVariant& message, const QString& currentUserID) const;
  // Every action but Reply, which the history carries out: the copies to the clipboard, the deletion
  // and the lines of the actions that do nothing yet. `guildID` and `channelID` are the pane's.
  Q_INVOKABLE void runMenuAction(int action, const QVariant& message, const QString& guildID,
                                 const QString& channelID) const;

 private:
  MessageContentServices& services_;
  const Localizer& localizer_;
};

}  // namespace tarnwick
