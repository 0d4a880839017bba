#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DictionaryIndex.h"
#include "engine/LineTable.h"

namespace lexipulse {

struct TDictionaryScanState;

// TDictionary is a pronunciation dictionary: its lines (key=value) in the data's order,
// duplicates kept, and an index over them. The index is either built over lines given at run
// time or a table laid out when the program was built, read in place beside the raw data; then
// the lines themselves are decoded only when something asks for them (the scan, Lines()). It
// cannot change once made, so any number of threads may look words up in it at once; the
// engine is given the one it reads.
class TDictionary {
 public:
  // An empty dictionary: every lookup finds nothing.
  TDictionary();
  // Builds the dictionary of lines and indexes them.
  explicit TDictionary(std::vector<std::u16string> lines);
  // Reads raw dictionary data (as DictionaryLinesOf takes it) through the line table laid out
  // for it by LayOutDictionary; both must outlive the dictionary. Raises std::runtime_error
  // when table was not laid out for data, or when data that the table leaves to decoding does
  // not decode.
  TDictionary(std::string_view data, std::string_view table);
  // BuiltIn is the dictionary of the embedded resource of that name, read through the table
  // laid out for it when the program was built. Raises std::runtime_error "Resource <name> not
  // found" for an unknown name.
  static std::unique_ptr<TDictionary> BuiltIn(const std::string& resourceName = "DICT");
  ~TDictionary();
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  // Lines are the dictionary's lines, decoded from laid-out data at the first call.
  const std::vector<std::u16string>& Lines() const;
  // LinesDecoded tells whether the lines are there yet: always for lines given at run time,
  // for laid-out data only once something asked for them.
  bool LinesDecoded() const;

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
  std::optional<std::u16string> FindIndexed(std::u16string_view word) const;
  // Scan is the lookup as a pattern search over the joined lines: the reference behaviour,
  // used when the index cannot be. A literal scan joins the lines anew and runs the interpreter.
  std::u16string Scan(const std::u16string& word, bool literal = false) const;

 private:
  friend void LoadDictionary(const std::string& resourceName);
  friend void LoadDictionaryLines(std::vector<std::u16string> lines);
  friend void FreeDictionary();

  // Replace puts lines in place of the dictionary's own; only the loaded dictionary is replaced,
  // at start and at exit.
  void Replace(std::vector<std::u16string> lines);
  // ReplaceLaidOut puts laid-out data in place of the dictionary's own.
  void ReplaceLaidOut(std::string_view data, std::string_view table);

  // _Lines are filled at once for lines given at run time, and at the first call of Lines()
  // for laid-out data (under the state's once flag).
  mutable std::vector<std::u16string> _Lines;
  TDictionaryIndex _Index;
  // _Table is the laid-out table when _LaidOut; its text is the raw data the lines decode from.
  TLineTable _Table;
  bool _LaidOut = false;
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

// TDictionaryList is the loaded dictionary's list of lines as a read-only list; the lines of
// the built-in data are decoded at the first read.
class TDictionaryList {
 public:
  using const_iterator = std::vector<std::u16string>::const_iterator;

  const std::vector<std::u16string>& Lines() const;
  operator const std::vector<std::u16string>&() const { return Lines(); }
  std::size_t size() const { return Lines().size(); }
  bool empty() const { return Lines().empty(); }
  const std::u16string& operator[](std::size_t i) const { return Lines()[i]; }
  const std::u16string& front() const { return Lines().front(); }
  const std::u16string& back() const { return Lines().back(); }
  const_iterator begin() const { return Lines().begin(); }
  const_iterator end() const { return Lines().end(); }
  friend bool operator==(const TDictionaryList& list, const std::vector<std::u16string>& lines) {
    return list.Lines() == lines;
  }
};

// Dictionary is the loaded dictionary's list of lines.
extern const TDictionaryList Dictionary;
// LoadedDictionary is the loaded dictionary itself, as the engine reads it.
const TDictionary& LoadedDictionary();

// LoadDictionary fills the loaded dictionary from the embedded resource of that name, read in
// place through the table laid out for it when the program was built (so a start does no work
// per line). Raises std::runtime_error "Resource <name> not found" for an unknown name.
void LoadDictionary(const std::string& resourceName = "DICT");
// LoadDictionaryLines fills the loaded dictionary with lines.
void LoadDictionaryLines(std::vector<std::u16string> lines);
// FreeDictionary releases the loaded dictionary's lines and index.
void FreeDictionary();

}  // namespace lexipulse
