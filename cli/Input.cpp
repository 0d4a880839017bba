#include "cli/Input.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/Escape.h"
#include "pipeline/TextFile.h"

namespace lexipulse {

namespace {

// Where is the line, column and byte offset of offset, which follows valid UTF-8, in a piece
// of an input that starts at place.
std::string Where(std::string_view bytes, std::size_t offset, TTextPlace place) {
  const std::string_view before = bytes.substr(0, offset);
  std::size_t line = place.Line;
  std::size_t lineStart = 0;
  for (TLineBreak found = FindLineBreak(before, 0); found.Length > 0;
       found = FindLineBreak(before, found.Position + found.Length)) {
    ++line;
    lineStart = found.Position + found.Length;
  }
  // Every character has exactly one byte that is not a continuation byte.
  const std::size_t column =
      1 + static_cast<std::size_t>(std::ranges::count_if(before.substr(lineStart), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte offset " +
         std::to_string(place.Offset + offset) + ")";
}

}  // namespace

std::optional<std::string> FindTextProblem(std::string_view bytes) {
  if (std::optional<std::string> problem = FindUtf16Problem(bytes)) {
    return problem;
  }
  return FindTextProblemAt(bytes, TTextPlace{});
}

std::optional<std::string> FindUtf16Problem(std::string_view inputStart) {
  if (const char* form = Utf16FormOf(inputStart)) {
    return Utf16Problem(form);
  }
  return std::nullopt;
}

std::optional<std::string> FindTextProblemAt(std::string_view bytes, TTextPlace place) {
  if (const std::optional<TUtf8Error> bad = FindInvalidUtf8(bytes)) {
    return "invalid UTF-8 at " + Where(bytes, bad->Offset, place);
  }
  return std::nullopt;
}

void CheckText(std::string_view bytes, const std::string& name) {
  if (const std::optional<std::string> problem = FindTextProblem(bytes)) {
    throw TInputError(EscapeControls(name) + ": " + *problem);
  }
}

}  // namespace lexipulse
