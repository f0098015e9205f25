/*
 * Runs the invite lookup behind the join dialog and turns its outcome into an error key and
 * analytics events. startJoin starts runJoin, which counts the running joins for the loading flag
 * and awaits join, where the code is cut out, looked up and reported. Several joins may overlap;
 * they share the text and the error, so the last to finish decides the error shown. The analytics
 * and the lookup must be set, by the constructor or by componentComplete, before a join with a
 * usable code starts.
 */
#include "app/navigation/ServerJoinViewModel.h"

#include <cstdio>
#include <optional>

#include <QPointer>

#include "AmbrellCore/rest/RequestError.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppLog.h"
#include "app/navigation/InviteCode.h"

namespace tarnwick {

namespace {

const AppLogger log("ServerJoinView");

const QString kInvalid = QStringLiteral("server.join.fieldHeader.invalid");
const QString kNotFound = QStringLiteral("server.join.fieldHeader.notFound");
const QString kInviteKind = QStringLiteral("Server Invite");

}  // namespace

ServerJoinViewModel::ServerJoinViewModel(QObject* parent) : QObject(parent) {}

ServerJoinViewModel::ServerJoinViewModel(const AnalyticsWrapper& analytics, InviteLookup lookUpInvite, QObject* parent)
    : QObject(parent), analytics_(&analytics), lookUpInvite_(std::move(lookUpInvite)) {}

void ServerJoinViewModel::componentComplete() {
  // A lookup given to the constructor is kept, so such an object needs no QML engine.
  if (lookUpInvite_) return;
  NavigationServices& services = NavigationServices::of(this);
  analytics_ = &services.analytics();
  lookUpInvite_ = services.lookUpInvite();
}

void ServerJoinViewModel::setInvite(const QString& invite) {
  if (invite == invite_) return;
  invite_ = invite;
  Q_EMIT inviteChanged();
}

void ServerJoinViewModel::setError(const QString& error) {
  if (error == error_) return;
  error_ = error;
  Q_EMIT errorChanged();
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void ServerJoinViewModel::startJoin() { runJoin(); }

QCoro::Task<> ServerJoinViewModel::runJoin() {
  // The model may be destroyed while the join waits; this pointer then turns null and no member
  // may be touched.
  QPointer<ServerJoinViewModel> self(this);
  ++runningJoins_;
  // Only the steps from 0 to 1 and back to 0 change the flag: with two overlapping joins, the
  // second start and the first finish emit nothing.
  if (runningJoins_ == 1) Q_EMIT loadingChanged();
  co_await join();
  if (!self) co_return;
  --runningJoins_;
  if (runningJoins_ == 0) Q_EMIT loadingChanged();
}

QCoro::Task<> ServerJoinViewModel::join() {
  if (invite_.isEmpty()) {
    setError(kInvalid);
    co_return;
  }
  const std::string typed = invite_.toStdString();
  const std::optional<std::string> cut = inviteCode(typed);
  // Slashes alone leave no code: nothing to look up.
  if (!cut) {
    setError(kInvalid);
    co_return;
  }
  const QString code = QString::fromStdString(*cut);
  // The lookup ends and reports also when the dialog has closed meanwhile.
  const AnalyticsWrapper& analytics = *analytics_;
  using Event = AnalyticsWrapper::EventType;
  analytics.event(Event::inviteOpened, {{QStringLiteral("invite_code"), code}});

  QPointer<ServerJoinViewModel> self(this);
  std::optional<ambrell::Invite> invite;
  try {
    invite = co_await lookUpInvite_(*cut, typed);
  } catch (const ambrell::RequestError& error) {
    log.info("Invite not resolved", {{"error", error.what()}, {"status", error.statusCode().value_or(0)}});
  } catch (const std::exception& error) {
    // Other failures are logged as errors, but leave the invite empty as well, so the user sees
    // the same "not found" header.
    log.error("Invite lookup failed", {{"error", error.what()}});
  }
  // The field may have been edited during the wait, so the events carry its present text; the text
  // from the start serves only when the dialog is gone.
  const QString input = self ? self->invite_ : QString::fromStdString(typed);
  const QString location = QString::fromLatin1(ServerJoinViewModel::location);
  analytics.event(Event::networkActionInviteResolve,
         {{QStringLiteral("code"), code}, {QStringLiteral("input_value"), input}, {QStringLiteral("location"), location}});

  QVariantMap resolved{{QStringLiteral("input_value"), input},
                       {QStringLiteral("invite_type"), kInviteKind},
                       {QStringLiteral("location"), location},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("resolved"), invite.has_value()}};
  if (!invite) {
    if (self) self->setError(kNotFound);
    analytics.event(Event::resolveInvite, resolved);
    co_return;
  }
  // Keys for values the invite lacks are left out of the event rather than sent empty or as 0.
  if (invite->inviter) resolved.insert(QStringLiteral("inviter_id"), QString::fromStdString(invite->inviter->id));
  if (invite->approximate_presence_count)
    resolved.insert(QStringLiteral("size_online"), qlonglong(*invite->approximate_presence_count));
  if (invite->approximate_member_count)
    resolved.insert(QStringLiteral("size_total"), qlonglong(*invite->approximate_member_count));
  analytics.event(Event::resolveInvite, resolved);
  std::fputs((invite->debugDescription() + "\n").c_str(), stdout);
  std::fflush(stdout);
  // Clears an error left by an earlier attempt.
  if (self) self->setError({});
}

}  // namespace tarnwick
