/*
 * Reads the lexicon of likely parts of speech. One checker, ForEachLine, validates every line
 * (word characters, strict byte order, known and unrepeated class letters, comma separation) and
 * feeds either a full parse into TPosEntry values or a layout of the line table keyed by word.
 * Class letters map to TPosClass through a 128-entry table built at compile time from kPosClasses,
 * whose order must follow the enumeration, since Info indexes it by the enum value.
 * TPartsOfSpeechIndex wraps a line table laid out now or beforehand, and its Find decodes only the
 * matching line's classes.
 */
#include "engine/PartsOfSpeech.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "pattern/Lines.h"

namespace lexipulse {

namespace {

struct TPosClassInfo {
  TPosClass Class;
  char Letter;
  std::u16string_view Name;
};

// The classes in the order of the enumeration, with their letters and names.
constexpr std::array<TPosClassInfo, kPosClassCount> kPosClasses = {{
    {TPosClass::Noun, 'N', u"noun"},
    {TPosClass::PluralNoun, 'S', u"plural noun"},
    {TPosClass::ProperNoun, 'P', u"proper noun"},
    {TPosClass::Verb, 'V', u"verb"},
    {TPosClass::ThirdPersonVerb, 'Z', u"third-person verb"},
    {TPosClass::PastTense, 'D', u"past-tense verb"},
    {TPosClass::PastParticiple, 'E', u"past participle"},
    {TPosClass::IngForm, 'G', u"-ing form"},
    {TPosClass::Adjective, 'J', u"adjective"},
    {TPosClass::Adverb, 'R', u"adverb"},
    {TPosClass::Determiner, 'T', u"determiner"},
    {TPosClass::Pronoun, 'O', u"pronoun"},
    {TPosClass::PossessivePronoun, '$', u"possessive pronoun"},
    {TPosClass::Preposition, 'I', u"preposition"},
    {TPosClass::Conjunction, 'C', u"conjunction"},
    {TPosClass::Modal, 'M', u"modal verb"},
    {TPosClass::Number, '#', u"number"},
    {TPosClass::To, '2', u"preposition or infinitive marker"},
    {TPosClass::Other, 'X', u"interjection or foreign word"},
}};

// kClassOfLetter maps each ASCII character to the index of its class plus one, zero for none,
// so that reading a line's classes takes no search.
constexpr std::array<std::uint8_t, 128> kClassOfLetter = [] {
  // The array starts all zero, so each character not listed maps to zero, that is, to no class.
  std::array<std::uint8_t, 128> classOfLetter{};
  for (std::size_t i = 0; i < kPosClasses.size(); ++i) {
    // The stored value is the index plus one, so that index 0 (Noun, 'N') stays distinct from the
    // zero of no class.
    classOfLetter[static_cast<unsigned char>(kPosClasses[i].Letter)] =
        static_cast<std::uint8_t>(i + 1);
  }
  return classOfLetter;
}();

// Indexing by the enum value holds only while kPosClasses lists the classes in enumeration order.
const TPosClassInfo& Info(TPosClass posClass) {
  return kPosClasses[static_cast<std::size_t>(posClass)];
}

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || c == '\'' || c == '-'; }

[[noreturn]] void Malformed(std::size_t lineNumber, const std::string& what) {
  throw std::runtime_error("parts-of-speech table line " + std::to_string(lineNumber) + ": " +
                           what);
}

// ReadClasses decodes the classes field of a line that has been checked.
TPosTags ReadClasses(std::string_view field) {
  TPosTags tags;
  // Only every other character is read, the commas sitting at odd positions: "N,J" gives N then J.
  // The dereference relies on ForEachLine having accepted each letter.
  for (std::size_t i = 0; i < field.size(); i += 2) tags.Add(*PosClassFromLetter(field[i]));
  return tags;
}

// ForEachLine checks every line of a lexicon text and hands each word line to visit with its
// word and its classes field. Comment and empty lines are skipped.
template <typename TVisit>
void ForEachLine(std::string_view text, TVisit visit) {
  std::size_t lineNumber = 0;
  std::string_view previous;
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    start = found.Position + found.Length;
    ++lineNumber;
    // A line starting with '#' is skipped before any check, and the sort order is kept across it,
    // since previous is left untouched.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) Malformed(lineNumber, "expected a word, a tab and classes");
    const std::string_view word = line.substr(0, tab);
    if (word.empty() || word.front() < 'a' || word.front() > 'z' ||
        !std::all_of(word.begin(), word.end(), IsWordCharacter)) {
      Malformed(lineNumber, "the word must start with a letter a-z and hold only a-z, ' and -");
    }
    // The comparison is strict, so a word repeated on a later line is rejected as well as one out
    // of order.
    if (!previous.empty() && word <= previous) {
      Malformed(lineNumber, "the word does not sort after the previous word");
    }
    previous = word;
    const std::string_view classes = line.substr(tab + 1);
    TPosTags seen;
    for (std::size_t i = 0; i < classes.size(); i += 2) {
      const std::optional<TPosClass> posClass = PosClassFromLetter(classes[i]);
      if (!posClass) Malformed(lineNumber, "unknown class '" + std::string(1, classes[i]) + "'");
      if (seen.Contains(*posClass)) {
        Malformed(lineNumber, "class '" + std::string(1, classes[i]) + "' given twice");
      }
      seen.Add(*posClass);
      // Letters must sit at even positions with a comma after each but the last: "NJ" fails at J,
      // and "N," fails on its trailing comma; in "N,,J" the second comma is read as a letter and
      // raised as an unknown class.
      if (i + 1 < classes.size() && (classes[i + 1] != ',' || i + 2 == classes.size())) {
        Malformed(lineNumber, "classes must be single characters separated by commas");
      }
    }
    // A word with nothing after its tab is rejected here.
    if (seen.Empty()) Malformed(lineNumber, "the word has no class");
    visit(word, classes);
  }
}

}  // namespace

