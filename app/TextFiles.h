#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <string>

#include "pipeline/TextFile.h"

namespace lexipulse {

// TFileError is a file that cannot be read or written: what() is a one-line message in UTF-8
// that names the file, Detail() says more where there is more to say. NotUtf8() tells that the
// file was read but is not UTF-8 (nor UTF-16), so that it may be opened as Windows-1252 instead.
class TFileError : public std::runtime_error {
 public:
  explicit TFileError(const QString& message, const QString& detail = QString(),
                      bool notUtf8 = false)
      : std::runtime_error(message.toStdString()), _Detail(detail), _NotUtf8(notUtf8) {}
  const QString& Detail() const { return _Detail; }
  bool NotUtf8() const { return _NotUtf8; }
  // Message is what() and the detail, for a message box.
  QString Message() const;

 private:
  QString _Detail;
  bool _NotUtf8;
};

// kLargestTextFile is the largest file the window opens, in bytes.
inline constexpr qint64 kLargestTextFile = 64 * 1024 * 1024;

// ReadTextFile reads a text file whole, UTF-8 (a byte order mark left out) or Windows-1252,
// its lines broken at LF whatever breaks they had (CR LF, CR or LF). Raises TFileError for a
// file that cannot be read, is no regular file, is larger than kLargestTextFile, or, in UTF-8,
// looks like UTF-16 or is not UTF-8.
QString ReadTextFile(const QString& path, TTextEncoding encoding = TTextEncoding::Utf8);

// TextFileBytes is text (lines broken at LF) as WriteTextFile writes it: UTF-8, each line
// ended by LF.
QByteArray TextFileBytes(const QString& text);

// WriteTextFile writes text (lines broken at LF) as UTF-8, each line ended by LF, through a
// temporary file renamed over path at the end, so an old file is replaced only by a whole new
// one. Raises TFileError when it cannot.
void WriteTextFile(const QString& path, const QString& text);

// WriteFileBytes writes bytes as WriteTextFile writes text.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace lexipulse
