#pragma once

#include <optional>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class Preferences;
class ReleaseSource;
class UIState;

// The main window's side of the onboarding and what's-new sheet: each time the start-up phase changes
// to `messageLoad` it decides (whatsNewDecision) whether to open the sheet at once and whether to fetch
// the release notes of the running version; it holds what the sheet is built from, and records every
// dismissal of the sheet: "local.seenOnboarding" becomes true and "local.previousBuild" the running
// build (removed when the build has none).
//
// A fetch that succeeds stores the notes and then opens the sheet, also when it was closed meanwhile; a
// fetch that fails, or finds a release without notes, sets `skipWhatsNew` and is not retried before the
// next change to `messageLoad`. A
// result that arrives after this object is gone is dropped. Main thread only.
class WhatsNewCheck : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The main window makes its what's-new check")
  // Whether the sheet is shown. Setting it false (the sheet's own buttons, or a dismissal by the
  // window) records the dismissal.
  Q_PROPERTY(bool presentingOnboarding READ presentingOnboarding WRITE setPresentingOnboarding NOTIFY presentingOnboardingChanged)
  // Set once a fetch of the release notes failed or found none.
  Q_PROPERTY(bool skipWhatsNew READ skipWhatsNew NOTIFY skipWhatsNewChanged)
  Q_PROPERTY(bool hasWhatsNewMarkdown READ hasWhatsNewMarkdown NOTIFY whatsNewMarkdownChanged)
  // The release notes (Markdown); meaningful while `hasWhatsNewMarkdown`.
  Q_PROPERTY(QString whatsNewMarkdown READ whatsNewMarkdown NOTIFY whatsNewMarkdownChanged)
  // The stored "local.seenOnboarding": a sheet is built with it as its `skipOnboarding`.
  Q_PROPERTY(bool seenOnboarding READ seenOnboarding NOTIFY seenOnboardingChanged)

 public:
  // The running version ("0.1.0") and build ("1"); absent stands for an empty build setting.
  struct RunningBuild {
    std::optional<QString> version;
    std::optional<QString> build;

    static RunningBuild ofThisApplication();
    // "v" followed by the version: the tag of the running version's release ("v" alone without one).
    QString releaseTag() const { return QStringLiteral("v") + version.value_or(QString()); }
  };

  WhatsNewCheck(Preferences& preferences, ReleaseSource& releases, RunningBuild running, QObject* parent = nullptr);

  // Runs the check on every change of the phase to `messageLoad` (an assignment of the same phase is
  // no change).
  void follow(UIState& state);
  // The check itself.
  void run();

  bool presentingOnboarding() const { return presentingOnboarding_; }
  void setPresentingOnboarding(bool presenting);
  bool skipWhatsNew() const { return skipWhatsNew_; }
  bool hasWhatsNewMarkdown() const { return whatsNewMarkdown_.has_value(); }
  QString whatsNewMarkdown() const { return whatsNewMarkdown_.value_or(QString()); }
  bool seenOnboarding() const;
  std::optional<QString> previousBuild() const;

 Q_SIGNALS:
  void presentingOnboardingChanged();
  void skipWhatsNewChanged();
  void whatsNewMarkdownChanged();
  void seenOnboardingChanged();

 private:
  QCoro::Task<void> fetchNotes();
  void recordDismissal();

  Preferences& preferences_;
  ReleaseSource& releases_;
  RunningBuild running_;
  bool presentingOnboarding_ = false;
  bool skipWhatsNew_ = false;
  std::optional<QString> whatsNewMarkdown_;
};

}  // namespace tarnwick
