#pragma once

#include <optional>
#include <string>

#include <QString>

namespace tarnwick {

class Preferences;

// The private notes about other users: one plain single-line text per user, in the preferences under
// "notes." + the user's id, shared by every account signed in on this machine. Only an id made of
// digits names a key: the settings file reads "/" and "\" in a key as groups, so any other id could
// reach a key that is not a note.
namespace ProfileNotes {

// "notes." + id, or none when the id is not a non-empty run of digits.
std::optional<QString> key(const std::string& userID);

// The stored note, or "" when there is none (or the id names no key).
QString load(const Preferences& preferences, const std::string& userID);

// Stores the note exactly as typed, spaces included; an empty note removes the key.
void store(Preferences& preferences, const std::string& userID, const QString& note);

}  // namespace ProfileNotes

}  // namespace tarnwick
