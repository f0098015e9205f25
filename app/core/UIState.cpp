/*
 * Turns a loading state into its enumerator's name through Qt's meta-object data.
 */
#include "app/core/UIState.h"

#include <QMetaEnum>

namespace tarnwick {

QString UIState::name(LoadingState state) {
  return QString::fromLatin1(QMetaEnum::fromType<LoadingState>().valueToKey(static_cast<int>(state)));
}

}  // namespace tarnwick
