#pragma once

#include <stdexcept>
#include <string>

#include <QNetworkReply>

namespace tarnwick {

// A transfer that ended without an HTTP answer: no connection, the host unreachable, the time-out
// without data, a broken connection. An answer of any status is not a transfer error.
class TransferError : public std::runtime_error {
 public:
  explicit TransferError(QNetworkReply::NetworkError error);

  QNetworkReply::NetworkError error() const { return error_; }
  // The error's case name ("ConnectionRefusedError"), for logs.
  static const char* errorName(QNetworkReply::NetworkError error);

 private:
  QNetworkReply::NetworkError error_;
};

}  // namespace tarnwick
