/*
 * Saves and restores TWindowSettings through QSettings under fixed keys. Choices (order,
 * pronunciation, style, secondary stress) are stored by name and read back through OptionNamed, so
 * a name no choice has falls back to the default. Every other value is stored as a QVariant and
 * converted back. Read takes each fallback from a default-constructed TWindowSettings, Write sets
 * every key, and Forget clears them all.
 */
#include "app/WindowSettings.h"

#include <QSettings>
#include <QVariant>
#include <string>

#include "app/ActionChoices.h"
#include "pipeline/OptionNames.h"

namespace lexipulse {

namespace {

// The keys, as every version of the window has written them.
constexpr char kOrderKey[] = "stressing/order";
constexpr char kVariantKey[] = "stressing/variant";
constexpr char kStyleKey[] = "view/style";
constexpr char kSecondaryKey[] = "view/secondaryStress";
constexpr char kFontSizeKey[] = "view/fontSize";
constexpr char kMarkUnknownKey[] = "view/markUnknownWords";
constexpr char kGeometryKey[] = "window/geometry";
constexpr char kSourceExpandedKey[] = "window/sourceExpanded";
constexpr char kResultExpandedKey[] = "window/resultExpanded";
constexpr char kSourceHeightKey[] = "window/sourceHeight";
constexpr char kRecentFilesKey[] = "recentFiles";
constexpr char kLastFolderKey[] = "files/lastFolder";
constexpr char kPageFontFamilyKey[] = "page/fontFamily";
constexpr char kPageFontSizeKey[] = "page/fontSize";
constexpr char kPageLineSpacingKey[] = "page/lineSpacing";

// ReadChoice is the value of the choice whose name key holds, or fallback.
template <typename TValue>
TValue ReadChoice(const QSettings& settings, const char* key, TValue fallback) {
  // A missing key gives an empty name here; then, as for any name OptionNamed does not know, the
  // empty optional yields fallback.
  const std::string name = settings.value(QLatin1String(key)).toString().toStdString();
  return OptionNamed<TValue>(name).value_or(fallback);
}

template <typename TValue>
void WriteChoice(QSettings& settings, const char* key, TValue value) {
  // The choice is stored as the name string that ReadChoice later turns back into a value through
  // OptionNamed.
  settings.setValue(QLatin1String(key), ChoiceName(OptionName(value)));
}

}  // namespace

// Each field first holds its default-constructed value and passes it in as its own fallback. A key
// that is missing therefore keeps the value of a first start.
TWindowSettings TWindowSettings::Read() {
  const QSettings settings;
  TWindowSettings read;
  const auto value = [&settings](const char* key, const QVariant& fallback) {
    return settings.value(QLatin1String(key), fallback);
  };
  read.Options.Order = ReadChoice(settings, kOrderKey, read.Options.Order);
  read.Options.Variant = ReadChoice(settings, kVariantKey, read.Options.Variant);
  read.Options.Style = ReadChoice(settings, kStyleKey, read.Options.Style);
  read.Options.Secondary = ReadChoice(settings, kSecondaryKey, read.Options.Secondary);
  read.FontSize = value(kFontSizeKey, read.FontSize).toInt();
  read.Geometry = value(kGeometryKey, read.Geometry).toByteArray();
  read.SourceExpanded = value(kSourceExpandedKey, read.SourceExpanded).toBool();
  read.ResultExpanded = value(kResultExpandedKey, read.ResultExpanded).toBool();
  read.SourceHeight = value(kSourceHeightKey, read.SourceHeight).toInt();
  read.MarkUnknown = value(kMarkUnknownKey, read.MarkUnknown).toBool();
  read.RecentFiles = value(kRecentFilesKey, read.RecentFiles).toStringList();
  read.LastFolder = value(kLastFolderKey, read.LastFolder).toString();
  read.Page.FontFamily = value(kPageFontFamilyKey, read.Page.FontFamily).toString();
  read.Page.FontSize = value(kPageFontSizeKey, read.Page.FontSize).toInt();
  read.Page.LineSpacing = value(kPageLineSpacingKey, read.Page.LineSpacing).toDouble();
  return read;
}

// Every key is written each time, whether or not it changed.
void TWindowSettings::Write() const {
  QSettings settings;
  const auto set = [&settings](const char* key, const QVariant& value) {
    settings.setValue(QLatin1String(key), value);
  };
  WriteChoice(settings, kOrderKey, Options.Order);
  WriteChoice(settings, kVariantKey, Options.Variant);
  WriteChoice(settings, kStyleKey, Options.Style);
  WriteChoice(settings, kSecondaryKey, Options.Secondary);
  set(kFontSizeKey, FontSize);
  set(kGeometryKey, Geometry);
  set(kSourceExpandedKey, SourceExpanded);
  set(kResultExpandedKey, ResultExpanded);
  set(kSourceHeightKey, SourceHeight);
  set(kMarkUnknownKey, MarkUnknown);
  set(kRecentFilesKey, RecentFiles);
  set(kLastFolderKey, LastFolder);
  set(kPageFontFamilyKey, Page.FontFamily);
  set(kPageFontSizeKey, Page.FontSize);
  set(kPageLineSpacingKey, Page.LineSpacing);
}

// Clearing the default QSettings removes all its entries, including keys not listed above. The
// next Read then returns the defaults of a first start.
void TWindowSettings::Forget() { QSettings().clear(); }

}  // namespace lexipulse
