#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// When a vector sticker moves: always (the popover's large sticker), only under the pointer (the
// pack grid), or as the user's setting "stickerAlwaysAnim" says, under the pointer when it is off
// (the sticker in a message).
namespace StickerPlayCondition {
Q_NAMESPACE
QML_ELEMENT

enum Value { Always, OnHover, UseDefault };
Q_ENUM_NS(Value)

}  // namespace StickerPlayCondition

}  // namespace tarnwick
