/*
 * Builds seeded pseudo-random test text: single items, paragraphs of them, single huge items and
 * long lines. Every draw advances the shared TCorpusRandom, so one seed with the same order of
 * calls gives the same text, and adding or moving a draw changes everything generated after it.
 * Items mix keys of the built-in dictionary with fixed tables of short words, heteronyms, items
 * without word characters and odd items, plus random code units and long runs from VowelHeavyWord.
 * Pick and Fill serve all the builders, and GeneratedParagraphs and LongLine draw their items from
 * GeneratedItem.
 */
#include "GeneratedText.h"

#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "pattern/CaseMapping.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {

namespace {

// The keys are taken from the built-in dictionary on the first call only and cached in a
// function-local static.
const std::vector<std::u16string>& Keys() {
  static const std::vector<std::u16string> keys = DictionaryKeys(BuiltInDictionary().Lines());
  return keys;
}

// InCase is word lowercased, capitalized or in capitals.
std::u16string InCase(TCorpusRandom& random, std::u16string word) {
  // Draw 0 gives capitals, 1 a capitalized word, and 2 and 3 leave the word as given, so half the
  // words keep their case.
  switch (random.Below(4)) {
    case 0:
      return AsciiUpperCase(word);
    case 1:
      // Only the first code unit goes through AsciiUpperCase, by way of a one-unit substring; an
      // empty word is returned untouched.
      if (!word.empty()) word[0] = AsciiUpperCase(word.substr(0, 1))[0];
      return word;
    default:
      return word;
  }
}

// Short words, among them the neighbours that choose a heteronym's reading.
constexpr std::u16string_view kShort[] = {u"a",  u"I",    u"of",  u"The",  u"AND",  u"to",
                                          u"we", u"will", u"the", u"Word", u"SING", u"it's",
                                          u"is", u"not",  u"her", u"ok"};
// Heteronyms whose reading depends on the short word before them, as with "to record" in
// ExplainLineTest.
constexpr std::u16string_view kHeteronyms[] = {u"record", u"records", u"present", u"object",
                                               u"minute", u"refuse",  u"conduct", u"upset"};
// Items without a word character.
constexpr std::u16string_view kNoWord[] = {u"-----",
                                           u"...",
                                           u"\u2014",
                                           u"\"\"",
                                           u"\u2021",
                                           u"(!)",
                                           u"\u00E9\u00E9\u00E9\u00E9\u00E9",
                                           u"\U0001F600",
                                           u"\u00A0\u00A0\u00A0\u00A0\u00A0",
                                           u"\u201C\u201D"};
// Letters above U+007F and surrogate pairs touching a run, already stressed words, digits,
// underscores, tabs and lone CRs, hyphenated words and names after O'.
constexpr std::u16string_view kOdd[] = {u"caf\u00E9s",
                                        u"Cameroon\u00E9s",
                                        u"photo\u00E9graphs",
                                        u"\u00E9lan",
                                        u"na\u00EFve,",
                                        u"fiance\u0301e",
                                        u"R\u00C9SUM\u00C9",
                                        u"\U0001F600photograph",
                                        u"developed\U0001F600",
                                        u"x\U0001F600Elephant",
                                        u"\xDC00"
                                        u"Elephant",
                                        u"hell\u00D3",
                                        u"W\u00D3RLD",
                                        u"rec\u00D3rd,",
                                        u"CAF\u00C9S",
                                        u"1998,",
                                        u"snake_case",
                                        u"Tab\tbed",
                                        u"Word\rWord",
                                        u"\"Quoted\"",
                                        u"(hello),",
                                        u"well-known",
                                        u"O'Sullivan",
                                        u"D\u2019Angelo,",
                                        u"up-to-date",
                                        u"mother-in-law.",
                                        u"r\u00E9sum\u00E9",
                                        u"Zo\u00EB",
                                        u"I'll",
                                        u"well-",
                                        u"-known",
                                        u"\u00C6ro-caf\u00E9"};
// Code units of the items of exactly four and five.
constexpr char16_t kUnits[] = {u'a', u'E',      u'q',      u'7',      u'_',  u'-',   u'\'', u'.',
                               u'"', u'\u00E9', u'\u00C1', u'\u2019', u'\t', 0xD83D, 0xDE00};

// Every element is equally likely; from must not be empty.
std::u16string_view Pick(TCorpusRandom& random, std::span<const std::u16string_view> from) {
  return from[random.Below(from.size())];
}

// Fill adds characters without a word character to item until it is length code units long.
void Fill(TCorpusRandom& random, std::u16string& item, std::size_t length) {
  // No piece holds a word character, and the last piece is two code units, so Fill can stop one
  // unit past length: at length - 1 that piece brings the size to length + 1.
  static constexpr std::u16string_view kFill[] = {u"-",      u".",      u"\u00E9",
                                                  u"\u2014", u"\u2021", u"\U0001F600"};
  while (item.size() < length) item += Pick(random, kFill);
}

}  // namespace

