#pragma once

#include <cstdint>

#include <QString>
#include <QUrl>

#include "app/onboarding/GHRepoContributor.h"

namespace tarnwick {

// What the credits page keeps of a contributor.
struct MinimalContributor {
  QString username;  // login
  QUrl url;          // html_url, the contributor's web profile page
  QUrl avatar;       // avatar_url
  int64_t contributions = 0;

  static MinimalContributor from(const GHRepoContributor& contributor) {
    return {QString::fromStdString(contributor.login), contributor.html_url.url, contributor.avatar_url.url,
            contributor.contributions};
  }
};

}  // namespace tarnwick
