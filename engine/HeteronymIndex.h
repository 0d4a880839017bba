#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Heteronyms.h"
#include "engine/LineTable.h"

namespace lexipulse {

// LayOutHeteronymTable checks every line of heteronym table text as ParseHeteronymTable does,
// and that every form is lowercase ASCII (so that its bytes hash as the UTF-16 word looked up
// does, and no two forms differ by case alone), and lays out its line table (see
// engine/LineTable.h) keyed by the form; comment lines carry no key. Raises std::runtime_error
// naming the first malformed line.
std::string LayOutHeteronymTable(std::string_view text);

// THeteronymIndex reads heteronym table text in place through the line table laid out for it by
// LayOutHeteronymTable; both must outlive it. A lookup decodes the line of a form the first time
// the form is found and keeps the entry for the index's life, so that an entry stays where it
// was returned; any number of threads may look forms up at once.
class THeteronymIndex {
 public:
  // Raises std::runtime_error when table was not laid out for text.
  THeteronymIndex(std::string_view text, std::string_view table);
  THeteronymIndex(const THeteronymIndex&) = delete;
  THeteronymIndex& operator=(const THeteronymIndex&) = delete;

  // Find returns the entry of the first line of form, or null when no line has it.
  const THeteronym* Find(std::u16string_view form) const;

 private:
  TLineTable _Table;
  mutable std::mutex _Lock;
  // _Entries are the entries decoded so far, by the offset of their line.
  mutable std::unordered_map<std::uint32_t, THeteronym> _Entries;
};

}  // namespace lexipulse
