#include "app/core/KeyDownHandler.h"

#include <QKeyEvent>

namespace tarnwick {

KeyDownHandler::~KeyDownHandler() {
  if (editor_) editor_->removeEventFilter(this);
}

bool KeyDownHandler::reportsReturn(int key, Qt::KeyboardModifiers modifiers, bool inputMethodComposing) {
  // The keypad's Enter is Qt::Key_Enter (with the keypad modifier), so it never matches.
  return key == Qt::Key_Return && modifiers == Qt::NoModifier && !inputMethodComposing;
}

void KeyDownHandler::setEditor(QQuickItem* editor) {
  if (editor_ == editor) return;
  if (editor_) editor_->removeEventFilter(this);
  editor_ = editor;
  if (editor_) editor_->installEventFilter(this);
  Q_EMIT editorChanged();
}

bool KeyDownHandler::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  // Text editors tell whether an input method is composing; an item without the property never is.
  const bool composing = editor_->property("inputMethodComposing").toBool();
  if (!reportsReturn(keyEvent->key(), keyEvent->modifiers(), composing)) return false;
  event->accept();
  Q_EMIT keyDown(Key::Return);
  return true;
}

}  // namespace tarnwick
