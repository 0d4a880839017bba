#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/WordCorpus.h"

namespace lexipulse {

// GeneratedItem is one word item (no space in it) of a kind whose treatment differs: words of
// the dictionary in every case with punctuation, short words and the neighbours that choose a
// heteronym's reading, heteronyms, items of exactly four and five code units, items without
// word characters, letters above U+007F and surrogate pairs (and now and then a lone one)
// touching a run, words already carrying a stress mark, digits and underscores, tabs and lone
// CRs inside an item, and runs of word characters around the longest word the engine takes.
std::u16string GeneratedItem(TCorpusRandom& random);

// GeneratedParagraphs is a seeded text of paragraphs of generated items, joined by CR LF (now
// and then a lone LF): runs of spaces, spaces at either end, empty paragraphs, and four letters
// before a CR.
std::u16string GeneratedParagraphs(std::uint64_t seed, std::size_t paragraphs);

// HugeItem is one item of about length code units without a space: punctuation, letters above
// U+007F and surrogate pairs around a first run of word characters that is a word, too long for
// a word, missing, or the whole item.
std::u16string HugeItem(TCorpusRandom& random, std::size_t length);

// LongLine is one paragraph of about length code units: short items, runs of spaces and long
// items without word characters, with a generated item now and then, so that it stays cheap to
// read item by item.
std::u16string LongLine(TCorpusRandom& random, std::size_t length);

}  // namespace lexipulse
