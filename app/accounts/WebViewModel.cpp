/*
 * Stores what the login view reports and signals a change only after the new value is in place, so
 * a slot that reads the model back sees it; repeating a value is silent, except for a token.
 */
#include "app/accounts/WebViewModel.h"

namespace tarnwick {

void WebViewModel::setLink(const QString& link) {
  if (link == link_) return;
  link_ = link;
  Q_EMIT linkChanged();
}

void WebViewModel::setDidFinishLoading() {
  if (didFinishLoading_) return;
  didFinishLoading_ = true;
  Q_EMIT didFinishLoadingChanged();
}

void WebViewModel::setPageTitle(const QString& title) {
  if (title == pageTitle_) return;
  pageTitle_ = title;
  Q_EMIT pageTitleChanged();
}

void WebViewModel::setLoadFailed(bool failed) {
  if (failed == loadFailed_) return;
  loadFailed_ = failed;
  Q_EMIT loadFailedChanged();
}

void WebViewModel::setToken(std::optional<ambrell::Secret> token) {
  // Compared before the move below, which overwrites the held token.
  const bool changed = token != token_;
  token_ = std::move(token);
  // Sent for a repeated token too, and ahead of `tokenChanged`.
  Q_EMIT tokenWritten();
  if (changed) Q_EMIT tokenChanged();
}

}  // namespace tarnwick