void TPosTags::Add(TPosClass posClass) {
  // Each class is stored at most once and there are kPosClassCount classes, so _Count never
  // exceeds the array.
  if (!Contains(posClass)) _Classes[_Count++] = posClass;
}

bool TPosTags::Contains(TPosClass posClass) const {
  // The search covers only the first _Count places.
  return std::find(begin(), end(), posClass) != end();
}

std::u16string_view PosClassName(TPosClass posClass) { return Info(posClass).Name; }

char PosClassLetter(TPosClass posClass) { return Info(posClass).Letter; }

std::optional<TPosClass> PosClassFromLetter(char letter) {
  const auto code = static_cast<unsigned char>(letter);
  // The cast to unsigned char sends a negative char to 128 or above, so it is rejected rather than
  // used as a negative index.
  if (code >= kClassOfLetter.size() || kClassOfLetter[code] == 0) return std::nullopt;
  return static_cast<TPosClass>(kClassOfLetter[code] - 1);
}

std::vector<TPosEntry> ParsePartsOfSpeechTable(std::string_view text) {
  std::vector<TPosEntry> entries;
  ForEachLine(text, [&entries](std::string_view word, std::string_view classes) {
    entries.push_back({word, ReadClasses(classes)});
  });
  return entries;
}

std::string LayOutPartsOfSpeech(std::string_view text) {
  // The checker runs with a visitor that does nothing, only for the exceptions it raises, before
  // the layout begins.
  ForEachLine(text, [](std::string_view, std::string_view) {});
  return LayOutLines(text, [](std::string_view line) -> std::optional<std::string_view> {
    if (line.front() == '#') return std::nullopt;
    return line.substr(0, line.find('\t'));
  });
}

// _OwnedTable is declared before _Table, so the string exists when _Table is made to view it; the
// text itself is not copied.
TPartsOfSpeechIndex::TPartsOfSpeechIndex(std::string_view text)
    : _OwnedTable(std::make_shared<const std::string>(LayOutPartsOfSpeech(text))),
      _Table(*_OwnedTable, text) {}

TPartsOfSpeechIndex::TPartsOfSpeechIndex(std::string_view text, std::string_view table)
    : _Table(table, text) {
  if (_Table.State() != TLineTableState::LaidOut) {
    throw std::runtime_error("parts-of-speech table not laid out");
  }
}

TPosTags TPartsOfSpeechIndex::Find(std::u16string_view word) const {
  // The layout checked that every word line is a word without a tab, a tab and classes; comment
  // lines have no slot.
  const std::optional<TKeyedLine> line = _Table.FindKeyed(word, '\t');
  // An unknown word yields an empty list, never an error.
  if (!line) return {};
  return ReadClasses(line->Rest);
}

}  // namespace lexipulse
