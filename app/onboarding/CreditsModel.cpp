/*
 * Feeds the credits page with contributor tiles and opens its outgoing links. load stops if the
 * list is shown or being fetched, then tries the contributors cache, then starts fetch; a cache
 * hit and a successful fetch both end in show, which fills the grid once. The two services are
 * held as QPointers and may be null, so the methods that use them check first.
 */
#include "app/onboarding/CreditsModel.h"

#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppLog.h"
#include "app/core/WebLink.h"
#include "app/onboarding/ContributorsCache.h"
#include "app/onboarding/ProjectRepository.h"

namespace tarnwick {

namespace {

const AppLogger log("CreditsModel");
const QString cacheKey = QStringLiteral("cache");

}  // namespace

CreditsModel::CreditsModel(QObject* parent) : QAbstractListModel(parent) {}

QUrl CreditsModel::sponsorPage(Sponsor sponsor) {
  switch (sponsor) {
    case Sponsor::GitHub: return QUrl(QStringLiteral("https://github.com/sponsors/TarnwickApp"));
    case Sponsor::Patreon: return QUrl(QStringLiteral("https://www.patreon.com/TarnwickApp"));
  }
  return {};
}

QUrl CreditsModel::contributorsPage(const QString& owner, const QString& repository) {
  QUrl page(QStringLiteral("https://github.com"));
  // setPath takes decoded text, so a "?" or "#" in a name is encoded and stays in the path.
  page.setPath(u'/' + owner + u'/' + repository + QStringLiteral("/graphs/contributors"));
  return page;
}

void CreditsModel::setRepository(ProjectRepository* repository) {
  if (repository_ == repository) return;
  repository_ = repository;
  Q_EMIT servicesChanged();
}

void CreditsModel::setAnalytics(AnalyticsWrapper* analytics) {
  if (analytics_ == analytics) return;
  analytics_ = analytics;
  Q_EMIT servicesChanged();
}

int CreditsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(grid_.tiles.size());
}

QVariant CreditsModel::data(const QModelIndex& index, int role) const {
  // Refuses an invalid index, one of another model, a row past the end and a child index, so the
  // row can index the tiles directly.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ContributorGrid::Tile& tile = grid_.tiles[std::size_t(index.row())];
  switch (role) {
    case UsernameRole: return tile.contributor.username;
    case AvatarRole: return tile.contributor.avatar;
    case IsCardRole: return tile.isCard;
    default: return {};
  }
}

QHash<int, QByteArray> CreditsModel::roleNames() const {
  return {{UsernameRole, "username"}, {AvatarRole, "avatar"}, {IsCardRole, "isCard"}};
}

void CreditsModel::load() {
  if (loaded_ || fetching_) return;
  if (const auto cached = contributorsCache().value(cacheKey)) {
    show(*cached);
    return;
  }
  fetch();
}

QCoro::Task<void> CreditsModel::fetch() {
  // Started from the main thread and resumed there; the page may be gone by then.
  const QPointer<CreditsModel> self(this);
  if (!repository_) {
    log.error("No project repository to fetch the contributors from");
    setFailed(true);
    co_return;
  }
  // Set before the coroutine suspends, so a load during the request returns at once; both outcomes
  // clear it if the model still exists.
  fetching_ = true;
  setFailed(false);
  std::vector<MinimalContributor> contributors;
  try {
    contributors = co_await repository_->contributors();
  } catch (...) {
    // The client has logged why; the page says so and asks again on a retry or its next visit.
    if (!self) co_return;
    fetching_ = false;
    setFailed(true);
    co_return;
  }
  // The list is local to the coroutine, so caching it works without the model; member access has
  // to wait for the check below.
  contributorsCache().set(cacheKey, contributors);
  if (!self) co_return;
  fetching_ = false;
  show(contributors);
}

void CreditsModel::setFailed(bool failed) {
  if (failed_ == failed) return;
  failed_ = failed;
  Q_EMIT failedChanged();
}

void CreditsModel::show(const std::vector<MinimalContributor>& contributors) {
  if (loaded_) return;
  ContributorGrid grid = ContributorGrid::of(contributors);
  // The last row is inclusive: 12 tiles announce rows 0 to 11. An empty list would announce 0 to
  // -1, so no insertion is signalled for it. The grid is replaced between the two calls because
  // views expect rowCount to change only there.
  if (!grid.tiles.empty()) beginInsertRows({}, 0, int(grid.tiles.size()) - 1);
  grid_ = std::move(grid);
  if (!grid_.tiles.empty()) endInsertRows();
  // Also set for an empty list, which therefore counts as loaded and is not asked for again.
  loaded_ = true;
  Q_EMIT loadedChanged();
}

void CreditsModel::openContributor(int row) const {
  if (row < 0 || std::size_t(row) >= grid_.tiles.size()) return;
  openWebLink(grid_.tiles[std::size_t(row)].contributor.url);
}

void CreditsModel::openSponsor(Sponsor sponsor) const {
  openWebLink(sponsorPage(sponsor));
  if (!analytics_) {
    log.error("No analytics to report the sponsor link to");
    return;
  }
  analytics_->event(AnalyticsWrapper::EventType::supporterCtaClick,
                    {{QStringLiteral("type"), sponsor == Sponsor::GitHub ? QStringLiteral("github") : QStringLiteral("patreon")}});
}

void CreditsModel::openAllContributors() const {
  if (!repository_) return;
  openWebLink(contributorsPage(repository_->owner(), repository_->repository()));
}

}  // namespace tarnwick
