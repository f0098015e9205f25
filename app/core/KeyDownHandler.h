#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace tarnwick {

// Reports the Return key pressed without a modifier in one editor, the composer's, while that editor
// has the keyboard focus; the key press is then taken, so the editor adds no line break. Return with
// any modifier (Shift+Return: a line break), the keypad's Enter, and Return while an input method is
// composing text go to the editor as usual. Each auto-repeated press of a held Return is reported
// like the first. Keys pressed anywhere else (another field, another window) are never seen.
//
//     TextArea { id: editor }
//     KeyDownHandler { editor: editor; onKeyDown: (key) => composer.send() }
class KeyDownHandler : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* editor READ editor WRITE setEditor NOTIFY editorChanged)

 public:
  enum class Key { Return };
  Q_ENUM(Key)

  using QObject::QObject;
  ~KeyDownHandler() override;

  // The rule: which key presses are reported (and taken from the editor).
  static bool reportsReturn(int key, Qt::KeyboardModifiers modifiers, bool inputMethodComposing);

  QQuickItem* editor() const { return editor_; }
  void setEditor(QQuickItem* editor);

 Q_SIGNALS:
  void keyDown(tarnwick::KeyDownHandler::Key key);
  void editorChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QQuickItem> editor_;
};

}  // namespace tarnwick
