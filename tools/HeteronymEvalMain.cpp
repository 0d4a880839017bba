/*
 * Measures how often the program stresses a homograph on its labelled syllable. In directory mode,
 * each labelled sentence is stressed three ways: by the dictionary-first TWordToStress with its
 * context, by the rules-first order without context, and by the first dictionary line. Scores are
 * kept per part (held-out or trained on) and per decision reason. It then prints those scores, the
 * words whose uncued sentences favour a reading other than the table's default, and the homographs
 * the table lacks. With --sentences, ScoreSentences scores or lists the decisions for one file of
 * own sentences instead.
 */
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Heteronyms.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/WordContext.h"
#include "tools/HeteronymTable.h"
#include "tools/HomographData.h"

namespace {

using lexipulse::TStressingOrder;

// Text renders 3 right of 4 as "3/4 = 75.0%", and an empty score as "0/0 = 0.0%".
struct TScore {
  std::size_t Right = 0;
  std::size_t Total = 0;
  void Add(bool right) {
    Right += right;
    ++Total;
  }
  std::string Text() const {
    std::ostringstream out;
    out << Right << "/" << Total << " = " << std::fixed << std::setprecision(1)
        << (Total == 0 ? 0.0 : 100.0 * static_cast<double>(Right) / static_cast<double>(Total))
        << "%";
    return out.str();
  }
};

// Stresses one word through the loaded dictionary, so LoadDictionary must have run first. With
// empty options and context, this is what the report labels the rules-first order.
std::u16string Form(const std::u16string& word, lexipulse::TStressOptions options,
                    const lexipulse::TWordContext& context) {
  lexipulse::TWordToStress record(word, lexipulse::LoadedDictionary(), options, context);
  record.Process();
  return record.WordStressed();
}

// ScoreSentences scores the dictionary-first order's heteronym decisions on sentences of our
// own and lists the misses with --errors.
int ScoreSentences(const std::filesystem::path& file, bool showErrors, bool answers) {
  TScore score;
  for (const lexipulse::THomographSentence& sentence : lexipulse::ReadLabelledSentences(file)) {
    // In answers mode each sentence is printed and nothing is scored, which is why the summary
    // line at the end is skipped as well.
    if (answers) {
      // The program's answer for each sentence, as tests/tools/heteronym-answers.tsv holds them.
      const lexipulse::THeteronymDecision decision = lexipulse::DecideHeteronym(
          *lexipulse::FindHeteronym(lexipulse::Utf8ToUtf16(sentence.Homograph)), sentence.Context);
      std::cout << sentence.Homograph << "\t"
                << lexipulse::Utf16ToUtf8(lexipulse::ReadingName(decision.Reading)) << "\t"
                << lexipulse::Utf16ToUtf8(decision.Reason) << "\t" << sentence.Sentence << "\n";
      continue;
    }
    lexipulse::TWordToStress chosen(lexipulse::Utf8ToUtf16(sentence.Homograph),
                                    lexipulse::LoadedDictionary(),
                                    {TStressingOrder::DictionaryFirst}, sentence.Context);
    chosen.Process();
    // Right means the syllable marked in the stressed form equals the labelled syllable number.
    const bool right = lexipulse::MarkedSyllable(chosen.WordStressed()) == sentence.Stressed;
    score.Add(right);
    if (showErrors && !right) {
      std::cout << sentence.Homograph << "\t" << sentence.WordId << "\t"
                << lexipulse::Utf16ToUtf8(chosen.WordStressed()) << "\t"
                << (chosen.Heteronym() ? lexipulse::Utf16ToUtf8(chosen.Heteronym()->Reason) : "")
                << "\t" << sentence.Sentence << "\n";
    }
  }
  if (!answers) std::cout << file.filename().string() << ": " << score.Text() << "\n";
  return 0;
}

}  // namespace

