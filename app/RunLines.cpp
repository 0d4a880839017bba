/*
 * Keeps a copy of a run's text and the offset where each CR LF line starts, so Line returns views
 * without splitting the text again.
 */
#include "app/RunLines.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kBreak = u"\r\n";

}  // namespace

void TRunLines::Assign(const std::u16string& text) {
  _Text = text;
  _Starts.clear();
  if (_Text.empty()) {
    return;
  }
  _Starts.push_back(0);
  // Each break adds the start after it: "a\r\nb" gives starts 0 and 3, and a trailing CR LF adds
  // an empty last line.
  for (std::size_t at = _Text.find(kBreak); at != std::u16string::npos;
       at = _Text.find(kBreak, at + kBreak.size())) {
    _Starts.push_back(at + kBreak.size());
  }
}

void TRunLines::Clear() {
  _Text.clear();
  _Starts.clear();
}

std::u16string_view TRunLines::Line(int index) const {
  const auto line = static_cast<std::size_t>(index);
  const std::size_t start = _Starts[line];
  // Only the last line runs to the text's end.
  const std::size_t end =
      line + 1 < _Starts.size() ? _Starts[line + 1] - kBreak.size() : _Text.size();
  return std::u16string_view(_Text).substr(start, end - start);
}

}  // namespace lexipulse
