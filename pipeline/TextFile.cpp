#include "pipeline/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/DictionaryDecoder.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"

namespace lexipulse {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uintmax_t kMegabyte = 1024 * 1024;
// UTF-16 is recognised from this many bytes at the start of a text.
constexpr std::size_t kUtf16SampleBytes = 4096;

}  // namespace

const char* Utf16FormOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return "UTF-16";
  }
  const std::size_t pairs = std::min(bytes.size(), kUtf16SampleBytes) / 2;
  std::size_t zerosFirst = 0;
  std::size_t zerosSecond = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    zerosFirst += bytes[2 * i] == '\0' ? 1 : 0;
    zerosSecond += bytes[2 * i + 1] == '\0' ? 1 : 0;
  }
  // Text of Latin letters in UTF-16 has a zero byte in nearly every pair, on the side of the
  // high byte.
  const auto oneSided = [pairs](std::size_t high, std::size_t low) {
    return pairs > 0 && 2 * high >= pairs && 4 * low < high;
  };
  if (oneSided(zerosSecond, zerosFirst)) {
    return "UTF-16LE";
  }
  if (oneSided(zerosFirst, zerosSecond)) {
    return "UTF-16BE";
  }
  return nullptr;
}

std::string Utf16Problem(const char* form) {
  return std::string("looks like UTF-16; convert it to UTF-8, e.g. with iconv -f ") + form +
         " -t UTF-8";
}

std::u16string ReadTextFile(const std::string& path, std::uintmax_t largestBytes,
                            TTextEncoding encoding) {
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
  std::string_view text = bytes;
  if (encoding == TTextEncoding::Utf8) {
    // UTF-16 is told apart first, as the console does: text of Latin letters in it is valid
    // UTF-8, a zero byte in every other place.
    if (const char* form = Utf16FormOf(bytes)) {
      throw TTextFileError(path, Utf16Problem(form), "");
    }
    // The place of a fault counts the bytes of the file, a byte-order mark included.
    if (const std::optional<TUtf8Error> fault = FindInvalidUtf8(bytes)) {
      throw TTextFileError(
          path, "not UTF-8 text",
          "The first byte that is not UTF-8 is at line " + std::to_string(fault->Line) + ", byte " +
              std::to_string(fault->Column) + ". Save the file as UTF-8 and open it again.",
          true);
    }
    if (text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    }
  }
  // Every break becomes LF, in one pass.
  std::u16string lines;
  lines.reserve(text.size());
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    if (encoding == TTextEncoding::Utf8) {
      AppendUtf8AsUtf16(line, lines);
    } else {
      lines += DecodeWindows1252(line);
    }
    if (found.Length > 0) lines += u'\n';
    start = found.Position + found.Length;
  }
  return lines;
}

}  // namespace lexipulse
