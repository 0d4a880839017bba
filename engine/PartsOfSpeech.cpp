#include "engine/PartsOfSpeech.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Resource.h"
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
  std::array<std::uint8_t, 128> classOfLetter{};
  for (std::size_t i = 0; i < kPosClasses.size(); ++i) {
    classOfLetter[static_cast<unsigned char>(kPosClasses[i].Letter)] =
        static_cast<std::uint8_t>(i + 1);
  }
  return classOfLetter;
}();

const TPosClassInfo& Info(TPosClass posClass) {
  return kPosClasses[static_cast<std::size_t>(posClass)];
}

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || c == '\'' || c == '-'; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// IsNumber tells whether a word is a run of digits with at most single commas or points
// between digits.
bool IsNumber(std::u16string_view word) {
  if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char16_t c = word[i];
    if (IsDigit(c)) continue;
    if ((c != u',' && c != u'.') || !IsDigit(word[i - 1])) return false;
  }
  return true;
}

// Hash is FNV-1a over the character values of a word, the same for its bytes in the text and
// for its UTF-16 form in a lookup.
template <typename TChar>
std::uint32_t Hash(std::basic_string_view<TChar> word) {
  std::uint32_t hash = 2166136261u;
  for (const TChar c : word) {
    hash ^= static_cast<std::uint32_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

[[noreturn]] void Malformed(std::size_t lineNumber, const std::string& what) {
  throw std::runtime_error("parts-of-speech table line " + std::to_string(lineNumber) + ": " +
                           what);
}

// ReadClasses decodes the classes field of a line that has been checked.
TPosTags ReadClasses(std::string_view field) {
  TPosTags tags;
  for (std::size_t i = 0; i < field.size(); i += 2) tags.Add(*PosClassFromLetter(field[i]));
  return tags;
}

// ForEachLine checks every line of a lexicon text and hands each word line to visit with its
// offset in the text, its word and its classes field. Comment and empty lines are skipped.
template <typename TVisit>
void ForEachLine(std::string_view text, TVisit visit) {
  std::size_t lineNumber = 0;
  std::string_view previous;
  for (std::size_t start = 0; start < text.size();) {
    const TLineBreak found = FindLineBreak(text, start);
    const std::string_view line = text.substr(start, found.Position - start);
    const std::size_t offset = start;
    start = found.Position + found.Length;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) Malformed(lineNumber, "expected a word, a tab and classes");
    const std::string_view word = line.substr(0, tab);
    if (word.empty() || word.front() < 'a' || word.front() > 'z' ||
        !std::all_of(word.begin(), word.end(), IsWordCharacter)) {
      Malformed(lineNumber, "the word must start with a letter a-z and hold only a-z, ' and -");
    }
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
      if (i + 1 < classes.size() && (classes[i + 1] != ',' || i + 2 == classes.size())) {
        Malformed(lineNumber, "classes must be single characters separated by commas");
      }
    }
    if (seen.Empty()) Malformed(lineNumber, "the word has no class");
    visit(offset, word, classes);
  }
}

const TPartsOfSpeechIndex& BuiltInIndex() {
  static const TPartsOfSpeechIndex index = [] {
    const std::optional<std::string_view> bytes = FindResource("PARTSOFSPEECH");
    if (!bytes) throw std::runtime_error("Resource PARTSOFSPEECH not found");
    return TPartsOfSpeechIndex(*bytes);
  }();
  return index;
}

}  // namespace

void TPosTags::Add(TPosClass posClass) {
  if (!Contains(posClass)) _Classes[_Count++] = posClass;
}

bool TPosTags::Contains(TPosClass posClass) const {
  return std::find(begin(), end(), posClass) != end();
}

TPosTags LikelyPartsOfSpeech(std::u16string_view lowercaseWord) {
  if (IsNumber(lowercaseWord)) {
    TPosTags number;
    number.Add(TPosClass::Number);
    return number;
  }
  return BuiltInIndex().Find(lowercaseWord);
}

std::u16string_view PosClassName(TPosClass posClass) { return Info(posClass).Name; }

char PosClassLetter(TPosClass posClass) { return Info(posClass).Letter; }

std::optional<TPosClass> PosClassFromLetter(char letter) {
  const auto code = static_cast<unsigned char>(letter);
  if (code >= kClassOfLetter.size() || kClassOfLetter[code] == 0) return std::nullopt;
  return static_cast<TPosClass>(kClassOfLetter[code] - 1);
}

std::vector<TPosEntry> ParsePartsOfSpeechTable(std::string_view text) {
  std::vector<TPosEntry> entries;
  ForEachLine(text, [&entries](std::size_t, std::string_view word, std::string_view classes) {
    entries.push_back({word, ReadClasses(classes)});
  });
  return entries;
}

TPartsOfSpeechIndex::TPartsOfSpeechIndex(std::string_view text) : _Text(text) {
  // A slot keeps a line's offset in 32 bits.
  if (text.size() >= UINT32_MAX) throw std::runtime_error("parts-of-speech table too large");
  std::vector<std::uint32_t> offsets;
  ForEachLine(text, [&offsets](std::size_t offset, std::string_view, std::string_view) {
    offsets.push_back(static_cast<std::uint32_t>(offset));
  });
  _WordCount = offsets.size();
  // The table is at most two thirds full, so that a miss ends after a few probes.
  std::size_t capacity = 16;
  while (capacity * 2 < _WordCount * 3) capacity *= 2;
  _Slots.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (const std::uint32_t offset : offsets) {
    const std::string_view line = text.substr(offset);
    std::size_t slot = Hash(line.substr(0, line.find('\t'))) & mask;
    while (_Slots[slot] != 0) slot = (slot + 1) & mask;
    // A slot holds the line's offset plus one, so that zero marks an empty slot.
    _Slots[slot] = offset + 1;
  }
}

TPosTags TPartsOfSpeechIndex::Find(std::u16string_view word) const {
  if (_WordCount == 0) return {};
  const std::size_t mask = _Slots.size() - 1;
  for (std::size_t slot = Hash(word) & mask; _Slots[slot] != 0; slot = (slot + 1) & mask) {
    const std::string_view line = _Text.substr(_Slots[slot] - 1);
    const std::size_t tab = line.find('\t');
    if (tab != word.size() ||
        !std::equal(word.begin(), word.end(), line.begin(),
                    [](char16_t wanted, char c) { return wanted == static_cast<char16_t>(c); })) {
      continue;
    }
    std::size_t end = tab + 1;
    while (end < line.size() && line[end] != '\n' && line[end] != '\r') ++end;
    return ReadClasses(line.substr(tab + 1, end - tab - 1));
  }
  return {};
}

}  // namespace lexipulse
