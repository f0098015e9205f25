#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace tarnwick::test {

// The environment for the real program in folders of its own under `home` (home, configuration,
// cache, data and runtime folders, each made and open to the user alone), offscreen with the
// software renderer.
inline QProcessEnvironment programEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const QString path = home.filePath(QString::fromLatin1(name));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QString::fromLatin1(name), path);
  }
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
#if defined(__SANITIZE_ADDRESS__)
  // As in the tests' own processes (tests/support/AppTestRun.h): the browser engine frees some of its
  // objects through a base of another size.
  const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     sanitizerOptions + (sanitizerOptions.isEmpty() ? "" : ":") + QStringLiteral("new_delete_type_mismatch=0"));
#endif
  return environment;
}

}  // namespace tarnwick::test
