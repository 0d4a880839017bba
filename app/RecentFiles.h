#pragma once

#include <QString>
#include <QStringList>
#include <utility>

namespace lexipulse {

// TRecentFiles is the list of files opened last, newest first, each named by its absolute path.
class TRecentFiles {
 public:
  static constexpr int kMost = 8;

  explicit TRecentFiles(QStringList paths = {}) : _Paths(std::move(paths)) {}

  // Paths are the files, newest first.
  const QStringList& Paths() const { return _Paths; }
  // Add puts path first, once, and drops the oldest beyond kMost.
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  QStringList _Paths;
};

}  // namespace lexipulse
