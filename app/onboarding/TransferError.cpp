/*
 * Turns a Qt network error into an exception whose message carries the enumerator's name.
 */
#include "app/onboarding/TransferError.h"

#include <QMetaEnum>

namespace tarnwick {

TransferError::TransferError(QNetworkReply::NetworkError error)
    : std::runtime_error(std::string("Transfer failed: ") + errorName(error)), error_(error) {}

const char* TransferError::errorName(QNetworkReply::NetworkError error) {
  const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error));
  // valueToKey gives null for a value without an enumerator, and a null must not reach the string
  // concatenation above.
  return name ? name : "UnknownNetworkError";
}

}  // namespace tarnwick