// lexipulse-heteronym-eval DIR [--errors | --decisions]: scores the heteronym decisions on the
// homograph data in DIR (wordids.tsv, train/*.tsv) where a word's readings differ in stress: the
// dictionary-first order with its context, the rules-first order, and the first dictionary
// line, on the part trained on and on the part kept aside. --errors lists the misses on the part
// trained on; --decisions lists every sentence with its part, whether it came out right and the
// reason given, so that a frame can be counted where it fires.
// lexipulse-heteronym-eval --sentences FILE [--errors]: scores the dictionary-first order on
// labelled sentences of our own (homograph, reading, sentence); with --answers it prints the
// reading and reason chosen for each sentence instead.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: lexipulse-heteronym-eval <homographs dir> [--errors]\n";
    return 2;
  }
  // Both flags are read from the last argument only, so a flag must come last and at most one of
  // them takes effect.
  const bool showErrors = argc > 2 && std::string(argv[argc - 1]) == "--errors";
  const bool showDecisions = argc > 2 && std::string(argv[argc - 1]) == "--decisions";
  try {
    if (std::string(argv[1]) == "--sentences") {
      if (argc < 3) throw std::runtime_error("--sentences needs a file");
      // The dictionary is loaded before any stressing, since TWordToStress and Form read it
      // through LoadedDictionary.
      lexipulse::LoadDictionary();
      return ScoreSentences(argv[2], showErrors,
                            argc > 3 && std::string(argv[argc - 1]) == "--answers");
    }
    const std::filesystem::path dir = argv[1];
    lexipulse::LoadDictionary();
    std::map<std::string, TScore> scores;
    std::map<std::string, TScore> reasons;
    std::set<std::string> missing;
    std::map<std::string, std::map<std::string, int>> withoutCue;
    for (const lexipulse::THomographSentence& record : lexipulse::ReadHomographSentences(dir)) {
      {
        const std::string& homograph = record.Homograph;
        const std::string& sentence = record.Sentence;
        const std::u16string word = lexipulse::Utf8ToUtf16(homograph);
        // A homograph the table lacks is still scored below; it is only listed by name at the end.
        if (lexipulse::FindHeteronym(word) == nullptr) missing.insert(homograph);
        const lexipulse::TWordContext& context = record.Context;
        const int want = record.Stressed;
        const std::string part = lexipulse::HeldOut(sentence) ? "held-out" : "trained on";
        lexipulse::TWordToStress chosen(word, lexipulse::LoadedDictionary(),
                                        {TStressingOrder::DictionaryFirst}, context);
        chosen.Process();
        const bool right = lexipulse::MarkedSyllable(chosen.WordStressed()) == want;
        // A score key joins the method and the part, as in "context, held-out", and the map prints
        // the keys sorted by that text.
        scores["context, " + part].Add(right);
        if (chosen.Heteronym()) {
          std::string reason = lexipulse::Utf16ToUtf8(chosen.Heteronym()->Reason);
          // A reason starting with a frame collapses to the frame. A reason holding a quote keeps
          // only its first word, so a reason such as before "to" counts as "before a word". This
          // pools reasons that differ only in the cue word.
          for (const std::string frame :
               {"after the subject", "after the linking verb", "as the object of"}) {
            if (reason.starts_with(frame)) reason = frame;
          }
          if (reason.find('"') != std::string::npos) {
            reason = reason.substr(0, reason.find(' ')) + " a word";
          }
          reasons[reason + ", " + part].Add(right);
        }
        scores["rules first, " + part].Add(lexipulse::MarkedSyllable(Form(word, {}, {})) == want);
        scores["first dictionary line, " + part].Add(
            lexipulse::MarkedSyllable(lexipulse::LookUpDictionary(word)) == want);
        // Only trained-on sentences decided by the fallback reading feed the default check. Every
        // reading stressed on the labelled syllable gains a count, so two readings stressed alike
        // both gain one.
        if (chosen.Heteronym() && chosen.Heteronym()->Reason == u"more frequent reading" &&
            part == "trained on") {
          const lexipulse::THeteronym* entry = lexipulse::FindHeteronym(word);
          for (const auto reading :
               {lexipulse::THeteronymReading::Noun, lexipulse::THeteronymReading::Verb,
                lexipulse::THeteronymReading::Adjective}) {
            if (lexipulse::MarkedSyllable(entry->Marked(reading)) == want) {
              ++withoutCue[homograph][lexipulse::Utf16ToUtf8(lexipulse::ReadingName(reading))];
            }
          }
        }
        if (showDecisions) {
          std::cout << part << "\t" << (right ? "right" : "wrong") << "\t" << homograph << "\t"
                    << (chosen.Heteronym() ? lexipulse::Utf16ToUtf8(chosen.Heteronym()->Reason)
                                           : "")
                    << "\t" << sentence << "\n";
        }
        if (showErrors && !right && part == "trained on") {
          std::cout << homograph << "\t" << record.WordId << "\t"
                    << lexipulse::Utf16ToUtf8(chosen.WordStressed()) << "\t"
                    << (chosen.Heteronym() ? lexipulse::Utf16ToUtf8(chosen.Heteronym()->Reason)
                                           : "")
                    << "\t" << sentence << "\n";
        }
      }
    }
    for (const auto& [name, score] : scores) std::cout << name << ": " << score.Text() << "\n";
    for (const auto& [name, score] : reasons)
      std::cout << "  " << name << ": " << score.Text() << "\n";
    for (const auto& [word, counts] : withoutCue) {
      const lexipulse::THeteronym* entry = lexipulse::FindHeteronym(lexipulse::Utf8ToUtf16(word));
      const std::string current = lexipulse::Utf16ToUtf8(lexipulse::ReadingName(entry->Default));
      // The reading with the highest count wins, and a tie goes to the name first in map order.
      // With noun 3, verb 5 and a default of noun, the line reads "verb (5 against 3)".
      std::string best = counts.begin()->first;
      for (const auto& [reading, count] : counts) {
        if (count > counts.at(best)) best = reading;
      }
      if (best != current) {
        std::cout << "without a cue " << word << " is more often " << best << " ("
                  << counts.at(best) << " against "
                  << (counts.contains(current) ? counts.at(current) : 0) << ")\n";
      }
    }
    for (const std::string& word : missing) std::cout << "not in the table: " << word << "\n";
  } catch (const std::exception& error) {
    std::cerr << "lexipulse-heteronym-eval: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
