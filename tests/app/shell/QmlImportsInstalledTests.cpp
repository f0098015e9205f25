#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// What Qt's own import scanner lists as imported by the QML under `roots`, with where it found each
// module ("" when it found none).
struct ScannedImport {
  QString module;
  QString path;
};

QList<ScannedImport> scanImports(const QStringList& roots, QString& error) {
  const QString qtQml = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
  QStringList arguments;
  for (const QString& root : roots) arguments << QStringLiteral("-rootPath") << root;
  // The application's own module is compiled into it; the build tree holds its qmldir.
  arguments << QStringLiteral("-importPath") << qtQml << QStringLiteral("-importPath")
            << QStringLiteral(TARNWICK_BINARY_DIR "/app/qml");
  QProcess scanner;
  scanner.start(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/qmlimportscanner"), arguments);
  if (!scanner.waitForFinished(120'000) || scanner.exitStatus() != QProcess::NormalExit || scanner.exitCode() != 0) {
    error = QStringLiteral("qmlimportscanner did not run: ") + scanner.errorString() + u' ' +
            QString::fromUtf8(scanner.readAllStandardError());
    return {};
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(scanner.readAllStandardOutput(), &parseError);
  if (!document.isArray()) {
    error = QStringLiteral("qmlimportscanner's output is not a list: ") + parseError.errorString();
    return {};
  }
  QList<ScannedImport> imports;
  for (const QJsonValue& entry : document.array()) {
    const QJsonObject object = entry.toObject();
    if (object.value(QStringLiteral("type")).toString() != QStringLiteral("module")) continue;
    imports.append({object.value(QStringLiteral("name")).toString(), object.value(QStringLiteral("path")).toString()});
  }
  return imports;
}

// The control styles of other platforms, which the controls' module names among its styles and which
// no Linux system has.
bool isOtherPlatformsStyle(const QString& module) {
  static const QSet<QString> styles{QStringLiteral("QtQuick.Controls.macOS"), QStringLiteral("QtQuick.Controls.iOS"),
                                    QStringLiteral("QtQuick.Controls.Windows")};
  return styles.contains(module) || styles.contains(module.section(u'.', 0, -2));
}

// Every module that the application's QML imports, and every module that Qt's own dialogs import
// (Qt falls back to those where the platform has no dialog of its own, and a missing one crashes the
// file dialog when it opens), is installed: the scanner found its folder and the folder has a qmldir.
TEST(QmlImports, EveryModuleTheApplicationAndQtsDialogsImportIsInstalled) {
  const QString dialogs = QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/QtQuick/Dialogs/quickimpl");
  ASSERT_TRUE(QFileInfo(dialogs + QStringLiteral("/qmldir")).isFile()) << "Qt's dialogs are not installed at "
                                                                         << dialogs.toStdString();
  QString error;
  const QList<ScannedImport> imports = scanImports({QStringLiteral(TARNWICK_SOURCE_DIR "/app"), dialogs}, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  QSet<QString> names;
  QStringList missing;
  for (const ScannedImport& import : imports) {
    names.insert(import.module);
    if (isOtherPlatformsStyle(import.module)) continue;
    if (import.path.isEmpty() || !QFileInfo(import.path + QStringLiteral("/qmldir")).isFile()) missing.append(import.module);
  }
  EXPECT_TRUE(missing.isEmpty()) << "not installed: " << missing.join(QStringLiteral(", ")).toStdString();
  // The scan reached both the application's views and the dialogs' own files.
  for (const char* expected : {"Tarnwick", "QtQuick.Dialogs", "Qt.labs.folderlistmodel"})
    EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected << " was not among the scanned imports";
}

}  // namespace
}  // namespace tarnwick
