#pragma once

namespace tarnwick {

// The rules of the onboarding and what's-new sheet, from what it was built with: whether the welcome
// page was seen before (`skipOnboarding`), whether the notes failed to load (`skipWhatsNew`), whether
// notes are there (`hasNewMarkdown`) and whether the user asked for them (`showingNew`).

// The release-notes page shows when there are notes and either the user asked for them or the welcome
// page was seen before; otherwise the welcome page.
constexpr bool showsReleaseNotes(bool hasNewMarkdown, bool showingNew, bool skipOnboarding) {
  return hasNewMarkdown && (showingNew || skipOnboarding);
}

// The notes are still being fetched.
constexpr bool loadingNew(bool hasNewMarkdown, bool skipWhatsNew) { return !hasNewMarkdown && !skipWhatsNew; }

// The welcome page's button: a spinner (disabled) while loading, "action.continue" to the notes when
// there are some, "Done" (closing the sheet) otherwise.
enum class WelcomeButton { progress, continueToNotes, done };

constexpr WelcomeButton welcomeButton(bool loadingNew, bool hasNew) {
  if (loadingNew) return WelcomeButton::progress;
  return hasNew ? WelcomeButton::continueToNotes : WelcomeButton::done;
}

}  // namespace tarnwick
