/*
 * Keeps the recent list with every path made absolute, so relative and absolute spellings match.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>

namespace lexipulse {

void TRecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removing before prepending moves a reopened file to the front.
  _Paths.removeAll(absolute);
  _Paths.prepend(absolute);
  while (_Paths.size() > kMost) {
    _Paths.removeLast();
  }
}

void TRecentFiles::Remove(const QString& path) {
  _Paths.removeAll(QFileInfo(path).absoluteFilePath());
}

}  // namespace lexipulse
