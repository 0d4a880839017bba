// lexipulse-formation-eval measures the word formation step on the dictionary's own words:
// each word is treated as unknown (the lookup leaves out the word and its inflections) and the
// formed form is compared with the dictionary's. It also compares ways of splitting and
// stressing compounds. With --britfone, it also forms the words of a British pronouncing
// dictionary (Britfone's main CSV) that our dictionary lacks, and compares the stressed
// syllable with Britfone's: a second measure on words that nothing here was tuned on.
// Usage: lexipulse-formation-eval [--examples N] [--britfone FILE]
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Decision.h"
#include "engine/Dictionary.h"
#include "engine/FormLetters.h"
#include "engine/Notation.h"
#include "engine/WordFormation.h"
#include "pattern/Utf.h"
#include "tools/British.h"
#include "tools/FormationLookUp.h"

namespace {

using namespace lexipulse;

// Inflections lists the word and the words that differ from it by an inflection or a common
// suffix either way (walled, wall, walls), which the measurement also pretends are unknown.
std::set<std::u16string> Inflections(const std::u16string& word) {
  static constexpr std::array<std::u16string_view, 10> kEndings{
      u"s", u"es", u"d", u"ed", u"ing", u"er", u"ers", u"ly", u"est", u"ness"};
  std::set<std::u16string> words{word};
  for (const std::u16string_view ending : kEndings) {
    words.insert(word + std::u16string(ending));
    if (word.ends_with(u'e')) {
      words.insert(word.substr(0, word.size() - 1) + std::u16string(ending));
    }
    if (word.size() > ending.size() + 2 && word.ends_with(ending)) {
      const std::u16string stem = word.substr(0, word.size() - ending.size());
      words.insert(stem);
      words.insert(stem + u"e");
    }
  }
  return words;
}

struct TCount {
  long Answered = 0;
  long Right = 0;
};

std::string Percent(long part, long whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", whole ? 100.0 * part / whole : 0.0);
  return text;
}

const char* KindName(TFormationKind kind) {
  switch (kind) {
    case TFormationKind::BritishSpelling:
      return "British spelling";
    case TFormationKind::Prefix:
      return "prefix";
    case TFormationKind::Suffixes:
      return "suffixes";
    case TFormationKind::Compound:
      return "compound";
    case TFormationKind::FinalAcute:
      return "final acute";
  }
  return "?";
}

std::string Joined(const std::vector<std::u16string>& parts) {
  std::string text;
  for (const std::u16string& part : parts) {
    text += (text.empty() ? "" : "+") + Utf16ToUtf8(part);
  }
  return text;
}

// SyllableOfMark counts the vowel groups of a form before its first mark, not counting a
// silent e before a consonant-final ending (hopeful); a rough syllable number.
std::size_t SyllableOfMark(const std::u16string& form) {
  const std::vector<std::size_t> marks = MarkedPositions(form);
  const std::u16string word = PlainLetters(form);
  std::size_t groups = 0;
  for (std::size_t i = 0; i < marks.front(); ++i) {
    if (SpellsVowel(word, i) && (i == 0 || !SpellsVowel(word, i - 1))) {
      const bool silentE =
          word[i] == u'e' && i + 1 < word.size() && !SpellsVowel(word, i + 1) && i > 0 &&
          !SpellsVowel(word, i - 1) && groups > 0 &&
          (i + 1 == word.size() || word.compare(i + 1, 2, u"ly") == 0 ||
           word.compare(i + 1, 3, u"ful") == 0 || word.compare(i + 1, 4, u"ment") == 0 ||
           word.compare(i + 1, 4, u"ness") == 0 || word.compare(i + 1, 4, u"less") == 0);
      groups += silentE ? 0 : 1;
    }
  }
  return groups;
}

// BritfoneSyllable is the number of vowels before the first primary stress of a Britfone
// pronunciation; nothing when it has none.
std::optional<std::size_t> BritfoneSyllable(const TBritfoneEntry& entry) {
  std::size_t vowels = 0;
  for (const int stress : entry.Stress) {
    if (stress == 1) {
      return vowels;
    }
    vowels += stress >= 0 ? 1 : 0;
  }
  return std::nullopt;
}

// MeasureBritfone forms the Britfone words that the dictionary lacks and compares the
// stressed syllable; the same comparison on the words the dictionary has shows how far the
// rough syllable count and the two accents disagree on their own.
void MeasureBritfone(const TDictionary& dictionary, const std::string& path, std::size_t examples) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto all = [](const std::u16string&) { return true; };
  const TFormLookUp lookUp = [&](const std::u16string& word) {
    return SplitLookUp(dictionary, word, all);
  };
  long known = 0;
  long knownAgree = 0;
  long unknown = 0;
  std::map<TFormationKind, TCount> byKind;
  std::vector<std::string> disagreements;
  for (const auto& [word8, entry] : ReadBritfone(text.str())) {
    const std::optional<std::size_t> syllable = BritfoneSyllable(entry);
    if (!syllable) {
      continue;
    }
    const std::u16string word = Utf8ToUtf16(word8);
    if (std::optional<std::u16string> form = lookUp(word)) {
      if (!MarkedPositions(*form).empty()) {
        ++known;
        knownAgree += SyllableOfMark(*form) == *syllable;
      }
      continue;
    }
    ++unknown;
    if (std::optional<TFormedWord> formed = FormWord(word, lookUp)) {
      TCount& count = byKind[formed->Formation.Kind];
      ++count.Answered;
      const bool right = SyllableOfMark(formed->Form) == *syllable;
      count.Right += right;
      if (!right && disagreements.size() < examples) {
        disagreements.push_back(word8 + " " + Utf16ToUtf8(formed->Form) + " (" +
                                Joined(formed->Formation.Parts) + "), Britfone stresses vowel " +
                                std::to_string(*syllable + 1));
      }
    }
  }
  std::cout << "\nBritfone words (stressed syllable compared, counted roughly from the letters)\n"
            << "  in our dictionary: " << known << ", same syllable " << Percent(knownAgree, known)
            << " (the agreement the rough count allows)\n"
            << "  not in our dictionary: " << unknown << "\n";
  for (const auto& [kind, count] : byKind) {
    std::cout << "  " << KindName(kind) << ": answered " << count.Answered << " ("
              << Percent(count.Answered, unknown) << "), same syllable " << count.Right << " ("
              << Percent(count.Right, count.Answered) << ")\n";
  }
  for (const std::string& line : disagreements) {
    std::cout << "    " << line << "\n";
  }
}

