/*
 * Turns the sheet's flags into page and button state through the free functions of
 * OnboardingPages.h; the flags change through assign, which signals the change.
 */
#include "app/onboarding/OnboardingSheetState.h"

#include "app/onboarding/OnboardingPages.h"

namespace tarnwick {

bool OnboardingSheetState::showsReleaseNotes() const {
  // Qualified because the member of the same name hides the free function.
  return tarnwick::showsReleaseNotes(hasNewMarkdown_, showingNew_, skipOnboarding_);
}

bool OnboardingSheetState::loadingNew() const { return tarnwick::loadingNew(hasNewMarkdown_, skipWhatsNew_); }

QString OnboardingSheetState::welcomeButtonLabel() const {
  switch (welcomeButton(loadingNew(), hasNew())) {
    case WelcomeButton::progress: return {};
    case WelcomeButton::continueToNotes: return QStringLiteral("action.continue");
    case WelcomeButton::done: return QStringLiteral("Done");
  }
  return {};
}

void OnboardingSheetState::pressWelcomeButton() {
  switch (welcomeButton(loadingNew(), hasNew())) {
    case WelcomeButton::progress: return;
    case WelcomeButton::continueToNotes: assign(showingNew_, true); return;
    case WelcomeButton::done: Q_EMIT closeRequested(); return;
  }
}

void OnboardingSheetState::assign(bool& member, bool value) {
  if (member == value) return;
  member = value;
  // One signal serves every property, as the page and button are computed from several flags.
  Q_EMIT changed();
}

}  // namespace tarnwick
