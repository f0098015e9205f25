/*
 * Drives the sheet from stored preferences and a release source. A phase change leads to run(),
 * which takes the decision and may start fetchNotes(); the notes or the failure then become
 * properties. Closing the sheet writes the preferences that the next decision reads, so the loop
 * ends once the stored build matches the running one.
 */
#include "app/onboarding/WhatsNewCheck.h"

#include <QCoroTask>
#include <QPointer>

#include "app/core/AppBuildInfo.h"
#include "app/core/Preferences.h"
#include "app/core/UIState.h"
#include "app/onboarding/ReleaseSource.h"
#include "app/onboarding/WhatsNewDecision.h"

namespace tarnwick {

namespace {

const QString seenKey = QStringLiteral("local.seenOnboarding");
const QString previousBuildKey = QStringLiteral("local.previousBuild");

std::optional<QString> unlessEmpty(const char* setting) {
  const QString text = QString::fromUtf8(setting);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

WhatsNewCheck::RunningBuild WhatsNewCheck::RunningBuild::ofThisApplication() {
  return {unlessEmpty(build::version), unlessEmpty(build::buildNumber)};
}

WhatsNewCheck::WhatsNewCheck(Preferences& preferences, ReleaseSource& releases, RunningBuild running, QObject* parent)
    : QObject(parent), preferences_(preferences), releases_(releases), running_(std::move(running)) {
  // Forwards changes of the stored value, whoever wrote it, so recordDismissal() need not emit the
  // signal itself.
  connect(&preferences_, &Preferences::valueChanged, this, [this](const QString& key) {
    if (key == seenKey) Q_EMIT seenOnboardingChanged();
  });
}

void WhatsNewCheck::follow(UIState& state) {
  // `last` lives in the lambda and starts at the current phase: following a state already at
  // `messageLoad` runs nothing until it leaves that phase and returns.
  connect(&state, &UIState::loadingStateChanged, this,
          [this, &state, last = state.loadingState()]() mutable {
            const UIState::LoadingState now = state.loadingState();
            const bool reached = now == UIState::LoadingState::messageLoad && last != now;
            // Updated before run(), so a nested phase signal compares against the current phase.
            last = now;
            if (reached) run();
          });
}

bool WhatsNewCheck::seenOnboarding() const { return preferences_.value(seenKey).toBool(); }

std::optional<QString> WhatsNewCheck::previousBuild() const {
  // An absent key must stay distinct from an empty string, because only absence equals a running
  // build without a number.
  if (!preferences_.contains(previousBuildKey)) return std::nullopt;
  return preferences_.value(previousBuildKey).toString();
}

void WhatsNewCheck::run() {
  const WhatsNewDecision decision = whatsNewDecision(seenOnboarding(), previousBuild(), running_.build);
  if (decision == WhatsNewDecision::nothing) return;
  if (decision == WhatsNewDecision::openAndFetch) setPresentingOnboarding(true);
  // The task is dropped on purpose: QCoro starts it at once and it finishes without an owner.
  fetchNotes();
}

QCoro::Task<void> WhatsNewCheck::fetchNotes() {
  // Started from the main thread and resumed there; this check may be gone by then.
  const QPointer<WhatsNewCheck> self(this);
  std::optional<QString> notes;
  try {
    notes = (co_await releases_.releaseTagged(running_.releaseTag())).notes;
  } catch (...) {
    // The source has logged why; for the sheet any failure means "no notes this time".
  }
  // Comes before any member is touched, since the object may have been destroyed during the wait.
  if (!self) co_return;
  // A release without notes has nothing to show: the sheet treats it as no notes this time.
  if (notes && notes->isEmpty()) notes.reset();
  if (!notes) {
    if (skipWhatsNew_) co_return;
    skipWhatsNew_ = true;
    Q_EMIT skipWhatsNewChanged();
    co_return;
  }
  // Notes are stored and announced before the sheet opens, so it finds them when it appears.
  whatsNewMarkdown_ = std::move(notes);
  Q_EMIT whatsNewMarkdownChanged();
  setPresentingOnboarding(true);
}

void WhatsNewCheck::setPresentingOnboarding(bool presenting) {
  // Closing a sheet that is already closed stops here and records no dismissal.
  if (presenting == presentingOnboarding_) return;
  presentingOnboarding_ = presenting;
  // Written before the signal, so its listeners already read the new preferences.
  if (!presenting) recordDismissal();
  Q_EMIT presentingOnboardingChanged();
}

void WhatsNewCheck::recordDismissal() {
  preferences_.setValue(seenKey, true);
  if (running_.build) preferences_.setValue(previousBuildKey, *running_.build);
  else preferences_.remove(previousBuildKey);
}

}  // namespace tarnwick
