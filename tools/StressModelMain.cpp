/*
 * Trains the stress model from the CMU source and the dictionary, then either prints tuning
 * figures (--dev) or encodes, checks and writes the model with a text report. ReadStressExamples
 * splits the kept words into training and held-out parts, and TrainStressModel builds a
 * TStressModel from them. EncodeStressModel turns the model into bytes, and those bytes are read
 * back through TStressModelView; they must guess every known word exactly as the trainer's model
 * does. EvaluateStressModel and ScoreMarkedLetters measure the held-out words, which THasRelative
 * splits into those with and without a training relative. Both output files are written last, so a
 * failure at any earlier step leaves neither of them written.
 */
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/StressModelFeatures.h"
#include "tools/CmuSource.h"
#include "tools/FileBytes.h"
#include "tools/StressModel.h"

namespace {

// Formats a score as its percentage with two decimals followed by the raw counts, for example 12
// right of 16 gives " 75.00 % (12 of 16)"; the buffer is far wider than the longest such line.
std::string Figure(const lexipulse::TStressScore& score) {
  char text[96];
  std::snprintf(text, sizeof text, "%6.2f %% (%zu of %zu)", score.Percent(), score.Right,
                score.Words);
  return text;
}

// Renders a setting with two decimals for the report, widened to double because snprintf's %f
// takes a double.
std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Four aligned lines: every held-out word, the polysyllabic ones among them, then the same two
// measures for the words without a training relative.
std::string Figures(const lexipulse::TStressEvaluation& evaluation) {
  return "  all held-out words:                         " + Figure(evaluation.All) +
         "\n  of them of two or more vowel groups:        " + Figure(evaluation.AllPolysyllabic) +
         "\n  held-out words without a training relative: " + Figure(evaluation.Unrelated) +
         "\n  of them of two or more vowel groups:        " +
         Figure(evaluation.UnrelatedPolysyllabic) + "\n";
}

// Held counts words whose marked letters fall inside the accented group, and Exact counts those
// whose marked letters are the whole group; each is also given for the words without a training
// relative.
std::string MarkedFigures(const lexipulse::TMarkedLettersScore& score) {
  return "  words whose marked letters lie in the accented group: " + Figure(score.Held) +
         "\n  words whose marked letters are the accented group:    " + Figure(score.Exact) +
         "\n  of the words without a training relative, in it:     " + Figure(score.UnrelatedHeld) +
         "\n  of the words without a training relative, it:        " +
         Figure(score.UnrelatedExact) + "\n";
}

}  // namespace

