#pragma once

#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/onboarding/GitHubAPI.h"
#include "app/onboarding/MinimalContributor.h"
#include "app/onboarding/ReleaseSource.h"

namespace tarnwick {

// The project's own public repository on the source-hosting service (owner and name are build
// settings): its releases for the what's-new sheet and the update check, its contributors for the
// credits page. Failures of the client reach the caller unchanged.
class ProjectRepository : public QObject, public ReleaseSource {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  ProjectRepository(GitHubAPI& api, QString owner, QString repository, QObject* parent = nullptr);
  // The repository the build names.
  explicit ProjectRepository(GitHubAPI& api, QObject* parent = nullptr);

  static ProjectRepository* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<ProjectRepository>(engine); }

  const QString& owner() const { return owner_; }
  const QString& repository() const { return repository_; }

  QCoro::Task<PublishedRelease> releaseTagged(QString tag) override;
  QCoro::Task<PublishedRelease> latestRelease() override;
  // The contributors in the service's order (most contributions first).
  QCoro::Task<std::vector<MinimalContributor>> contributors();

 private:
  GitHubAPI& api_;
  QString owner_;
  QString repository_;
};

}  // namespace tarnwick
