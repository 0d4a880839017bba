#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Context.h"
#include "engine/HeteronymModel.h"
#include "engine/Heteronyms.h"
#include "pattern/Utf.h"

namespace lexipulse {
namespace {

using K = THeteronymFeatureKind;
using TRow = std::array<float, kHeteronymReadings>;

std::uint32_t Key(K kind, std::u16string text) {
  return HeteronymFeatureKey(THeteronymFeature{kind, std::move(text)});
}

TEST(HeteronymModelTest, WeightsComeBackThroughTheFormat) {
  const std::vector<std::pair<std::uint32_t, TRow>> weights = {
      {7, {1.5f, -2.0f, 0.25f}}, {3, {0.0f, 4.0f, -4.0f}}, {0xFFFFFFFFu, {-0.001f, 0.0f, 1.0f}}};
  const std::string bytes = WriteHeteronymModel(weights);
  const THeteronymModelView model(bytes);
  EXPECT_EQ(model.FeatureCount(), 3u);
  for (const auto& [key, row] : weights) {
    const auto found = model.Weights(key);
    ASSERT_TRUE(found.has_value()) << key;
    for (std::size_t r = 0; r < kHeteronymReadings; ++r) {
      // Sixteen bits over the largest weight, 4: a step of about 0.000122.
      EXPECT_NEAR((*found)[r], row[r], 4.0f / 32767) << key << " reading " << r;
    }
  }
  for (const std::uint32_t absent : {0u, 4u, 8u, 0xFFFFFFFEu}) {
    EXPECT_FALSE(model.Weights(absent).has_value()) << absent;
  }
  const THeteronymModelView empty(WriteHeteronymModel({}));
  EXPECT_FALSE(empty.Weights(7).has_value());
}

TEST(HeteronymModelTest, BytesThatAreNoModelAreRefused) {
  const std::string good = WriteHeteronymModel({{1, {1, 2, 3}}});
  std::string otherMagic = good;
  otherMagic[0] = 'X';
  std::string otherVersion = good;
  otherVersion[4] = 9;
  std::string moreFeatures = good;
  moreFeatures[8] = 2;
  std::string hugeCount = good;
  hugeCount[11] = '\x7F';
  for (const std::string& bytes :
       {std::string(), good.substr(0, 10), otherMagic, otherVersion, moreFeatures, hugeCount,
        good.substr(0, good.size() - 1), good + "x"}) {
    EXPECT_THROW(THeteronymModelView{bytes}, std::runtime_error) << bytes.size();
  }
}

// The lookup starts from where a key's share of the range puts it; over a large model of random
// keys it must find exactly what a plain ordered search finds, present keys and absent ones.
TEST(HeteronymModelTest, TheGuessedLookUpAgreesWithAnOrderedSearch) {
  std::mt19937 random(26);
  std::map<std::uint32_t, float> expected;
  std::vector<std::pair<std::uint32_t, TRow>> weights;
  // Keys from the whole range and a clump of close keys, which the guess places badly.
  while (expected.size() < 40000) {
    const std::uint32_t key = expected.size() < 39000
                                  ? static_cast<std::uint32_t>(random())
                                  : 0x80000000u + static_cast<std::uint32_t>(random() % 5000);
    const float value = static_cast<float>(expected.size() % 1000) / 100.0f;
    if (expected.emplace(key, value).second) weights.push_back({key, {value, -value, 0}});
  }
  const std::string bytes = WriteHeteronymModel(weights);
  const THeteronymModelView model(bytes);
  for (const auto& [key, value] : expected) {
    const auto found = model.Weights(key);
    ASSERT_TRUE(found.has_value()) << key;
    ASSERT_NEAR((*found)[0], value, 0.001f) << key;
  }
  for (int i = 0; i < 200000; ++i) {
    const auto key = static_cast<std::uint32_t>(random());
    ASSERT_EQ(model.Weights(key).has_value(), expected.contains(key)) << key;
  }
  for (const std::uint32_t edge : {0u, 1u, 0xFFFFFFFFu, 0x80000000u}) {
    EXPECT_EQ(model.Weights(edge).has_value(), expected.contains(edge)) << edge;
  }
}

// The program hashes each feature's parts in place; the trainer writes the features out and
// hashes their text. Over generated contexts of every table form both must give the same keys.
TEST(HeteronymModelTest, KeysHashedInPlaceMatchTheWrittenFeatures) {
  const std::vector<std::u16string> words = {
      u"",     u"the",   u"to",   u"students", u"sudden", u"john's", u"42",  u"was",
      u"felt", u"often", u"zqxw", u"of",       u"a",      u"which",  u"not", u"pipelines"};
  std::mt19937 random(7);
  const auto pick = [&] { return words[random() % words.size()]; };
  for (const char16_t* form : {u"record", u"records", u"present", u"minute", u"content",
                               u"increase", u"upset", u"refuse", u"conflict", u"digest"}) {
    const THeteronym* entry = FindHeteronym(form);
    ASSERT_NE(entry, nullptr);
    for (int i = 0; i < 500; ++i) {
      TWordContext context;
      context.Previous = pick();
      context.BeforePrevious = context.Previous.empty() ? u"" : pick();
      context.Next = pick();
      context.AfterNext = context.Next.empty() ? u"" : pick();
      context.Capitalized = random() % 5 == 0;
      context.PreviousCapitalized = random() % 7 == 0;
      context.Accented = random() % 11 == 0;
      std::vector<std::pair<K, std::uint32_t>> written;
      for (const THeteronymFeature& feature : HeteronymFeatures(*entry, context)) {
        written.emplace_back(feature.Kind, HeteronymFeatureKey(feature));
      }
      ASSERT_EQ(HeteronymFeatureKeys(*entry, context), written)
          << Utf16ToUtf8(form) << " after " << Utf16ToUtf8(context.Previous) << " before "
          << Utf16ToUtf8(context.Next);
    }
  }
}

const THeteronym& Record() {
  static const THeteronym entry{u"record", u"r\u00C9cord", u"rec\u00D3rd", u"",
                                THeteronymReading::Noun};
  return entry;
}

TWordContext Between(std::u16string previous, std::u16string next) {
  TWordContext context;
  context.Previous = std::move(previous);
  context.Next = std::move(next);
  return context;
}

// A hand-made model: "the" before the word asks for the noun, "to" for the verb, and a word
// ending in -ers after it for the verb; the word's own bias leans to the noun.
THeteronymModelView HandModel(std::string& bytes) {
  bytes = WriteHeteronymModel({
      {Key(K::Form, u"record"), {0.5f, 0, 0}},
      {Key(K::Previous, u"the"), {3, -3, 0}},
      {Key(K::Previous, u"to"), {-3, 3, 0}},
      {Key(K::NextEnding, u"ers"), {-1, 1, 0}},
  });
  return THeteronymModelView(bytes);
}

TEST(HeteronymModelTest, TheFeatureThatCountedMostIsTheReason) {
  std::string bytes;
  const THeteronymModelView model = HandModel(bytes);
  const struct {
    TWordContext Context;
    THeteronymReading Reading;
    const char16_t* Reason;
  } kCases[] = {
      {Between(u"the", u""), THeteronymReading::Noun, u"after \"the\""},
      {Between(u"to", u"players"), THeteronymReading::Verb, u"after \"to\""},
      {Between(u"zz", u"players"), THeteronymReading::Verb, u"before \"players\""},
      // The verb's evidence (-ers) is outweighed by "the"; the reason is what pulled the other way.
      {Between(u"the", u"players"), THeteronymReading::Noun, u"after \"the\""},
  };
  for (const auto& c : kCases) {
    const auto decision = DecideByModel(model, Record(), c.Context);
    ASSERT_TRUE(decision.has_value()) << Utf16ToUtf8(c.Reason);
    EXPECT_EQ(decision->Reading, c.Reading) << Utf16ToUtf8(c.Reason);
    EXPECT_EQ(decision->Reason, c.Reason);
  }
}

// Where the model knows nothing of the neighbours, the hand cues decide; the word's own weights
// alone do not count as knowing the context.
TEST(HeteronymModelTest, NeighboursTheModelNeverSawFallBackOnTheCues) {
  std::string bytes;
  const THeteronymModelView model = HandModel(bytes);
  EXPECT_FALSE(DecideByModel(model, Record(), Between(u"they", u"it")).has_value());
  const THeteronymDecision decision =
      DecideHeteronymWith(&model, Record(), Between(u"they", u"it"));
  EXPECT_EQ(decision.Reading, THeteronymReading::Verb);
  EXPECT_EQ(decision.Reason, u"after \"they\"");
  // Without any model the cues decide everything.
  EXPECT_EQ(DecideHeteronymWith(nullptr, Record(), Between(u"to", u"")).Reason, u"after \"to\"");
}

// The features read the neighbours as the pipeline gives them: a missing neighbour is the edge
// of a phrase, and the heteronym's own flags count.
TEST(HeteronymModelTest, FeaturesDescribeTheContext) {
  TWordContext context = Between(u"", u"players");
  context.AfterNext = u"won";
  context.Capitalized = true;
  std::vector<std::u16string> texts;
  for (const THeteronymFeature& feature : HeteronymFeatures(Record(), context)) {
    texts.push_back(Utf8ToUtf16(std::to_string(static_cast<int>(feature.Kind))) + u":" +
                    feature.Text);
  }
  const auto has = [&texts](K kind, const std::u16string& text) {
    const std::u16string wanted = Utf8ToUtf16(std::to_string(static_cast<int>(kind))) + u":" + text;
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
  };
  EXPECT_TRUE(has(K::Form, u"record"));
  EXPECT_TRUE(has(K::Previous, u"<"));
  EXPECT_TRUE(has(K::Next, u"players"));
  EXPECT_TRUE(has(K::AfterNext, u"players won"));
  EXPECT_TRUE(has(K::NextEnding, u"ers"));
  EXPECT_TRUE(has(K::Around, u"< players"));
  EXPECT_TRUE(has(K::Capitalized, u""));
  EXPECT_FALSE(has(K::PreviousName, u""));
  EXPECT_TRUE(has(K::Cue, u"noun capitalized"));
}

}  // namespace
}  // namespace lexipulse
