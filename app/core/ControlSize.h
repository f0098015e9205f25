#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The size class a control is drawn at, chosen by its surroundings (`ControlSize.Large` for the
// direct-message rows, `ControlSize.Small` for the sidebar footer's buttons).
namespace ControlSize {
Q_NAMESPACE
QML_ELEMENT

enum Value { Mini, Small, Regular, Large };
Q_ENUM_NS(Value)

}  // namespace ControlSize

}  // namespace tarnwick
