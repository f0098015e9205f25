#pragma once

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tarnwick::test {

// A literal found in the application's sources, with where it stands.
struct SourceLiteral {
  QString text;
  QString file;  // relative to the repository root
  int line = 0;
};

// The application's source files (app/**) with one of `suffixes` ("qml", "cpp", "h").
inline QStringList appSourceFiles(const QStringList& suffixes) {
  QStringList files;
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns.append(QStringLiteral("*.") + suffix);
  QDirIterator it(QStringLiteral(TARNWICK_SOURCE_DIR "/app"), patterns, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(it.next());
  files.sort();
  return files;
}

inline QString readSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The text of a C or JavaScript string literal's body: \" \' \\ \n \t unescaped.
inline QString unescapeLiteral(const QString& body) {
  QString text;
  for (qsizetype i = 0; i < body.size(); ++i) {
    if (body[i] == u'\\' && i + 1 < body.size()) {
      const QChar next = body[++i];
      text.append(next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next);
    } else {
      text.append(body[i]);
    }
  }
  return text;
}

// Every match of `pattern` in `source`, its capture group "text" unescaped.
inline QList<SourceLiteral> findLiterals(const QString& source, const QRegularExpression& pattern, const QString& file) {
  QList<SourceLiteral> found;
  auto it = pattern.globalMatch(source);
  while (it.hasNext()) {
    const auto match = it.next();
    const int line = static_cast<int>(source.left(match.capturedStart()).count(u'\n')) + 1;
    found.append({unescapeLiteral(match.captured(QStringLiteral("text"))), file, line});
  }
  return found;
}

inline QString relativeToRepository(const QString& path) {
  return path.mid(QStringLiteral(TARNWICK_SOURCE_DIR "/").size());
}

}  // namespace tarnwick::test
