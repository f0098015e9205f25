#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/settings/CrashSteps.h"

namespace ambrell {
class DiscordGateway;
}

namespace tarnwick {

class AnalyticsClient;
class AnalyticsWrapper;
class Preferences;
class SpeechBackend;
class UIState;

// What the settings window needs of the rest of the application, made once by main() (or a test) and
// provided to each QML engine: the gateway session (whose cached account decides what the window
// shows), the application state, the preferences, the usage reports and the analytics client they go
// to, the speech engines of the narration preview, the crash button's steps and the running build's
// name, version and build number. Everything it refers to outlives it. Main thread only.
class SettingsServices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Whether the session's cache holds the signed-in account.
  Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
  // The cached account (an ambrell::CurrentUser), or nothing.
  Q_PROPERTY(QVariant user READ user NOTIFY userChanged)
  // Empty when the build has no name.
  Q_PROPERTY(QString appName READ appName CONSTANT)
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QString build READ build CONSTANT)

 public:
  struct BuildInfo {
    QString appName;
    QString version;
    QString build;

    // This application's, as it was built.
    static BuildInfo ofThisApplication();
  };

  SettingsServices(ambrell::DiscordGateway& gateway, UIState& state, Preferences& preferences,
                   const AnalyticsWrapper& analytics, AnalyticsClient& analyticsClient, SpeechBackend& speech,
                   CrashSteps crash, BuildInfo build = BuildInfo::ofThisApplication(), QObject* parent = nullptr);

  static SettingsServices* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<SettingsServices>(engine); }

  ambrell::DiscordGateway& gateway() const { return gateway_; }
  UIState& state() const { return state_; }
  Preferences& preferences() const { return preferences_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  AnalyticsClient& analyticsClient() const { return analyticsClient_; }

  bool hasUser() const;
  QVariant user() const;
  QString appName() const { return build_.appName; }
  QString version() const { return build_.version; }
  QString build() const { return build_.build; }

  // The narration sample at the stored speed ("ttsRate").
  Q_INVOKABLE void playSpeechPreview() const;
  // The diagnostics page's crash: never returns in the application.
  Q_INVOKABLE void crash() const { crash_.run(); }

 Q_SIGNALS:
  void userChanged();

 private:
  ambrell::DiscordGateway& gateway_;
  UIState& state_;
  Preferences& preferences_;
  const AnalyticsWrapper& analytics_;
  AnalyticsClient& analyticsClient_;
  SpeechBackend& speech_;
  const CrashSteps crash_;
  const BuildInfo build_;
};

}  // namespace tarnwick
