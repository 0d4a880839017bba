#include "pipeline/TextFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "pattern/Lines.h"
#include "pattern/Utf.h"

namespace lexipulse {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uintmax_t kMegabyte = 1024 * 1024;

}  // namespace

std::u16string ReadTextFile(const std::string& path, std::uintmax_t largestBytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    throw TTextFileError(path, "cannot open", "There is no such file.");
  }
  if (fs::is_directory(status)) {
    throw TTextFileError(path, "is a directory", "Choose a text file in it.");
  }
  if (!fs::is_regular_file(status)) {
    throw TTextFileError(path, "is not a regular file", "Only text files can be opened.");
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > largestBytes) {
    throw TTextFileError(path, "too large to open",
                         "The file has " + std::to_string(size / kMegabyte) + " MB; at most " +
                             std::to_string(largestBytes / kMegabyte) +
                             " MB can be opened. lexipulse-cli stresses files of any size.");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw TTextFileError(path, "cannot open", std::generic_category().message(errno));
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    throw TTextFileError(path, "read error", std::generic_category().message(errno));
  }
  // The place of a fault counts the bytes of the file, a byte-order mark included.
  if (const std::optional<TUtf8Error> fault = FindInvalidUtf8(bytes)) {
    throw TTextFileError(
        path, "not UTF-8 text",
        "The first byte that is not UTF-8 is at line " + std::to_string(fault->Line) + ", byte " +
            std::to_string(fault->Column) + ". Save the file as UTF-8 and open it again.");
  }
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Every break becomes LF, in one pass.
  std::u16string lines;
  lines.reserve(text.size());
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    AppendUtf8AsUtf16(text.substr(start, found.Position - start), lines);
    if (found.Length > 0) lines += u'\n';
    start = found.Position + found.Length;
  }
  return lines;
}

}  // namespace lexipulse
