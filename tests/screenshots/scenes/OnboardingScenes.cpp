/*
 * Shoots the onboarding view in three states that depend only on the properties passed in, with no
 * session or service double. The welcome shots leave both skip flags false, and the shot of the
 * news sets skipOnboarding to go past the welcome.
 */
#include <QString>
#include <QUrl>

#include "tests/screenshots/Scene.h"

namespace {

const QUrl onboardingView(QStringLiteral("qrc:/qt/qml/Tarnwick/onboarding/OnboardingView.qml"));

// Block syntax (headings, lists) stays as written; emphasis, code and links are drawn.
const QString sampleNotes = QStringLiteral(
    "## Highlights\n\n"
    "- **Faster start-up**: the first window is up before the connection is.\n"
    "- Replies show the _original message_ above them.\n"
    "- The `--profile` option keeps a second account apart.\n\n"
    "Thanks to everyone who reported problems. See [the full list of changes]"
    "(https://github.com/TarnwickApp/Tarnwick/releases) for the rest.");

}  // namespace

TARNWICK_SCENE(onboarding_welcome) {
  context.shoot("ready", onboardingView, {450, 550},
                {{"skipOnboarding", false}, {"skipWhatsNew", false}, {"hasNewMarkdown", true}, {"newMarkdown", sampleNotes}});
  // No newMarkdown is passed, in keeping with hasNewMarkdown being false: this is the view while
  // the notes are still to come.
  context.shoot("loading", onboardingView, {450, 550},
                {{"skipOnboarding", false}, {"skipWhatsNew", false}, {"hasNewMarkdown", false}});
}

TARNWICK_SCENE(onboarding_whats_new) {
  context.shoot({}, onboardingView, {450, 550},
                {{"skipOnboarding", true}, {"skipWhatsNew", false}, {"hasNewMarkdown", true}, {"newMarkdown", sampleNotes}});
}
