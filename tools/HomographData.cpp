/*
 * Reads the labelled homograph data for the heteronym tools and derives what training needs from
 * it: which syllable each reading stresses, where the homograph sits in its sentence, and which
 * split and fold a sentence falls into. ReadTsv turns each file into records keyed by the header's
 * column names. ReadHomographSentences and ReadLabelledSentences build THomographSentence values
 * from those records. They take the stressed syllable from an IPA transcription (StressedSyllable)
 * or from a table form's marked letters (MarkedSyllable), and the context through ContextOfOffset.
 * CorrectReadings compares a sentence's syllable with MarkedSyllable of each form, so both counts
 * start from 0.
 */
#include "tools/HomographData.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/WordContext.h"
#include "tools/FileBytes.h"
#include "tools/HeteronymTable.h"

namespace lexipulse {

// Scans one character past the end and reads it as a line break, so a last line without a break
// still becomes a row. A quote opens a quoted field only as the field's first character, and
// inside quotes tabs and line breaks are kept as text. A carriage return outside quotes is
// dropped, and a line with no tab and nothing in it is skipped as blank.
std::vector<std::map<std::string, std::string>> ReadTsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  bool started = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"' && !started) {
      quoted = true;
      started = true;
    } else if (c == '\t') {
      row.push_back(field);
      field.clear();
      started = false;
    } else if (c == '\n') {
      if (!row.empty() || !field.empty()) {
        row.push_back(field);
        rows.push_back(row);
      }
      row.clear();
      field.clear();
      started = false;
    } else if (c != '\r') {
      field += c;
      started = true;
    }
  }
  std::vector<std::map<std::string, std::string>> records;
  // Row 0 is the header. A field beyond the header's columns is dropped, and a column the row
  // lacks is absent from the record, so at() on it throws std::out_of_range.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::map<std::string, std::string> record;
    for (std::size_t f = 0; f < rows[0].size() && f < rows[r].size(); ++f) {
      record[rows[0][f]] = rows[r][f];
    }
    records.push_back(record);
  }
  return records;
}

// A run of vowel symbols counts as one sound, and the length mark, secondary stress and digits
// keep the run going; the primary mark is the ASCII apostrophe. In "'kɑntɛnt" the mark comes first
// and gives 0, while "kən'tɛnt" gives 1.
int StressedSyllable(const std::string& ipa) {
  const std::u16string text = Utf8ToUtf16(ipa);
  const std::u16string vowels =
      u"aeiou\u00E6\u0251\u0254\u0259\u025A\u025B\u026A\u028A\u028C"
      u"\u025C\u025D\u0250\u0252";
  int count = 0;
  bool inVowel = false;
  for (const char16_t c : text) {
    if (c == u'\'') return count;
    if (vowels.find(c) != std::u16string::npos) {
      if (!inVowel) ++count;
      inVowel = true;
    } else if (c != u'\u02D0' && c != u'\u02CC' && !(c >= u'0' && c <= u'9')) {
      inVowel = false;
    }
  }
  return -1;
}

// Keeps one letter per UTF-16 unit, so the mark's index lines up with the positions VowelGroups
// reports. Accented capitals become their plain lowercase vowel and other non-ASCII units become
// '?'. The mark is the first accented capital or uppercase ASCII vowel; uppercase consonants are
// only lowercased.
int MarkedSyllable(const std::u16string& form) {
  std::string letters;
  std::size_t firstMark = std::u16string::npos;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char16_t c = form[i];
    char letter = '?';
    if (c < 0x80) {
      letter = static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    } else if (IsAccentedCapital(c)) {
      letter = "aeiouy"[std::u16string_view(u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD").find(c)];
      if (firstMark == std::u16string::npos) firstMark = i;
    }
    if (c < 0x80 && c >= u'A' && c <= u'Z' && firstMark == std::u16string::npos &&
        std::string_view("AEIOUY").find(static_cast<char>(c)) != std::string_view::npos) {
      firstMark = i;
    }
    letters += letter;
  }
  if (firstMark == std::u16string::npos) return -1;
  const auto groups = VowelGroups(letters);
  int n = 0;
  // The answer is the first group that ends after the mark, so a mark inside a group selects that
  // group.
  for (const auto& [begin, end] : groups) {
    if (firstMark < end) return n;
    ++n;
  }
  return -1;
}

namespace {

// 64-bit FNV-1a over the bytes, so the split depends only on the sentence's text and is the same
// on every run.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

bool HeldOut(const std::string& sentence) { return Fnv1a(sentence) % 5 == 0; }

// Dividing by 5 first discards the remainder HeldOut tests, so the fold is not fixed by the
// held-out split; folds must be positive.
std::size_t FoldOf(const std::string& sentence, std::size_t folds) {
  return static_cast<std::size_t>((Fnv1a(sentence) / 5) % folds);
}

// Counting spaces in the UTF-8 bytes before start gives the item's index among the space-split
// UTF-16 items, since a space is one byte and one unit either way. Two spaces in a row make an
// empty item and are counted alike. A start past the end is clamped and selects the last item.
TWordContext ContextOfOffset(const std::string& sentence, std::size_t start) {
  start = std::min(start, sentence.size());
  const auto q = static_cast<std::size_t>(
      std::count(sentence.begin(), sentence.begin() + static_cast<long>(start), ' '));
  const std::vector<std::u16string> items = SplitDelimited(Utf8ToUtf16(sentence), u' ');
  return ContextOfItem(items, q);
}

std::vector<THomographSentence> ReadHomographSentences(const std::filesystem::path& dir) {
  std::map<std::string, int> stressOf;
  std::map<std::string, std::set<int>> stresses;
  // Each reading (wordid) gets the syllable its pronunciation stresses, and each homograph gets
  // the set of syllables its readings stress, with -1 for an unmarked pronunciation included.
  for (const auto& record : ReadTsv(ReadFileBytes(dir / "wordids.tsv"))) {
    const int syllable = StressedSyllable(record.at("pronunciation"));
    stressOf[record.at("wordid")] = syllable;
    stresses[record.at("homograph")].insert(syllable);
  }
  // The sentences stand in one file, or in one file per homograph read in the order of their
  // names, as the data set is published.
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(dir / "train.tsv")) {
    files.push_back(dir / "train.tsv");
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(dir / "train")) {
      files.push_back(entry.path());
    }
    // directory_iterator yields entries in no set order, so sorting keeps the output order the
    // same on every run.
    std::ranges::sort(files);
  }
  std::vector<THomographSentence> sentences;
  for (const auto& file : files) {
    for (const auto& record : ReadTsv(ReadFileBytes(file))) {
      const std::string& homograph = record.at("homograph");
      // operator[] gives an empty set for a homograph that wordids.tsv lacks, so its sentences are
      // skipped too, as are those of homographs whose readings all stress one syllable.
      if (stresses[homograph].size() < 2) continue;
      THomographSentence sentence;
      sentence.Homograph = homograph;
      sentence.WordId = record.at("wordid");
      sentence.Sentence = record.at("sentence");
      // at() throws for a wordid that wordids.tsv does not list; start is a byte offset into the
      // sentence.
      sentence.Stressed = stressOf.at(sentence.WordId);
      sentence.Context = ContextOfOffset(sentence.Sentence, std::stoul(record.at("start")));
      sentences.push_back(std::move(sentence));
    }
  }
  return sentences;
}