// lexipulse-stressmodel SOURCE DICT MODEL REPORT: trains the stress model for words the
// dictionary lacks on the dictionary's words, writes the embedded model and its report.
// lexipulse-stressmodel --dev SOURCE DICT [EPOCHS RATE MINIMUM KINDS HIDDEN NETWORK-RATE] trains
// on the training part less a tenth chosen by another hash and prints the figures on that tenth
// with the network weighed from 0.5 to 2, for tuning without looking at the held-out words.
int main(int argc, char** argv) {
  // Dev mode is chosen only when the first argument is exactly "--dev"; the flag is not recognised
  // anywhere else.
  const bool dev = argc >= 2 && std::string(argv[1]) == "--dev";
  // Accepted shapes: four paths without --dev (argc 5), or --dev with two paths (argc 4) or with
  // two paths plus all six settings (argc 10); any other count, such as --dev with only some
  // settings, gets the usage message.
  if (!(argc == 5 && !dev) && !(dev && (argc == 4 || argc == 10))) {
    std::cerr << "usage: lexipulse-stressmodel <index.js> <DICT.txt> <STRESSMODEL.bin> "
                 "<report.txt>\n       lexipulse-stressmodel --dev <index.js> <DICT.txt> "
                 "[epochs rate minimum kinds hidden network-rate]\n";
    return 2;
  }
  try {
    // Index of SOURCE: the --dev flag shifts both input paths right by one.
    const int first = dev ? 2 : 1;
    const lexipulse::TCmuSource source = lexipulse::ReadCmuSourceFile(argv[first]);
    lexipulse::TStressExamples examples =
        lexipulse::ReadStressExamples(lexipulse::ReadFileBytes(argv[first + 1]), source);
    lexipulse::TStressTraining chosen;
    if (dev) {
      if (argc == 10) {
        // These six settings replace the TStressTraining defaults only in dev mode; the non-dev
        // run always trains and reports with the defaults.
        chosen.Epochs = std::stoi(argv[4]);
        chosen.Rate = std::stod(argv[5]);
        chosen.MinimumWords = std::stoul(argv[6]);
        // "all" is stored as an empty Kinds, the same value the together-trained alternative below
        // passes for the chosen features.
        chosen.Kinds = std::string(argv[7]) == "all" ? "" : argv[7];
        chosen.Hidden = std::stoul(argv[8]);
        chosen.NetworkRate = std::stod(argv[9]);
      }
      std::vector<lexipulse::TStressExample> training;
      std::vector<lexipulse::TStressExample> tuning;
      // The tuning tenth is chosen by hashing the word with "#" appended, so the words chosen
      // differ from those a hash of the bare word would pick, and the held-out part is never
      // touched.
      for (auto& example : examples.Training) {
        (lexipulse::IsHeldOutWord(example.Word + "#") ? tuning : training).push_back(example);
      }
      lexipulse::TStressModel model = lexipulse::TrainStressModel(training, chosen);
      // Relatives are looked up only among the words actually trained on, so a tuning word is not
      // related to itself or to other tuning words.
      const lexipulse::THasRelative hasRelative(training);
      std::vector<lexipulse::TStressExample> unplaced;
      // The training words no vowel group holds go through the same hash, so the marked-letters
      // score counts the tuning tenth's ungrouped words as missed.
      for (auto& example : examples.UnplacedTraining) {
        if (lexipulse::IsHeldOutWord(example.Word + "#")) unplaced.push_back(example);
      }
      const lexipulse::TMarkedLettersScore marked =
          lexipulse::ScoreMarkedLetters(model, tuning, unplaced, hasRelative);
      std::cout << MarkedFigures(marked);
      // The stored scale is assumed to carry the trained NetworkWeight already, so it is divided
      // out before each trial weight is applied. For example, with NetworkWeight 1.5 the trial
      // weight 1.5 restores the original scale, and 0.5 gives a third of it.
      const float networkScale = model.NetworkScale;
      for (const float weight : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f}) {
        model.NetworkScale = networkScale / chosen.NetworkWeight * weight;
        std::cout << "features " << model.Weights.size() << ", network weighed " << weight << "\n"
                  << Figures(lexipulse::EvaluateStressModel(model, tuning, hasRelative));
      }
      return 0;
    }

    // Full training on every training word; the held-out words are used only for checking and
    // measuring below.
    const lexipulse::TStressModel model = lexipulse::TrainStressModel(examples.Training, chosen);
    const std::string bytes = lexipulse::EncodeStressModel(model);
    // The model travels inside the program, which it must not swell beyond four megabytes.
    if (bytes.size() > 4 * 1024 * 1024) {
      // Thrown before anything is written, so an oversized model leaves no files behind.
      throw std::runtime_error("the model takes " + std::to_string(bytes.size()) + " bytes");
    }
    // The table read in place must answer as the trainer's model on every word it knows.
    const lexipulse::TStressModelView view(bytes);
    // Both parts are checked, so the encoded table must also agree on words it was never trained
    // on.
    for (const auto* part : {&examples.Training, &examples.HeldOut}) {
      for (const lexipulse::TStressExample& example : *part) {
        // Each byte of the word becomes one char16_t, the form GuessStressWith and Guess take.
        const std::u16string word(example.Word.begin(), example.Word.end());
        const auto fast = lexipulse::GuessStressWith(view, word);
        const auto slow = model.Guess(word);
        // Fails when either side has no guess, when the forms differ, or when the confidences are
        // not exactly equal.
        if (!fast || !slow || fast->Form != slow->Form || fast->Confidence != slow->Confidence) {
          throw std::runtime_error("the encoded model answers otherwise on " + example.Word);
        }
      }
    }
    // Relatives for the report are taken from the full training part, the same part the model saw.
    const lexipulse::THasRelative hasRelative(examples.Training);
    const lexipulse::TStressEvaluation evaluation =
        lexipulse::EvaluateStressModel(model, examples.HeldOut, hasRelative);

    std::string report = "Stress model report\n\n";
    report += "Data: the dictionary's lines (" + std::to_string(examples.Lines) +
              " read), the first line of each key that is a word of the CMU source and whose "
              "value marks exactly one vowel group.\n";
    report += "  kept: " + std::to_string(examples.Training.size() + examples.HeldOut.size()) +
              " words\n";
    report += "  trained on: " + std::to_string(examples.Training.size()) + " words\n";
    report += "  held out (FNV-1a of the word a multiple of ten), never trained on: " +
              std::to_string(examples.HeldOut.size()) + " words\n";
    report += "  kept words whose marked letters are only part of the model's vowel group: " +
              std::to_string(examples.MarkedInsideGroup) + "\n";
    report += "  left out:\n";
    // One line per skip reason, in the order Skipped iterates them.
    for (const auto& [reason, count] : examples.Skipped) {
      report += "    " + reason + ": " + std::to_string(count) + "\n";
    }
    report +=
        "\nCandidates: the vowel groups of the word, runs of a e i o u y, where y first in the "
        "word and u after q are consonants, and a run splits after a y before a vowel "
        "(cry-ing, annoy-ance) and in the pairs i-a, i-o, i-u, e-o, u-a and u-o (di-al, "
        "vide-o, actu-al), as the dictionary marks them.\n";
    report +=
        "A held-out word has a training relative when a training word begins with its first "
        "max(4, n-3) letters (n its length; all of them when shorter), or a training word of "
        "five letters or more begins it, or a training word is the word with up to three "
        "letters put before it or taken from its front, the rest being four letters or more.\n";
    // The numeric settings are spliced in from chosen, so the description always states the
    // settings this run actually used.
    report +=
        "\nChosen model: two rankers of the vowel groups, trained apart, whose scores are added "
        "before the softmax over the groups.\n"
        "  A linear ranker over hashed features: the group with 0-4 letters to its left, 1-4 to "
        "its right and both sides up to five letters, the near context with the position from "
        "the end, the word's last 1-6 letters with the position from the end, its first 1-5 "
        "letters with the position from the start, and the number of groups with the "
        "position, the weights of the last four groups (a group of two letters or more, or "
        "by the consonants after it) with the position, and the group's weight with the "
        "next one's; AdaGrad, " +
        std::to_string(chosen.Epochs) + " epochs, features of at least " +
        std::to_string(chosen.MinimumWords) + " training words.\n" + "  " +
        std::to_string(chosen.Networks) + " networks of one hidden layer of " +
        std::to_string(chosen.Hidden) +
        " units (cut at zero) over one-hot letters, each from its own seed, averaged: five "
        "letters left of the group, its first three, six right of it, the word's last five and "
        "first three, and the positions; AdaGrad, " +
        std::to_string(chosen.NetworkEpochs) + " epochs, their scores weighed " +
        Decimal(chosen.NetworkWeight) +
        " against the linear ranker's. Trained together with the linear ranker, the network "
        "learns little (the linear ranker fits the training words first), so the two are "
        "trained apart.\n"
        "  Measured on the tuning tenth and left out: the rest of the word from the group, the "
        "word up to the group and the consonant-vowel shape after it as features (as good, "
        "more features), 256 hidden units (as good), the network weighed 0.5, 1, 1.5 or 2; "
        "the pair u-i split (as good where the dictionary marks letters, more words no group "
        "holds); one network (as good over all words, worse without a training relative); "
        "without the groups' weights (a few words fewer).\n"
        "  Weights quantised to 16 bits; the figures below are those of the quantised model.\n"
        "  Settings were chosen on a tenth of the training part (another hash), never on the "
        "held-out words.\n";
    // Counts only the linear ranker's weights; the network's parameters are not included.
    report += "  features: " + std::to_string(model.Weights.size()) + "\n";
    report += "  size of STRESSMODEL.bin: " + std::to_string(bytes.size()) + " bytes\n";
    report += "Held-out figures of the embedded (quantised) model:\n" + Figures(evaluation);
    report +=
        "The same on the letters the dictionary marks, counting the held-out words no group "
        "holds as missed (figures that do not depend on the definition of the groups):\n" +
        MarkedFigures(lexipulse::ScoreMarkedLetters(model, examples.HeldOut,
                                                    examples.UnplacedHeldOut, hasRelative));

    // The chosen model's two parts are measured alone as they are; the other alternatives are
    // trained anew.
    auto variant = [&chosen](std::string kinds, std::size_t hidden, bool apart) {
      // Starts from the chosen settings, so each alternative differs only in its feature kinds,
      // hidden size and whether its parts train apart.
      lexipulse::TStressTraining training = chosen;
      training.Kinds = std::move(kinds);
      training.Hidden = hidden;
      training.Apart = apart;
      return training;
    };
    // Copy with the network emptied (Hidden 0 and no hidden weights, biases or outputs), so only
    // the linear ranker scores.
    lexipulse::TStressModel linear = model;
    linear.Hidden = 0;
    linear.HiddenWeights.clear();
    linear.Biases.clear();
    linear.Output.clear();
    // Copy with the linear weights cleared, so only the network scores; it is listed with 0
    // features.
    lexipulse::TStressModel network = model;
    network.Weights.clear();
    // Three of the five entries are trained here, which makes this the longest step of the run; it
    // still happens before any file is written.
    const std::pair<const char*, lexipulse::TStressModel> alternatives[] = {
        {"linear, position only (the number of groups and the position)",
         lexipulse::TrainStressModel(examples.Training, variant("np", 0, true))},
        {"linear, n-grams around the group, the ending and the beginning with positions",
         lexipulse::TrainStressModel(examples.Training, variant("lreb", 0, true))},
        {"linear, the chosen features: the chosen model's linear part alone", std::move(linear)},
        {"the network alone: the chosen model's network", std::move(network)},
        {"the chosen features and network trained together rather than apart",
         lexipulse::TrainStressModel(examples.Training, variant("", chosen.Hidden, false))},
    };
    report += "\nAlternatives measured in the same run, on the same held-out words:\n";
    for (const auto& [name, other] : alternatives) {
      report += std::string(name) + ", " + std::to_string(other.Weights.size()) + " features, " +
                std::to_string(other.Hidden) + " hidden units:\n" +
                Figures(lexipulse::EvaluateStressModel(other, examples.HeldOut, hasRelative));
    }
    // Reached only after the size check, the encoded-view check and every evaluation have
    // succeeded.
    lexipulse::WriteFileBytes(argv[3], bytes);
    lexipulse::WriteFileBytes(argv[4], report);
    // The same held-out figures that appear in the report are echoed to stdout.
    std::cout << Figures(evaluation);
  } catch (const std::exception& error) {
    std::cerr << "lexipulse-stressmodel: " << error.what() << "\n";
    // Exit code 1 for a failure during the run, 2 for a wrong argument count.
    return 1;
  }
  return 0;
}
