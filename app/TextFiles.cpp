/*
 * Connects the window's QString paths and text to the pipeline's file reader and replacing writer.
 * Each path goes through QFile::encodeName, text goes through UTF-8, and the pipeline's
 * TTextFileError and TOutputError are raised again as TFileError, so callers catch one error type.
 */
#include "app/TextFiles.h"

#include <QByteArray>
#include <QFile>

#include "pipeline/ReplacingFile.h"
#include "pipeline/TextFile.h"

namespace lexipulse {

QString TFileError::Message() const {
  const QString message = QString::fromUtf8(what());
  // An empty detail gives what() alone; otherwise a blank line parts the two for the message box.
  return _Detail.isEmpty() ? message : message + QStringLiteral("\n\n") + _Detail;
}

QString ReadTextFile(const QString& path, TTextEncoding encoding) {
  try {
    return QString::fromStdU16String(
        lexipulse::ReadTextFile(QFile::encodeName(path).toStdString(), kLargestTextFile, encoding));
  } catch (const TTextFileError& error) {
    throw TFileError(path + QStringLiteral(": ") + QString::fromUtf8(error.Reason()),
                     QString::fromUtf8(error.Detail()), error.NotUtf8());
  }
}

QByteArray TextFileBytes(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // An empty text stays zero bytes; "a\nb" gains a final LF to become "a\nb\n", while "a\n" is
  // left as it is.
  if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
    bytes.append('\n');
  }
  return bytes;
}

void WriteTextFile(const QString& path, const QString& text) {
  WriteFileBytes(path, TextFileBytes(text));
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  try {
    TReplacingFile file(QFile::encodeName(path).toStdString());
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Any TOutputError from opening, writing or committing becomes a TFileError carrying the same
    // message.
    file.Commit();
  } catch (const TOutputError& error) {
    throw TFileError(QString::fromUtf8(error.what()));
  }
}

}  // namespace lexipulse
