#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The state of one onboarding and what's-new sheet (OnboardingView): what it was built with, its own
// `showingNew` (false for every new sheet), and what that makes of its page and its welcome button.
class OnboardingSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool skipOnboarding READ skipOnboarding WRITE setSkipOnboarding NOTIFY changed)
  Q_PROPERTY(bool skipWhatsNew READ skipWhatsNew WRITE setSkipWhatsNew NOTIFY changed)
  Q_PROPERTY(bool hasNewMarkdown READ hasNewMarkdown WRITE setHasNewMarkdown NOTIFY changed)
  Q_PROPERTY(bool showingNew READ showingNew NOTIFY changed)
  Q_PROPERTY(bool showsReleaseNotes READ showsReleaseNotes NOTIFY changed)
  Q_PROPERTY(bool loadingNew READ loadingNew NOTIFY changed)
  Q_PROPERTY(bool hasNew READ hasNew NOTIFY changed)
  // The key of the welcome page's button label ("action.continue" or "Done"); empty while the button
  // shows the spinner.
  Q_PROPERTY(QString welcomeButtonLabel READ welcomeButtonLabel NOTIFY changed)

 public:
  using QObject::QObject;

  bool skipOnboarding() const { return skipOnboarding_; }
  void setSkipOnboarding(bool skip) { assign(skipOnboarding_, skip); }
  bool skipWhatsNew() const { return skipWhatsNew_; }
  void setSkipWhatsNew(bool skip) { assign(skipWhatsNew_, skip); }
  bool hasNewMarkdown() const { return hasNewMarkdown_; }
  void setHasNewMarkdown(bool has) { assign(hasNewMarkdown_, has); }
  bool showingNew() const { return showingNew_; }

  bool showsReleaseNotes() const;
  bool loadingNew() const;
  bool hasNew() const { return hasNewMarkdown_; }
  QString welcomeButtonLabel() const;

  // The welcome page's button was pressed: "action.continue" asks for the notes, "Done" asks the owner
  // of the sheet to close it, the spinner does nothing.
  Q_INVOKABLE void pressWelcomeButton();

 Q_SIGNALS:
  void changed();
  void closeRequested();

 private:
  void assign(bool& member, bool value);

  bool skipOnboarding_ = false;
  bool skipWhatsNew_ = false;
  bool hasNewMarkdown_ = false;
  bool showingNew_ = false;
};

}  // namespace tarnwick