std::u16string GeneratedItem(TCorpusRandom& random) {
  // Out of 40 draws: 14 dictionary words, 10 short words, 3 heteronyms, 4 items of random code
  // units, 2 items without a word character, 5 odd items and 2 long runs. The random code units
  // include the two surrogate halves drawn independently, so an item may hold a lone one or, by
  // chance, a pair.
  const std::size_t kind = random.Below(40);
  if (kind < 14) {
    std::u16string word = InCase(random, Keys()[random.Below(Keys().size())]);
    // One word in four gets a single trailing character out of seven, one of which is CR, which
    // puts a lone CR at the end of the item.
    if (random.Below(4) == 0) word += u".,;:!?\r"[random.Below(7)];
    return word;
  }
  if (kind < 24) return std::u16string(Pick(random, kShort));
  if (kind < 27) return InCase(random, std::u16string(Pick(random, kHeteronyms)));
  if (kind < 31) {
    std::u16string item;
    const std::size_t length = 4 + random.Below(2);
    for (std::size_t i = 0; i < length; ++i) item += kUnits[random.Below(std::size(kUnits))];
    return item;
  }
  if (kind < 33) return std::u16string(Pick(random, kNoWord));
  if (kind < 38) return std::u16string(Pick(random, kOdd));
  // Runs on either side of the longest word the engine takes.
  std::u16string run = VowelHeavyWord(random, 42 + random.Below(20));
  // Run lengths are 42 to 61; half are cased by InCase and half are wrapped as "(run),", so the
  // run is followed by punctuation.
  return random.Below(2) == 0 ? InCase(random, run) : u"(" + run + u"),";
}

std::u16string GeneratedParagraphs(std::uint64_t seed, std::size_t paragraphs) {
  TCorpusRandom random(seed);
  std::u16string text;
  for (std::size_t p = 0; p < paragraphs; ++p) {
    // The separator goes before each paragraph after the first: LF one time in eight, otherwise CR
    // LF.
    if (p > 0) text += random.Below(8) == 0 ? u"\n" : u"\r\n";
    // The separator is already written, so skipping here leaves an empty paragraph, about one in
    // ten.
    if (random.Below(10) == 0) continue;
    if (random.Below(6) == 0) text += std::u16string(1 + random.Below(3), u' ');
    const std::size_t items = 1 + random.Below(24);
    for (std::size_t i = 0; i < items; ++i) {
      // Items are normally one space apart; one gap in six has two to four spaces.
      if (i > 0) text += std::u16string(random.Below(6) == 0 ? 2 + random.Below(3) : 1, u' ');
      text += GeneratedItem(random);
    }
    if (random.Below(6) == 0) text += std::u16string(1 + random.Below(3), u' ');
    // Four letters before the break make a long item of the CR.
    if (random.Below(6) == 0) text += u" Word";
  }
  return text;
}

std::u16string HugeItem(TCorpusRandom& random, std::size_t length) {
  std::u16string item;
  // A quarter of items are one run the whole length, a quarter have no word character, and half
  // have filler of random length, then "Photograph" or a 60-letter run in capitals, then filler up
  // to length. When the first filler is already close to length, the word pushes the item past it:
  // a prefix of 99 units before "Photograph" with length 100 gives 109.
  switch (random.Below(4)) {
    case 0:
      // One run of letters the whole length.
      item = VowelHeavyWord(random, length);
      break;
    case 1:
      // No word character at all.
      Fill(random, item, length);
      break;
    default: {
      Fill(random, item, random.Below(length));
      item += random.Below(2) == 0 ? u"Photograph" : AsciiUpperCase(VowelHeavyWord(random, 60));
      Fill(random, item, length);
      break;
    }
  }
  return item;
}

std::u16string LongLine(TCorpusRandom& random, std::size_t length) {
  std::u16string line;
  while (line.size() < length) {
    if (!line.empty()) line += u' ';
    // Out of 32 draws: 1 generated item, 8 fillers of 16 to 79 units, 19 short words, and 4 that
    // add nothing, so the space written before them makes runs of spaces.
    const std::size_t kind = random.Below(32);
    if (kind == 0) {
      line += GeneratedItem(random);
    } else if (kind < 9) {
      Fill(random, line, line.size() + 16 + random.Below(64));
    } else if (kind >= 13) {
      line += Pick(random, kShort);
    }
  }
  // The loop stops once the size reaches length, so the line can end past length by up to its last
  // addition.
  return line;
}

}  // namespace lexipulse
