#pragma once

#include <optional>
#include <string>

#include <QObject>

#include "AmbrellCore/models/UserProfile.h"
#include "app/profiles/ProfileCache.h"
#include "app/profiles/ProfileKey.h"

namespace tarnwick {

class AnalyticsWrapper;
class Preferences;
class ProfileFetcher;
class ProfileSession;

// What the profile views need of the rest of the application, made once by main() (or a test) and
// provided to each QML engine (provideToQml): where profiles come from, the gateway session, the
// preferences that keep the private notes, the usage reports, and the cache of fetched profiles.
// Everything it refers to outlives it. Main thread only.
class ProfileServices : public QObject {
  Q_OBJECT

 public:
  ProfileServices(ProfileFetcher& fetcher, ProfileSession& session, Preferences& preferences,
                  const AnalyticsWrapper& analytics, ProfileCache& cache = profileCache(), QObject* parent = nullptr)
      : QObject(parent),
        fetcher_(fetcher),
        session_(session),
        preferences_(preferences),
        analytics_(analytics),
        cache_(cache) {}

  ProfileFetcher& fetcher() const { return fetcher_; }
  ProfileSession& session() const { return session_; }
  Preferences& preferences() const { return preferences_; }
  ProfileCache& cache() const { return cache_; }

  // "open_popout" for a click on a user's avatar.
  void reportPopoutOpened(const std::string& userID) const;

 private:
  ProfileFetcher& fetcher_;
  ProfileSession& session_;
  Preferences& preferences_;
  const AnalyticsWrapper& analytics_;
  ProfileCache& cache_;
};

}  // namespace tarnwick