// Only ASCII A–Z are lowercased, and only a–z and the apostrophe count as letters, so any other
// byte, a hyphen or a non-ASCII byte among them, bounds a word. The search resumes one byte past a
// rejected match: in "Records a record" for record, the match at 0 is followed by s and rejected,
// and 10 is returned.
std::size_t FindWordOffset(const std::string& sentence, const std::string& word) {
  std::string lowered = sentence;
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; };
  for (std::size_t at = lowered.find(word); at != std::string::npos;
       at = lowered.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !isLetter(lowered[at - 1])) &&
        (end == lowered.size() || !isLetter(lowered[end]))) {
      return at;
    }
  }
  return std::string::npos;
}

std::vector<THomographSentence> ReadLabelledSentences(const std::filesystem::path& file) {
  std::vector<THomographSentence> sentences;
  std::size_t line = 1;
  for (const auto& record : ReadTsv(ReadFileBytes(file))) {
    ++line;
    const auto fail = [&](const std::string& what) {
      throw std::runtime_error(file.string() + " line " + std::to_string(line) + ": " + what);
    };
    THomographSentence sentence;
    // A missing column reads as an empty string rather than throwing from at().
    sentence.Homograph = record.count("homograph") ? record.at("homograph") : "";
    sentence.WordId = record.count("reading") ? record.at("reading") : "";
    sentence.Sentence = record.count("sentence") ? record.at("sentence") : "";
    const THeteronym* entry = FindHeteronym(Utf8ToUtf16(sentence.Homograph));
    if (entry == nullptr) fail("not a heteronym of the table: " + sentence.Homograph);
    // forms and names share one order, so the reading's index in names picks its form; fail always
    // throws, so no later step runs for a bad record.
    const std::u16string* forms[] = {&entry->Noun, &entry->Verb, &entry->Adjective};
    const std::vector<std::string> names = {"noun", "verb", "adjective"};
    const auto reading = std::ranges::find(names, sentence.WordId);
    if (reading == names.end() || forms[reading - names.begin()]->empty()) {
      fail("the form has no reading " + sentence.WordId);
    }
    sentence.Stressed = MarkedSyllable(*forms[reading - names.begin()]);
    const std::size_t at = FindWordOffset(sentence.Sentence, sentence.Homograph);
    if (at == std::string::npos) fail("the sentence does not hold " + sentence.Homograph);
    sentence.Context = ContextOfOffset(sentence.Sentence, at);
    sentences.push_back(std::move(sentence));
  }
  return sentences;
}

// r indexes noun, verb and adjective in that order. With stressed 0, for an entry whose noun and
// adjective are marked on their first vowel group and whose verb is marked on its second, the
// result is {true, false, true}; a reading without a form is never correct.
std::array<bool, 3> CorrectReadings(const THeteronym& entry, int stressed) {
  std::array<bool, 3> correct{};
  const std::u16string* forms[] = {&entry.Noun, &entry.Verb, &entry.Adjective};
  for (std::size_t r = 0; r < 3; ++r) {
    correct[r] = !forms[r]->empty() && MarkedSyllable(*forms[r]) == stressed;
  }
  return correct;
}

}  // namespace lexipulse
