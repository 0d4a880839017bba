/*
 * Trains the heteronym model and writes a report of how well it does. Labelled homograph sentences
 * are read, those of a word the heteronym table lacks are dropped, and the rest are split by
 * HeldOut into a held-out part and a training part. A grid of settings is scored by five-fold
 * cross-validation over the training part. Own sentences can be mixed in a number of times chosen
 * on tuning files. The final model is then scored on the held-out part, on each own file and on
 * words kept out of training. Every model is written with WriteHeteronymModel and read back
 * through a THeteronymModelView before scoring, so each score is of the stored form.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/HeteronymModel.h"
#include "engine/Heteronyms.h"
#include "pattern/Utf.h"
#include "tools/FileBytes.h"
#include "tools/HeteronymTrainer.h"
#include "tools/HomographData.h"

namespace {

using lexipulse::THeteronym;
using lexipulse::THomographSentence;

// Counts right answers out of a total. Text renders 7 of 8 as "87.50 % (7 of 8)", and an empty
// score reads 0.00 % instead of dividing by zero.
struct TScore {
  std::size_t Right = 0;
  std::size_t Total = 0;
  double Percent() const {
    return Total == 0 ? 0.0 : 100.0 * static_cast<double>(Right) / static_cast<double>(Total);
  }
  std::string Text() const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << Percent() << " % (" << Right << " of " << Total
        << ")";
    return out.str();
  }
};

// Scored counts the sentences whose reading the program, given the model (none: the hand cues
// alone), stresses on the labelled syllable.
TScore Scored(const lexipulse::THeteronymModelView* model,
              const std::vector<const THomographSentence*>& sentences) {
  TScore score;
  for (const THomographSentence* sentence : sentences) {
    const THeteronym* entry = lexipulse::FindHeteronym(lexipulse::Utf8ToUtf16(sentence->Homograph));
    const auto decision = lexipulse::DecideHeteronymWith(model, *entry, sentence->Context);
    ++score.Total;
    // A sentence counts as right when the syllable marked in the chosen reading's form equals the
    // labelled one, so a choice between two readings stressed alike is right either way.
    score.Right += lexipulse::MarkedSyllable(entry->Marked(decision.Reading)) == sentence->Stressed;
  }
  return score;
}

// Turns sentences into training examples, keeping only those whose table entry is decided by
// context; sentences of other entries give no example, though Scored still counts them.
std::vector<lexipulse::THeteronymExample> Examples(
    const std::vector<const THomographSentence*>& sentences) {
  std::vector<lexipulse::THeteronymExample> examples;
  for (const THomographSentence* sentence : sentences) {
    const THeteronym* entry = lexipulse::FindHeteronym(lexipulse::Utf8ToUtf16(sentence->Homograph));
    if (entry->Decided != lexipulse::THeteronymDecided::Context) continue;
    examples.push_back(lexipulse::ExampleOf(*entry, sentence->Context, sentence->Stressed));
  }
  return examples;
}

// Names a candidate's settings on one line, used for each grid row and for the chosen line of the
// report.
std::string Settings(const lexipulse::THeteronymTraining& training) {
  std::ostringstream out;
  out << (training.WordFeature ? "with" : "without") << " the word's own feature, "
      << training.Epochs << " epochs, rate " << training.Rate << ", features of at least "
      << training.MinCount << " training sentences, decay " << training.Decay;
  return out.str();
}

}  // namespace

// lexipulse-hetmodel DATA_DIR MODEL REPORT: trains the heteronym model on the labelled homograph
// sentences in DATA_DIR, leaving out the held-out fifth; the settings are chosen by
// cross-validation over the rest. Writes the model and a report of what it was measured at.
int main(int argc, char** argv) {
  // Files given by option; each option may repeat, and the lists keep the order given.
  std::vector<std::filesystem::path> ownTraining;
  std::vector<std::filesystem::path> ownTuning;
  std::vector<std::filesystem::path> ownScored;
  bool usage = argc < 4;
  // Options come in name-value pairs after the three positional arguments; a name with no value or
  // an unknown name prints the usage and exits with 2, so "d m r --train" with nothing after it
  // fails.
  for (int a = 4; a < argc && !usage; a += 2) {
    const std::string option = argv[a];
    if (a + 1 >= argc) {
      usage = true;
    } else if (option == "--train") {
      ownTraining.emplace_back(argv[a + 1]);
    } else if (option == "--tune") {
      ownTuning.emplace_back(argv[a + 1]);
    } else if (option == "--score") {
      ownScored.emplace_back(argv[a + 1]);
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::cerr << "usage: lexipulse-hetmodel <homographs dir> <model out> <report out> "
                 "[--train FILE] [--tune FILE] [--score FILE]...\n";
    return 2;
  }
  // Any exception from reading, training or writing ends with exit code 1; nothing is written to
  // the model or report path before the final writes.
  try {
    const std::vector<THomographSentence> all = lexipulse::ReadHomographSentences(argv[1]);
    // Both part lists point into all, which is never changed afterwards, so the pointers stay
    // valid for the whole run.
    std::vector<const THomographSentence*> held;
    std::vector<const THomographSentence*> training;
    std::size_t notInTable = 0;
    for (const THomographSentence& sentence : all) {
      if (lexipulse::FindHeteronym(lexipulse::Utf8ToUtf16(sentence.Homograph)) == nullptr) {
        ++notInTable;
        continue;
      }
      // A sentence goes to exactly one part, so the held-out score is of sentences no model here
      // trains on.
      if (lexipulse::HeldOut(sentence.Sentence)) {
        held.push_back(&sentence);
        continue;
      }
      training.push_back(&sentence);
    }
    std::ostringstream report;
    report << "Heteronym model report\n\n"
           << "Data: labelled sentences of homographs whose readings are stressed apart, "
           << all.size() << " read, " << notInTable << " of a homograph the table lacks left out.\n"
           << "  held out (FNV-1a of the sentence a multiple of five), never trained on: "
           << held.size() << "\n  trained on: " << training.size() << "\n\n";

    // The settings: a small grid, each scored by five-fold cross-validation over the training
    // part (trained on four folds, scored on the fifth, by another hash of the sentence).
    std::array<std::vector<const THomographSentence*>, 5> folds;
    // FoldOf hashes the sentence text, so a sentence lands in the same fold on every run.
    for (const THomographSentence* sentence : training) {
      folds[lexipulse::FoldOf(sentence->Sentence, folds.size())].push_back(sentence);
    }
    std::array<std::vector<lexipulse::THeteronymExample>, 5> foldExamples;
    // Each fold's examples are built once and reused by every candidate, since only the training
    // settings change across the grid.
    for (std::size_t f = 0; f < folds.size(); ++f) foldExamples[f] = Examples(folds[f]);
    lexipulse::THeteronymTraining best;
    // Starting below any percent lets the first candidate win even at 0 %, so best always comes
    // from the grid.
    double bestScore = -1;
    report << "Settings tried (five-fold cross-validation over the training part):\n";
    // Two word-feature choices, three epoch counts, three minimum counts and two decays give 36
    // candidates, each trained five times.
    for (const bool wordFeature : {true, false}) {
      for (const int epochs : {5, 10, 20}) {
        for (const int minCount : {1, 2, 3}) {
          for (const float decay : {0.0f, 0.001f}) {
            // Fields not set here, such as Rate and Seed, keep what a default THeteronymTraining
            // holds, so every candidate shares them.
            lexipulse::THeteronymTraining candidate;
            candidate.WordFeature = wordFeature;
            candidate.Epochs = epochs;
            candidate.MinCount = minCount;
            candidate.Decay = decay;
            TScore score;
            for (std::size_t f = 0; f < folds.size(); ++f) {
              std::vector<lexipulse::THeteronymExample> rest;
              for (std::size_t g = 0; g < folds.size(); ++g) {
                // For fold f the model trains on the other four folds' examples and is scored on
                // fold f's sentences, so no sentence is scored by a model that saw it.
                if (g != f) rest.insert(rest.end(), foldExamples[g].begin(), foldExamples[g].end());
              }
              // The model is scored after the round trip through its written bytes, so the score
              // reflects the stored weights, not the trainer's floats.
              const std::string bytes =
                  lexipulse::WriteHeteronymModel(lexipulse::TrainHeteronymModel(rest, candidate));
              const lexipulse::THeteronymModelView model(bytes);
              // Right answers and totals are summed over the folds instead of averaging
              // percentages, so a larger fold weighs more.
              const TScore part = Scored(&model, folds[f]);
              score.Right += part.Right;
              score.Total += part.Total;
            }
            report << "  " << Settings(candidate) << ": " << score.Text() << "\n";
            // Because the comparison is strict, a tie keeps the earliest candidate in loop order.
            if (score.Percent() > bestScore) {
              bestScore = score.Percent();
              best = candidate;
            }
          }
        }
      }
    }
    report << "Chosen: " << Settings(best) << "\n\n";

    // Everyday sentences of our own: those trained on join the labelled sentences, repeated as
    // many times as does best on those tuned on.
    const auto readOwn = [](const std::vector<std::filesystem::path>& files,
                            std::vector<THomographSentence>& store) {
      for (const auto& file : files) {
        for (THomographSentence& sentence : lexipulse::ReadLabelledSentences(file)) {
          store.push_back(std::move(sentence));
        }
      }
      // Pointers are taken only once store is complete, because push_back may reallocate and move
      // earlier sentences; the caller's store must outlive the returned list.
      std::vector<const THomographSentence*> pointers;
      for (const THomographSentence& sentence : store) pointers.push_back(&sentence);
      return pointers;
    };
    std::vector<THomographSentence> ownTrainingStore;
    std::vector<THomographSentence> ownTuningStore;
    const std::vector<const THomographSentence*> ownTrainingSentences =
        readOwn(ownTraining, ownTrainingStore);
    const std::vector<const THomographSentence*> ownTuningSentences =
        readOwn(ownTuning, ownTuningStore);
    // The labelled training part becomes examples once; examplesWith appends the own examples
    // repeats times, so a repeat count of 0 gives the labelled examples alone.
    const std::vector<lexipulse::THeteronymExample> trainingExamples = Examples(training);
    const std::vector<lexipulse::THeteronymExample> ownExamples = Examples(ownTrainingSentences);
    const auto examplesWith = [&](int repeats) {
      std::vector<lexipulse::THeteronymExample> examples = trainingExamples;
      for (int r = 0; r < repeats; ++r) {
        examples.insert(examples.end(), ownExamples.begin(), ownExamples.end());
      }
      return examples;
    };
    // With no own training sentences, repeats stays 0 and the final model sees only the labelled
    // examples.
    int repeats = 0;
    if (!ownTrainingSentences.empty()) {
      report << "Everyday sentences of our own trained on: " << ownTrainingSentences.size()
             << ", repeated as many times as does best on the " << ownTuningSentences.size()
             << " tuned on:\n";
      double bestOwn = -1;
      // Each count is tried with the grid's chosen settings and scored on the tuning sentences,
      // and a tie keeps the smaller count. With no tuning files every score is 0 % of 0, so 1 is
      // chosen.
      for (const int candidate : {1, 2, 4, 8}) {
        const std::string candidateBytes = lexipulse::WriteHeteronymModel(
            lexipulse::TrainHeteronymModel(examplesWith(candidate), best));
        const lexipulse::THeteronymModelView candidateModel(candidateBytes);
        const TScore score = Scored(&candidateModel, ownTuningSentences);
        report << "  " << candidate << " times: " << score.Text() << "\n";
        if (score.Percent() > bestOwn) {
          bestOwn = score.Percent();
          repeats = candidate;
        }
      }
      report << "Chosen: " << repeats << " times\n\n";
    }

    // The final model trains on the whole training part plus the own examples, with the chosen
    // settings and repeat count; these bytes are the ones written to MODEL.
    const std::string bytes =
        lexipulse::WriteHeteronymModel(lexipulse::TrainHeteronymModel(examplesWith(repeats), best));
    const lexipulse::THeteronymModelView model(bytes);
    report << "Model: " << model.FeatureCount() << " features, three 16-bit weights each, "
           << bytes.size() << " bytes.\n\n"
           << "Held-out sentences, stressed on the labelled syllable:\n"
           << "  the everyday frames, then the model (the hand cues where it knows no neighbour): "
           << Scored(&model, held).Text() << "\n"
           << "  the everyday frames and the hand cues, without the model: "
           << Scored(nullptr, held).Text() << "\n";
    // Tuning files are reported first, then scored-only files. Each file is read again into a
    // store of its own that lives for one pass of the loop.
    std::vector<std::filesystem::path> reported = ownTuning;
    reported.insert(reported.end(), ownScored.begin(), ownScored.end());
    for (const auto& file : reported) {
      std::vector<THomographSentence> store;
      const std::vector<const THomographSentence*> sentences = readOwn({file}, store);
      report
          << "\nEveryday sentences of our own (" << file.filename().string()
          << (std::ranges::find(ownTuning, file) != ownTuning.end() ? ", tuned on"
                                                                    : ", scored only")
          << "), stressed on the labelled syllable:\n"
          << "  the everyday frames, then the model (the hand cues where it knows no neighbour): "
          << Scored(&model, sentences).Text() << "\n"
          << "  the everyday frames and the hand cues, without the model: "
          << Scored(nullptr, sentences).Text() << "\n";
    }

    // Heteronyms the model never saw: the words split into five groups by a hash of the word,
    // each group scored (on its training sentences) by a model trained on the other groups'.
    {
      // Grouping by a hash of the homograph puts all sentences of a word in one group, so each
      // group is scored by a model that never saw its words; held-out sentences take no part.
      std::array<std::vector<const THomographSentence*>, 5> groups;
      for (const THomographSentence* sentence : training) {
        groups[lexipulse::FoldOf(sentence->Homograph, groups.size())].push_back(sentence);
      }
      TScore unseen;
      TScore cues;
      for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<const THomographSentence*> others;
        for (std::size_t h = 0; h < groups.size(); ++h) {
          if (h != g) others.insert(others.end(), groups[h].begin(), groups[h].end());
        }
        const std::string unseenBytes =
            lexipulse::WriteHeteronymModel(lexipulse::TrainHeteronymModel(Examples(others), best));
        const lexipulse::THeteronymModelView unseenModel(unseenBytes);
        const TScore part = Scored(&unseenModel, groups[g]);
        unseen.Right += part.Right;
        unseen.Total += part.Total;
        // The cue-only score runs over the same group sentences, so both lines share their totals
        // and compare directly.
        const TScore cuePart = Scored(nullptr, groups[g]);
        cues.Right += cuePart.Right;
        cues.Total += cuePart.Total;
      }
      report
          << "\nHeteronyms without a sentence in training (five groups of words, each scored by a "
             "model trained on the others' sentences):\n"
          << "  the everyday frames, then the model (the hand cues where it knows no neighbour): "
          << unseen.Text() << "\n"
          << "  the everyday frames and the hand cues, without the model: " << cues.Text() << "\n";
    }

    // The model file gets the final model's bytes; the report goes to its file and then to
    // standard output.
    lexipulse::WriteFileBytes(argv[2], bytes);
    lexipulse::WriteFileBytes(argv[3], report.str());
    std::cout << report.str();
  } catch (const std::exception& error) {
    std::cerr << "lexipulse-hetmodel: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
