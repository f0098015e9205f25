/*
 * Reads and writes the notes in the preferences. Both ways go through key() first, so an id it
 * refuses loads as an empty note and is logged, not stored, on writing.
 */
#include "app/profiles/ProfileNotes.h"

#include <algorithm>

#include "app/core/AppLog.h"
#include "app/core/Preferences.h"

namespace tarnwick::ProfileNotes {

namespace {

const AppLogger log("ProfileNotes");

}  // namespace

std::optional<QString> key(const std::string& userID) {
  // all_of() is true for an empty range, hence the separate test for an empty id.
  const bool digits = !userID.empty() && std::all_of(userID.begin(), userID.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return std::nullopt;
  return QStringLiteral("notes.") + QString::fromStdString(userID);
}

QString load(const Preferences& preferences, const std::string& userID) {
  const auto noteKey = key(userID);
  if (!noteKey) return {};
  const QVariant stored = preferences.value(*noteKey);
  // A value of another type is read as no note, not converted.
  return stored.typeId() == QMetaType::QString ? stored.toString() : QString();
}

void store(Preferences& preferences, const std::string& userID, const QString& note) {
  const auto noteKey = key(userID);
  if (!noteKey) {
    log.warning("Not storing a note for a user id that is not a number");
    return;
  }
  if (note.isEmpty()) preferences.remove(*noteKey);
  else preferences.setValue(*noteKey, note);
}

}  // namespace tarnwick::ProfileNotes
