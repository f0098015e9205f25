/*
 * Fetches releases and contributors through the GitHub client as coroutines and converts the
 * answers to the application's own types. Both release calls pass through one conversion, so they
 * treat a missing field alike.
 */
#include "app/onboarding/ProjectRepository.h"

#include "app/core/AppBuildInfo.h"

namespace tarnwick {

namespace {

PublishedRelease published(const GHRelease& release) {
  // A release without a body gets empty notes, so callers cannot tell it from one whose body is
  // empty.
  return {QString::fromStdString(release.tag_name), release.html_url.url, QString::fromStdString(release.body.value_or(std::string()))};
}

}  // namespace

ProjectRepository::ProjectRepository(GitHubAPI& api, QString owner, QString repository, QObject* parent)
    : QObject(parent), api_(api), owner_(std::move(owner)), repository_(std::move(repository)) {}

ProjectRepository::ProjectRepository(GitHubAPI& api, QObject* parent)
    : ProjectRepository(api, QString::fromUtf8(build::sourceOwner), QString::fromUtf8(build::sourceRepository), parent) {}

// The tag is taken by value, so the coroutine frame owns it even when the caller's string is gone
// before the task resumes.
QCoro::Task<PublishedRelease> ProjectRepository::releaseTagged(QString tag) {
  co_return published(co_await api_.getReleaseByTag(owner_, repository_, std::move(tag)));
}

QCoro::Task<PublishedRelease> ProjectRepository::latestRelease() {
  co_return published(co_await api_.getLatestRelease(owner_, repository_));
}

QCoro::Task<std::vector<MinimalContributor>> ProjectRepository::contributors() {
  const std::vector<GHRepoContributor> answer = co_await api_.getRepoContributors(owner_, repository_);
  std::vector<MinimalContributor> contributors;
  contributors.reserve(answer.size());
  // Appending in turn keeps the answer's order.
  for (const GHRepoContributor& contributor : answer) contributors.push_back(MinimalContributor::from(contributor));
  co_return contributors;
}

}  // namespace tarnwick
