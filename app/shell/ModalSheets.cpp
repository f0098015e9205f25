/*
 * Keeps the set of open sheets and signals only when it stops being empty or becomes empty again:
 * a second sheet over the first emits nothing.
 */
#include "app/shell/ModalSheets.h"

namespace tarnwick {

void ModalSheets::opened(QObject* sheet) {
  if (!sheet || open_.contains(sheet)) return;
  const bool was = blocking();
  open_.insert(sheet);
  connect(sheet, &QObject::destroyed, this, [this, sheet] { closed(sheet); });
  if (blocking() != was) Q_EMIT blockingChanged();
}

void ModalSheets::closed(QObject* sheet) {
  if (!open_.remove(sheet)) return;
  // Otherwise a sheet opened again would gather a second connection.
  disconnect(sheet, &QObject::destroyed, this, nullptr);
  if (!blocking()) Q_EMIT blockingChanged();
}

}  // namespace tarnwick
