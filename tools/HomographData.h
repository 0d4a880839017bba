#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/Heteronyms.h"

namespace lexipulse {

// The labelled homograph sentences (train.tsv, or train/<homograph>.tsv as the data set is
// published, and wordids.tsv) as the heteronym tools read them.

// ReadTsv parses tab-separated lines whose fields may be double-quoted ("" inside stands for
// a quotation mark); the first line names the columns.
std::vector<std::map<std::string, std::string>> ReadTsv(const std::string& text);

// StressedSyllable is the number of vowel sounds before the primary stress mark (') of an IPA
// transcription, -1 without a mark; a length mark or secondary stress does not start a sound.
int StressedSyllable(const std::string& ipa);

// MarkedSyllable is the number of vowel groups before the first stress mark of a form, -1
// without a mark.
int MarkedSyllable(const std::u16string& form);

// HeldOut tells whether a sentence belongs to the part kept aside: one in five, by an FNV-1a
// hash of its text. FoldOf puts a sentence into one of that many folds by another hash, for
// choosing settings by cross-validation.
bool HeldOut(const std::string& sentence);
std::size_t FoldOf(const std::string& sentence, std::size_t folds);

// THomographSentence is one labelled sentence of a homograph whose readings differ in stress:
// the stressed syllable of its reading (counted from 0) and the context of the homograph as
// the program sees it on a line.
struct THomographSentence {
  std::string Homograph;
  std::string WordId;
  std::string Sentence;
  int Stressed = -1;
  TWordContext Context;
};

// ReadHomographSentences reads the data in dir, in the order of the files' names and lines.
std::vector<THomographSentence> ReadHomographSentences(const std::filesystem::path& dir);

// ReadLabelledSentences reads sentences of our own (homograph, reading, sentence: the reading
// a form of the heteronym table has); the stressed syllable is that of the table's reading.
// Raises std::runtime_error for a line whose homograph is not in the table, whose reading the
// form lacks or whose sentence does not hold the homograph as a word.
std::vector<THomographSentence> ReadLabelledSentences(const std::filesystem::path& file);

// FindWordOffset is the byte offset of the first occurrence of a lowercase word in a UTF-8
// sentence as a whole word, in any case; npos when it holds none.
std::size_t FindWordOffset(const std::string& sentence, const std::string& word);

// ContextOfOffset is the context of the word that starts at byte start of a UTF-8 sentence.
TWordContext ContextOfOffset(const std::string& sentence, std::size_t start);

// CorrectReadings tells which readings of an entry are stressed on that syllable.
std::array<bool, 3> CorrectReadings(const THeteronym& entry, int stressed);

}  // namespace lexipulse