// MeasureCombiningForms counts, for each combining form and prefix of a list, the dictionary's
// words made of it and a known word of four letters or more (its inflections pretended unknown),
// and how often the word is stressed as the known word and how often on the first syllable,
// apart for known words of one syllable and of more: the measure behind the prefix table.
void MeasureCombiningForms(const TDictionary& dictionary,
                           const std::map<std::u16string, std::u16string>& forms) {
  static constexpr std::array<std::u16string_view, 38> kForms{
      u"fore",   u"out",     u"under", u"with", u"agro",    u"anti",  u"astro", u"auto",
      u"bio",    u"counter", u"cyber", u"eco",  u"electro", u"euro",  u"geo",   u"hydro",
      u"hyper",  u"inter",   u"macro", u"mega", u"meta",    u"micro", u"mini",  u"multi",
      u"nano",   u"neuro",   u"non",   u"over", u"photo",   u"poly",  u"pre",   u"proto",
      u"psycho", u"retro",   u"super", u"tele", u"thermo",  u"ultra"};
  struct TWays {
    long Words = 0;
    long Stem = 0;
    long First = 0;
  };
  std::map<std::u16string_view, std::array<TWays, 2>> counts;
  for (const auto& [word, form] : forms) {
    for (const std::u16string_view prefix : kForms) {
      if (word.size() < prefix.size() + 4 || !word.starts_with(prefix) ||
          MarkedPositions(form).empty()) {
        continue;
      }
      const std::u16string stem = word.substr(prefix.size());
      if (!HasVowelLetter(stem)) continue;
      const std::set<std::u16string> unknown = Inflections(word);
      const auto known = [&](const std::u16string& key) { return !unknown.contains(key); };
      const std::optional<std::u16string> stemForm = SplitLookUp(dictionary, stem, known);
      if (!stemForm || MarkedPositions(*stemForm).empty()) continue;
      TWays& ways = counts[prefix][LooksMonosyllabic(stem) ? 0 : 1];
      ++ways.Words;
      ways.Stem += std::u16string(prefix) + *stemForm == form;
      // The first syllable: the first mark on the first vowel letter (bÍotech, Ántibody).
      const std::vector<std::size_t> group = FirstVowelGroup(word);
      ways.First += !group.empty() && MarkedPositions(form).front() == group.front();
    }
  }
  std::cout << "\nCombining forms before a known word (words; stressed as the known word, on the "
               "first syllable)\n";
  for (const auto& [prefix, ways] : counts) {
    std::cout << "  " << Utf16ToUtf8(std::u16string(prefix)) << ":";
    for (std::size_t k = 0; k < 2; ++k) {
      std::cout << (k == 0 ? " one-syllable word " : "; longer word ") << ways[k].Words << ", "
                << Percent(ways[k].Stem, ways[k].Words) << ", "
                << Percent(ways[k].First, ways[k].Words);
    }
    std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t examples = 0;
  std::string britfone;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string_view(argv[i]) == "--examples") {
      examples = std::stoul(argv[i + 1]);
    } else if (std::string_view(argv[i]) == "--britfone") {
      britfone = argv[i + 1];
    }
  }
  const TDictionary dictionary(BuiltInDictionaryLines());
  std::map<std::u16string, std::u16string> forms;
  for (const std::u16string& line : dictionary.Lines()) {
    const std::size_t equals = line.find(u'=');
    if (equals != std::u16string::npos) {
      forms.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
  }

  long words = 0;
  long lookUps = 0;
  std::map<TFormationKind, TCount> byKind;
  std::map<TFormationKind, std::vector<std::string>> wrong;
  std::map<std::u16string, TCount> byPrefix;
  std::map<std::u16string, TCount> bySuffix;
  std::map<std::u16string, long> prefixStressed;
  std::map<std::size_t, TCount> byPartLength;
  long compoundSecondRight = 0;
  // Compounds: the ways of choosing the split, each with first-part and second-part stress.
  constexpr std::array<const char*, 3> kSplits{"longest first word", "shortest first word",
                                               "most even"};
  long compounds = 0;
  std::array<std::array<long, 2>, 3> compoundRight{};

  for (const auto& [word, form] : forms) {
    if (word.size() < 4 || MarkedPositions(form).empty()) {
      continue;
    }
    const std::set<std::u16string> unknown = Inflections(word);
    auto known = [&](const std::u16string& key) { return !unknown.contains(key); };
    long calls = 0;
    const TFormLookUp lookUp = [&](const std::u16string& key) {
      ++calls;
      return SplitLookUp(dictionary, key, known);
    };
    ++words;
    if (std::optional<TFormedWord> formed = FormWord(word, lookUp)) {
      TCount& count = byKind[formed->Formation.Kind];
      const bool right = formed->Form == form;
      ++count.Answered;
      const std::vector<std::u16string>& parts = formed->Formation.Parts;
      if (formed->Formation.Kind == TFormationKind::Prefix) {
        byPrefix[parts.front()].Answered++;
        byPrefix[parts.front()].Right += right;
        // The other way a prefix may go: the prefix itself takes the stress (Ántibody).
        const std::vector<std::size_t> group = VowelGroupAt(word, [&] {
          std::size_t at = 0;
          while (at < word.size() && !SpellsVowel(word, at)) ++at;
          return at;
        }());
        prefixStressed[parts.front()] += MarkLetters(word, group) == form;
      } else if (formed->Formation.Kind == TFormationKind::Suffixes) {
        bySuffix[parts.back()].Answered++;
        bySuffix[parts.back()].Right += right;
      } else if (formed->Formation.Kind == TFormationKind::Compound) {
        const std::size_t shorter = std::min(parts[0].size(), parts[1].size());
        byPartLength[std::min<std::size_t>(shorter, 6)].Answered++;
        byPartLength[std::min<std::size_t>(shorter, 6)].Right += right;
        // The other rule: the second word's stress.
        if (std::optional<std::u16string> second = SplitLookUp(dictionary, parts[1], known)) {
          compoundSecondRight += parts[0] + *second == form;
        }
      }
      if (right) {
        ++count.Right;
      } else if (wrong[formed->Formation.Kind].size() < examples) {
        wrong[formed->Formation.Kind].push_back(
            Utf16ToUtf8(word) + " " + Utf16ToUtf8(formed->Form) + " (" +
            Joined(formed->Formation.Parts) + "), dictionary " + Utf16ToUtf8(form));
      }
    }
    lookUps += calls;

    // Every split into two known words of three letters or more.
    std::vector<std::pair<std::size_t, std::array<std::u16string, 2>>> splits;
    for (std::size_t split = 3; split + 3 <= word.size(); ++split) {
      const std::u16string first = word.substr(0, split);
      const std::u16string second = word.substr(split);
      if (!HasVowelLetter(first) || !HasVowelLetter(second)) {
        continue;
      }
      std::optional<std::u16string> firstForm = SplitLookUp(dictionary, first, known);
      std::optional<std::u16string> secondForm = SplitLookUp(dictionary, second, known);
      if (firstForm && secondForm) {
        splits.push_back({split, {*firstForm + second, first + *secondForm}});
      }
    }
    if (splits.empty()) {
      continue;
    }
    ++compounds;
    std::array<std::size_t, 3> chosen{splits.size() - 1, 0, 0};
    for (std::size_t i = 0; i < splits.size(); ++i) {
      const auto evenness = [&](std::size_t at) {
        const long a = static_cast<long>(splits[at].first);
        return std::labs(2 * a - static_cast<long>(word.size()));
      };
      if (evenness(i) < evenness(chosen[2])) {
        chosen[2] = i;
      }
    }
    for (std::size_t way = 0; way < kSplits.size(); ++way) {
      for (std::size_t stress = 0; stress < 2; ++stress) {
        compoundRight[way][stress] += splits[chosen[way]].second[stress] == form ? 1 : 0;
      }
    }
  }

  std::cout << "Word formation on the dictionary's words treated as unknown\n"
            << "  words of four letters or more: " << words << "\n"
            << "  lookups per word on average: "
            << (words ? static_cast<double>(lookUps) / (words) : 0.0)
            << "\n\nBy kind (answered of all the words; right of the answered)\n";
  TCount total;
  for (const auto& [kind, count] : byKind) {
    std::cout << "  " << KindName(kind) << ": answered " << count.Answered << " ("
              << Percent(count.Answered, words) << "), right " << count.Right << " ("
              << Percent(count.Right, count.Answered) << ")\n";
    total.Answered += count.Answered;
    total.Right += count.Right;
  }
  std::cout << "  all kinds: answered " << total.Answered << " (" << Percent(total.Answered, words)
            << "), right " << total.Right << " (" << Percent(total.Right, total.Answered) << ")\n\n"
            << "Compounds answered, stressed as the second word instead: right "
            << Percent(compoundSecondRight, byKind[TFormationKind::Compound].Answered) << "\n\n"
            << "All words that split into two known words of three letters or more, before the\n"
            << "compound step's filters: " << compounds << "\n";
  for (std::size_t way = 0; way < kSplits.size(); ++way) {
    std::cout << "  " << kSplits[way] << ": first-word stress right "
              << Percent(compoundRight[way][0], compounds) << ", second-word stress right "
              << Percent(compoundRight[way][1], compounds) << "\n";
  }
  std::cout << "\nPrefixes (answered, right)\n";
  for (const auto& [prefix, count] : byPrefix) {
    std::cout << "  " << Utf16ToUtf8(prefix) << ": " << count.Answered << ", "
              << Percent(count.Right, count.Answered) << "; with the prefix stressed "
              << Percent(prefixStressed[prefix], count.Answered) << "\n";
  }
  std::cout << "\nLast suffix (answered, right)\n";
  for (const auto& [suffix, count] : bySuffix) {
    std::cout << "  " << Utf16ToUtf8(suffix) << ": " << count.Answered << ", "
              << Percent(count.Right, count.Answered) << "\n";
  }
  std::cout << "\nCompounds by the length of the shorter word (answered, right)\n";
  for (const auto& [length, count] : byPartLength) {
    std::cout << "  " << length << (length == 6 ? " or more" : "") << ": " << count.Answered << ", "
              << Percent(count.Right, count.Answered) << "\n";
  }
  MeasureCombiningForms(dictionary, forms);
  if (!britfone.empty()) {
    MeasureBritfone(dictionary, britfone, examples);
  }
  for (const auto& [kind, lines] : wrong) {
    if (lines.empty()) {
      continue;
    }
    std::cout << "\nWrong, " << KindName(kind) << ":\n";
    for (const std::string& line : lines) {
      std::cout << "  " << line << "\n";
    }
  }
  return 0;
}
