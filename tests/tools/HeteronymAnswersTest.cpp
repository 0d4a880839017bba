#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/HeteronymModel.h"
#include "engine/Heteronyms.h"
#include "pattern/Utf.h"
#include "tools/FileBytes.h"
#include "tools/HeteronymTrainer.h"
#include "tools/HomographData.h"

namespace lexipulse {
namespace {

// The reading and reason the program gives on a fixed list of everyday sentences, so that a
// retrained model or a changed frame that changes an answer shows up in review. After such a
// change on purpose, rewrite the list with lexipulse-heteronym-eval --sentences
// tools/heteronym-sentences/everyday-dev.tsv --answers, under a header line (homograph, reading,
// reason, sentence), into tests/tools/heteronym-answers.tsv.
TEST(HeteronymAnswersTest, TheFixedListKeepsItsAnswers) {
  const auto records =
      ReadTsv(ReadFileBytes(std::string(LEXIPULSE_TOOLS_TEST_DIR) + "/heteronym-answers.tsv"));
  ASSERT_FALSE(records.empty());
  std::ostringstream changed;
  for (const auto& record : records) {
    const std::string& sentence = record.at("sentence");
    const std::size_t at = FindWordOffset(sentence, record.at("homograph"));
    ASSERT_NE(at, std::string::npos) << sentence;
    const THeteronym* entry = FindHeteronym(Utf8ToUtf16(record.at("homograph")));
    ASSERT_NE(entry, nullptr) << record.at("homograph");
    const THeteronymDecision decision = DecideHeteronym(*entry, ContextOfOffset(sentence, at));
    const std::string reading = Utf16ToUtf8(ReadingName(decision.Reading));
    const std::string reason = Utf16ToUtf8(decision.Reason);
    if (reading != record.at("reading") || reason != record.at("reason")) {
      changed << "\n"
              << sentence << "\n  was " << record.at("reading") << " (" << record.at("reason")
              << "), now " << reading << " (" << reason << ")";
    }
  }
  EXPECT_TRUE(changed.str().empty()) << changed.str();
}

// The trainer gives the same model for the same sentences, and the model learns a cue that the
// sentences hold, whichever way round: here a noun after "my" and a verb after "they".
TEST(HeteronymAnswersTest, TheTrainerLearnsAndRepeatsItself) {
  const THeteronym* record = FindHeteronym(u"record");
  ASSERT_NE(record, nullptr);
  std::vector<THeteronymExample> examples;
  for (int i = 0; i < 20; ++i) {
    TWordContext noun;
    noun.Previous = u"my";
    noun.Next = i % 2 ? u"shop" : u"";
    examples.push_back(ExampleOf(*record, noun, MarkedSyllable(record->Noun)));
    TWordContext verb;
    verb.Previous = u"they";
    verb.Next = i % 2 ? u"shop" : u"";
    examples.push_back(ExampleOf(*record, verb, MarkedSyllable(record->Verb)));
  }
  THeteronymTraining training;
  training.WordFeature = false;
  const std::string bytes = WriteHeteronymModel(TrainHeteronymModel(examples, training));
  EXPECT_EQ(bytes, WriteHeteronymModel(TrainHeteronymModel(examples, training)));
  const THeteronymModelView model(bytes);
  TWordContext mine;
  mine.Previous = u"my";
  mine.Next = u"shop";
  const auto noun = DecideByModel(model, *record, mine);
  ASSERT_TRUE(noun.has_value());
  EXPECT_EQ(noun->Reading, THeteronymReading::Noun);
  TWordContext theirs;
  theirs.Previous = u"they";
  const auto verb = DecideByModel(model, *record, theirs);
  ASSERT_TRUE(verb.has_value());
  EXPECT_EQ(verb->Reading, THeteronymReading::Verb);
}

}  // namespace
}  // namespace lexipulse
