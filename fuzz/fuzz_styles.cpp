#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Notation.h"
#include "fuzz/FuzzText.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/HtmlText.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {
namespace {

// PlainText undoes AppendHtml: tags dropped, the entities and references it writes decoded.
std::u16string PlainText(std::string_view html) {
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      FuzzCheck(i != std::string_view::npos, "an unclosed tag");
      continue;
    }
    if (html[i] != '&') {
      text += html[i];
      continue;
    }
    const std::size_t end = html.find(';', i);
    FuzzCheck(end != std::string_view::npos, "an unclosed entity");
    const std::string_view entity = html.substr(i + 1, end - i - 1);
    if (entity == "amp") {
      text += '&';
    } else if (entity == "lt") {
      text += '<';
    } else if (entity == "gt") {
      text += '>';
    } else if (entity == "quot") {
      text += '"';
    } else {
      FuzzCheck(entity.starts_with("#x"), "an unknown entity");
      text += Utf16ToUtf8(std::u16string(
          1, static_cast<char16_t>(std::stoul(std::string(entity.substr(2)), nullptr, 16))));
    }
    i = end;
  }
  return Utf8ToUtf16(text);
}

// BuiltIn is the embedded dictionary, built at the first input and kept for the whole run.
const TDictionary& BuiltIn() {
  static const TDictionary dictionary(BuiltInDictionaryLines());
  return dictionary;
}

}  // namespace
}  // namespace lexipulse

// The accents style changes the text only at the letters it notes, each an ASCII vowel letter
// given the accent of its level; the highlight style gives the text back as it is, with the
// letters of the same syllables, and its HTML gives it back once the markup is undone. The
// styles that mark syllables keep the text beneath their marks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipulse;
  if (size == 0) return 0;
  const auto choice = static_cast<unsigned>(data[0]);
  const std::u16string source =
      FuzzUtf16(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  TStressOptions options;
  options.Secondary = static_cast<TSecondaryStress>(choice % 3);
  options.Variant = (choice / 3) % 2 == 0 ? TVariant::American : TVariant::British;
  options.Style = TNotationStyle::Accents;
  TFinalParagraphsHost accents;
  TParagraphPlanner accentsPlanner(BuiltIn(), options);
  StressSourceText(source, accents, accentsPlanner);
  options.Style = TNotationStyle::Highlight;
  TFinalParagraphsHost highlight;
  TParagraphPlanner highlightPlanner(BuiltIn(), options);
  StressSourceText(source, highlight, highlightPlanner);

  const std::vector<std::u16string> input = SplitDelimited(source, u'\n');
  FuzzCheck(highlight.Paragraphs == input, "the highlight style changed the text");
  // The accents style marks the first letter of each syllable that the highlight style marks.
  std::vector<std::vector<TStressedLetter>> firstLetters = highlight.Letters;
  for (std::vector<TStressedLetter>& letters : firstLetters) OnePerSyllable(letters);
  FuzzCheck(firstLetters == accents.Letters, "the two styles mark different syllables");
  FuzzCheck(accents.Paragraphs.size() == input.size(), "the accents style lost a paragraph");
  for (std::size_t p = 0; p < input.size(); ++p) {
    std::u16string out = accents.Paragraphs[p];
    FuzzCheck(out.size() == input[p].size(), "the accents style changed a length");
    std::size_t previous = 0;
    for (std::size_t k = 0; k < accents.Letters[p].size(); ++k) {
      const TStressedLetter& letter = accents.Letters[p][k];
      FuzzCheck(k == 0 || letter.Position > previous, "letters out of order");
      previous = letter.Position;
      FuzzCheck(letter.Position < out.size(), "a letter beyond its paragraph");
      const char16_t typed = input[p][letter.Position];
      FuzzCheck(std::u16string_view(u"aeiouyAEIOUY").find(typed) != std::u16string_view::npos,
                "a marked letter that is no ASCII vowel");
      FuzzCheck(out[letter.Position] == MarkedLetter(typed, letter.Level), "a wrong accent");
      out[letter.Position] = typed;
    }
    FuzzCheck(out == input[p], "the accents style changed more than its marks");
    std::string html;
    AppendHtml(input[p], highlight.Letters[p], html);
    // Lone surrogates have no UTF-8 form the reader takes back; the rest must come back.
    if (Utf8ToUtf16(Utf16ToUtf8(input[p])) == input[p]) {
      FuzzCheck(PlainText(html) == input[p], "the HTML does not give the text back");
    }
  }

  // The styles that mark syllables, in either order: the marks style only adds its marks, the
  // capitals style only changes the case of letters, the pattern style keeps the text and its
  // HTML gives it back.
  options.Order =
      (choice / 6) % 2 == 0 ? TStressingOrder::RulesFirst : TStressingOrder::DictionaryFirst;
  auto run = [&](TNotationStyle style) {
    options.Style = style;
    TFinalParagraphsHost host;
    TParagraphPlanner planner(BuiltIn(), options);
    StressSourceText(source, host, planner);
    FuzzCheck(host.Paragraphs.size() == input.size(), "a style lost a paragraph");
    host.Letters.resize(input.size());
    return host;
  };
  const auto withoutMarks = [](const std::u16string& text) {
    std::u16string kept;
    for (const char16_t c : text) {
      if (c != u'\u02C8' && c != u'\u02CC') kept += c;
    }
    return kept;
  };
  const TFinalParagraphsHost marks = run(TNotationStyle::Marks);
  const TFinalParagraphsHost capitals = run(TNotationStyle::Capitals);
  const TFinalParagraphsHost pattern = run(TNotationStyle::Pattern);
  FuzzCheck(pattern.Paragraphs == input, "the pattern style changed the text");
  for (std::size_t p = 0; p < input.size(); ++p) {
    FuzzCheck(withoutMarks(marks.Paragraphs[p]) == withoutMarks(input[p]),
              "the marks style changed more than its marks");
    const std::u16string& upper = capitals.Paragraphs[p];
    FuzzCheck(upper.size() == input[p].size(), "the capitals style changed a length");
    for (std::size_t i = 0; i < upper.size(); ++i) {
      FuzzCheck(LatinLower(upper[i]) == LatinLower(input[p][i]),
                "the capitals style changed more than the case");
    }
    std::size_t previous = 0;
    for (std::size_t k = 0; k < pattern.Letters[p].size(); ++k) {
      const std::size_t at = pattern.Letters[p][k].Position;
      FuzzCheck(at < input[p].size() && (k == 0 || at > previous),
                "pattern letters out of order or beyond their paragraph");
      previous = at;
    }
    if (Utf8ToUtf16(Utf16ToUtf8(input[p])) == input[p]) {
      std::string circles;
      AppendHtml(input[p], pattern.Letters[p], circles, false, THtmlMarks::Circles);
      FuzzCheck(PlainText(circles) == input[p], "the pattern's HTML does not give the text back");
    }
  }
  return 0;
}
