#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DictionaryIndex.h"

namespace lexipulse {

struct TDictionaryScanState;

// TDictionary is a pronunciation dictionary: its lines (key=value) in the data's order,
// duplicates kept, and the index built over them. It cannot change once built, so any number of
// threads may look words up in it at once; the engine is given the one it reads.
class TDictionary {
 public:
  // An empty dictionary: every lookup finds nothing.
  TDictionary();
  // Builds the dictionary of lines and indexes them.
  explicit TDictionary(std::vector<std::u16string> lines);
  ~TDictionary();
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  const std::vector<std::u16string>& Lines() const { return _Lines; }

  // Find returns the value of the first line whose key equals word, ignoring ASCII case, with
  // double quotation marks turned into grave accents; nothing when no line holds word (or only
  // one whose form is the word itself). A literal lookup scans the joined lines even where the
  // index could serve.
  std::optional<std::u16string> Find(const std::u16string& word, bool literal = false) const;
  // LookUp is Find that gives word itself for an absent word.
  std::u16string LookUp(const std::u16string& word, bool literal = false) const;

  // Indexed tells whether lookups may use the index; false when the data breaks a property
  // that makes the index answer as the scan does.
  bool Indexed() const { return _Indexed; }
  // FindIndexed looks word up in the index (ASCII case ignored); nothing when absent. Only
  // meaningful when Indexed().
  std::optional<std::u16string_view> FindIndexed(std::u16string_view word) const;
  // Scan is the lookup as a pattern search over the joined lines: the reference behaviour,
  // used when the index cannot be. A literal scan joins the lines anew and runs the interpreter.
  std::u16string Scan(const std::u16string& word, bool literal = false) const;

 private:
  friend void LoadDictionaryLines(std::vector<std::u16string> lines);
  friend void FreeDictionary();

  // Replace puts lines in place of the dictionary's own; only the loaded dictionary is replaced,
  // at start and at exit.
  void Replace(std::vector<std::u16string> lines);

  std::vector<std::u16string> _Lines;
  TDictionaryIndex _Index;
  bool _Indexed = true;
  std::unique_ptr<TDictionaryScanState> _Scanner;
};

// DictionaryLinesOf decodes raw dictionary data (Windows-1252, or UTF-8/UTF-16 with a
// byte-order mark) and splits it into lines at CR LF, lone CR and lone LF; a NUL ends the text
// and a break at the very end adds no empty line. Raises std::runtime_error for UTF-8 or
// UTF-16 that does not decode.
std::vector<std::u16string> DictionaryLinesOf(std::string_view bytes);

// BuiltInDictionaryLines are the lines of the embedded resource of that name. Raises
// std::runtime_error "Resource <name> not found" for an unknown name.
std::vector<std::u16string> BuiltInDictionaryLines(const std::string& resourceName = "DICT");

// The loaded dictionary is the process-wide one the programs read: empty until LoadDictionary
// fills it at start, released by FreeDictionary at exit, read-only in between.

// Dictionary is the loaded dictionary's list of lines.
extern const std::vector<std::u16string>& Dictionary;
// LoadedDictionary is the loaded dictionary itself, as the engine reads it.
const TDictionary& LoadedDictionary();

// LoadDictionary fills the loaded dictionary from the embedded resource of that name. Raises
// std::runtime_error "Resource <name> not found" for an unknown name.
void LoadDictionary(const std::string& resourceName = "DICT");
// LoadDictionaryLines fills the loaded dictionary with lines.
void LoadDictionaryLines(std::vector<std::u16string> lines);
// FreeDictionary releases the loaded dictionary's lines and index.
void FreeDictionary();

}  // namespace lexipulse
