#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexipulse {

// TRunLines keeps the source text of a run, its lines broken by CR LF, and gives each line as
// a view into it. Assign notes only where the lines start, in one pass over the text, so that
// remembering a long run's text costs little more than copying it.
class TRunLines {
 public:
  void Assign(const std::u16string& text);
  void Clear();
  // Count is the number of lines; an empty text has none.
  int Count() const { return static_cast<int>(_Starts.size()); }
  // Line is the line at index, without its break.
  std::u16string_view Line(int index) const;

 private:
  std::u16string _Text;
  std::vector<std::size_t> _Starts;
};

}  // namespace lexipulse
