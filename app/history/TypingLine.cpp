/*
 * Words the typing line in two steps: typingNames() gives one name per notice, in order, and
 * typingLine() picks the wording by how many names there are.
 */
#include "app/history/TypingLine.h"

#include "app/message/ShownText.h"

namespace tarnwick {

std::vector<QString> typingNames(const std::vector<ambrell::TypingStart>& notices) {
  std::vector<QString> names;
  names.reserve(notices.size());
  for (const ambrell::TypingStart& notice : notices) {
    QString name;
    if (notice.member) {
      if (notice.member->nick) name = shownName(*notice.member->nick);
      else if (notice.member->user) name = shownName(notice.member->user->username);
    }
    // Pushed even when empty, so a notice without a name still counts towards the wording.
    names.push_back(name);
  }
  return names;
}

std::optional<TypingLine> typingLine(const std::vector<QString>& names) {
  if (names.empty()) return std::nullopt;
  TypingLine line;
  if (names.size() == 1) line.who = names[0];
  else if (names.size() == 2) line.who = names[0] + QStringLiteral(" and ") + names[1];
  else line.who = QStringLiteral("Several people");
  line.verb = names.size() == 1 ? QStringLiteral("is") : QStringLiteral("are");
  return line;
}

}  // namespace tarnwick
