#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/AnalyticsWrapper.h"
#include "app/onboarding/ContributorGrid.h"
#include "app/onboarding/ProjectRepository.h"

namespace tarnwick {

// The credits page's contributors and links. Its rows are the contributor tiles of ContributorGrid (at
// most twelve); `loaded` stays false until a list is there, from the contributors cache or from one
// fetch of the project repository's contributors, and is never set back. A failed fetch caches nothing
// and sets `failed`, so the page says so and offers a retry; the next `load` (the retry, or the
// section shown again) asks again. A fetch that ends after the page is gone still fills the cache.
//
// Links open in the browser only as http or https addresses; a sponsor link reports
// "supporter_cta_click" after it has been opened.
class CreditsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tarnwick::ProjectRepository* repository READ repository WRITE setRepository NOTIFY servicesChanged)
  Q_PROPERTY(tarnwick::AnalyticsWrapper* analytics READ analytics WRITE setAnalytics NOTIFY servicesChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  // The last fetch failed and none is running.
  Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
  // The contributors beyond the twelve shown; the page links to the repository's contributors page
  // when there are any.
  Q_PROPERTY(qint64 moreCount READ moreCount NOTIFY loadedChanged)

 public:
  enum Role { UsernameRole = Qt::UserRole + 1, AvatarRole, IsCardRole };
  enum class Sponsor { GitHub, Patreon };
  Q_ENUM(Sponsor)

  explicit CreditsModel(QObject* parent = nullptr);

  // The fixed pages the page opens.
  static QUrl sponsorPage(Sponsor sponsor);
  static QUrl contributorsPage(const QString& owner, const QString& repository);

  ProjectRepository* repository() const { return repository_; }
  void setRepository(ProjectRepository* repository);
  AnalyticsWrapper* analytics() const { return analytics_; }
  void setAnalytics(AnalyticsWrapper* analytics);
  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }
  qint64 moreCount() const { return grid_.notShown; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The contributors section came on screen, or the retry was pressed: the cached list, or one fetch
  // (none while one is running).
  Q_INVOKABLE void load();
  // Opens the profile page of the contributor in `row`.
  Q_INVOKABLE void openContributor(int row) const;
  Q_INVOKABLE void openSponsor(tarnwick::CreditsModel::Sponsor sponsor) const;
  Q_INVOKABLE void openAllContributors() const;

 Q_SIGNALS:
  void servicesChanged();
  void loadedChanged();
  void failedChanged();

 private:
  QCoro::Task<void> fetch();
  void show(const std::vector<MinimalContributor>& contributors);
  void setFailed(bool failed);

  QPointer<ProjectRepository> repository_;
  QPointer<AnalyticsWrapper> analytics_;
  bool loaded_ = false;
  bool fetching_ = false;
  bool failed_ = false;
  ContributorGrid grid_;
};

}  // namespace tarnwick
