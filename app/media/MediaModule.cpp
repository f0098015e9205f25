#include "app/media/MediaModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "app/core/AppBuildInfo.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("MediaModule");

}  // namespace

MediaModule::MediaModule(QStringList folders) : folders_(std::move(folders)) {}

MediaModule::~MediaModule() = default;

QStringList MediaModule::foldersFor(const QString& programFolder) {
  return {programFolder, QDir::cleanPath(programFolder + u'/' + QString::fromLatin1(build::mediaModuleInstalledFolder))};
}

MediaEngines* MediaModule::engines() {
  if (tried_) return engines_.get();
  tried_ = true;
  const QString file = QString::fromLatin1(build::mediaModuleFile);
  QString path;
  for (const QString& folder : folders_) {
    if (QFileInfo::exists(folder + u'/' + file)) {
      path = folder + u'/' + file;
      break;
    }
  }
  if (path.isEmpty()) {
    log.error("The media module is missing: nothing can be played or spoken",
              {{"file", file.toStdString()}, {"folders", folders_.join(u':').toStdString()}});
    return nullptr;
  }
  // The library stays loaded for the rest of the process: its players and speakers may outlive this.
  // Every symbol is bound now, so that one it lacks fails here rather than at a later call.
  QLibrary library(path);
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  auto factory = reinterpret_cast<MediaEnginesFactory>(library.resolve(mediaEnginesFactoryName));
  if (!factory) {
    log.error("The media module cannot be loaded: nothing can be played or spoken",
              {{"error", library.errorString().toStdString()}});
    return nullptr;
  }
  engines_.reset(factory());
  return engines_.get();
}

}  // namespace tarnwick
