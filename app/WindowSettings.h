#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "engine/StressOptions.h"

namespace lexipulse {

// The font size and the height of the source panel of the window as designed.
inline constexpr int kInitialFontSize = 12;
inline constexpr int kSourceExpanderHeight = 156;

// TPageLayout is how the pages of Export as PDF and Print are set, as the page dialog last
// chose: a font family and point size of their own (empty and 0 for the result box's) and the
// line spacing (1 for single).
struct TPageLayout {
  QString FontFamily;
  int FontSize = 0;
  double LineSpacing = 1.0;

  friend bool operator==(const TPageLayout&, const TPageLayout&) = default;
};

// TWindowSettings is what the window remembers between starts, kept with QSettings under the
// application's organisation and name. A value-initialised one is the first start, and a value
// that is missing or that no version wrote is read as the first start's.
struct TWindowSettings {
  // The order, the pronunciation, the style and the secondary stress.
  TStressOptions Options;
  int FontSize = kInitialFontSize;
  // Geometry is the window's saved geometry; empty for the size designed.
  QByteArray Geometry;
  bool SourceExpanded = true;
  bool ResultExpanded = true;
  int SourceHeight = kSourceExpanderHeight;
  bool MarkUnknown = false;
  // RecentFiles are the files opened last, newest first.
  QStringList RecentFiles;
  // LastFolder is where the last file was opened or written; empty for the home folder.
  QString LastFolder;
  TPageLayout Page;

  // Read reads every setting.
  static TWindowSettings Read();
  // Write writes every setting.
  void Write() const;
  // Forget removes every setting, so that the next start is a first start.
  static void Forget();

  friend bool operator==(const TWindowSettings&, const TWindowSettings&) = default;
};

}  // namespace lexipulse
