/*
 * Sends synthetic key events into a small QML scene and checks which presses make KeyDownHandler
 * count a send and which reach the text editor. The tests build a fresh AppQuickScene from the
 * same QML and mostly focus an item, then send presses to the window, so that Qt's own focus
 * routing picks the receiver. The result is read back from the root's `sends` counter and, where
 * it matters, from the editor's text, which tells a key that was taken from one that went through.
 */
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/core/KeyDownHandler.h"
#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

// In `editor: editor` the right-hand name is the TextArea's id, since QML resolves ids before
// properties. The TextField is not bound to the handler and exists only to hold focus elsewhere.
constexpr char composerScene[] = R"(
import QtQuick
import QtQuick.Controls
import Tarnwick

Item {
    property int sends: 0
    Column {
        TextArea { id: editor; objectName: "editor"; width: 300; height: 100 }
        TextField { objectName: "otherField"; width: 300 }
    }
    KeyDownHandler {
        editor: editor
        onKeyDown: (key) => { if (key === KeyDownHandler.Return) sends++ }
    }
}
)";

// `sends` and `editorText` vary independently: Shift+Return sends nothing and leaves "hi\n", while
// Ctrl+Return sends nothing and still leaves "hi", so it was taken without effect.
struct Press {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool sends;
  // What the editor holds afterwards: the key went to it, or was taken.
  const char* editorText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Press;
// without it a failure would print raw bytes.
void PrintTo(const Press& press, std::ostream* out) { *out << press.name; }

class ComposerKeys : public ::testing::TestWithParam<Press> {};

// sendEvent delivers synchronously, so callers can check the counter as soon as this returns.
void press(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
  const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text, autoRepeat);
  QGuiApplication::sendEvent(&window, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
  QGuiApplication::sendEvent(&window, &up);
}

TEST_P(ComposerKeys, ReturnAloneSendsFromTheFocusedEditor) {
  const Press& c = GetParam();
  test::AppQuickScene scene(composerScene);
  auto* editor = scene.find<QQuickItem>(QStringLiteral("editor"));
  ASSERT_NE(editor, nullptr);
  editor->setProperty("text", QStringLiteral("hi"));
  // Puts the cursor after "hi", so an inserted line break gives "hi\n" and not "\nhi".
  editor->setProperty("cursorPosition", 2);
  editor->forceActiveFocus();
  ASSERT_TRUE(editor->hasActiveFocus());

  press(scene.window(), c.key, c.modifiers);

  EXPECT_EQ(scene.root()->property("sends").toInt(), c.sends ? 1 : 0);
  EXPECT_EQ(editor->property("text").toString(), QString::fromUtf8(c.editorText));
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, ComposerKeys,
    ::testing::Values(Press{"Return", Qt::Key_Return, Qt::NoModifier, true, "hi"},
                      Press{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, false, "hi\n"},
                      Press{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, false, "hi"},
                      Press{"AltReturn", Qt::Key_Return, Qt::AltModifier, false, "hi"},
                      Press{"MetaReturn", Qt::Key_Return, Qt::MetaModifier, false, "hi"},
                      Press{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false, "hi\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One first press and two auto-repeats make three sends; the empty text shows that no repeat
// slipped through as a line break.
TEST(ComposerKeys, AHeldReturnSendsOnEachRepeat) {
  test::AppQuickScene scene(composerScene);
  auto* editor = scene.find<QQuickItem>(QStringLiteral("editor"));
  editor->forceActiveFocus();
  press(scene.window(), Qt::Key_Return, Qt::NoModifier);
  press(scene.window(), Qt::Key_Return, Qt::NoModifier, true);
  press(scene.window(), Qt::Key_Return, Qt::NoModifier, true);
  EXPECT_EQ(scene.root()->property("sends").toInt(), 3);
  EXPECT_EQ(editor->property("text").toString(), QString());
}

TEST(ComposerKeys, ReturnInAnotherFieldDoesNotSend) {
  test::AppQuickScene scene(composerScene);
  auto* other = scene.find<QQuickItem>(QStringLiteral("otherField"));
  other->forceActiveFocus();
  ASSERT_TRUE(other->hasActiveFocus());
  press(scene.window(), Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(scene.root()->property("sends").toInt(), 0);
}

TEST(ComposerKeys, ReturnDuringInputMethodCompositionGoesToTheEditor) {
  test::AppQuickScene scene(composerScene);
  auto* editor = scene.find<QQuickItem>(QStringLiteral("editor"));
  editor->forceActiveFocus();
  // The preedit text "ni" puts the editor into composition, where Return belongs to the input
  // method and must not send a half-typed message.
  QInputMethodEvent composing(QStringLiteral("ni"), {});
  QGuiApplication::sendEvent(editor, &composing);
  ASSERT_TRUE(editor->property("inputMethodComposing").toBool());
  press(scene.window(), Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(scene.root()->property("sends").toInt(), 0);
}

TEST(ComposerKeys, AnEditorThatGoesAwayIsLetGo) {
  test::AppQuickScene scene(composerScene);
  auto* handler = scene.root()->findChild<KeyDownHandler*>();
  ASSERT_NE(handler, nullptr);
  // Deletes the item under a living handler, which must then report null and not a dangling
  // pointer.
  delete scene.find<QQuickItem>(QStringLiteral("editor"));
  EXPECT_EQ(handler->editor(), nullptr);
}

}  // namespace
}  // namespace tarnwick
