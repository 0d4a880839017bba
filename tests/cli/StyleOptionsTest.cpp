/*
 * Checks how the console parses and applies its notation options: ParseArguments is tested
 * directly for --style, --secondary and --variant, and RunCli runs the whole console on small
 * inputs to compare its exact output, exit status and messages. For the HTML and pattern styles
 * the body is cut out between HtmlHead and HtmlTail, then PlainText strips it back so it can be
 * compared with the input byte for byte. This proves the writers add only tags and escapes and
 * keep the text as typed. Usage mistakes are expected to exit with status 2 and write nothing on
 * standard output.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConsoleFrontEnd.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/HtmlText.h"
#include "pipeline/SampleText.h"
#include "tests/cli/ConsoleRun.h"

namespace lexipulse {
namespace {

// PlainText undoes the HTML body: tags dropped, the entities and references the writer uses
// turned back into their characters.
std::string PlainText(std::string html) {
  std::string text;
  // The loop walks the HTML byte by byte; on '<' it jumps i to the closing '>', and the loop's ++i
  // then resumes just after the tag.
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      continue;
    }
    if (html[i] == '&') {
      // The entity is the text between '&' and ';', so "&#x1;" gives "#x1"; only the four named
      // entities and hexadecimal references are expected.
      const std::size_t end = html.find(';', i);
      const std::string entity = html.substr(i + 1, end - i - 1);
      if (entity == "amp")
        text += '&';
      else if (entity == "lt")
        text += '<';
      else if (entity == "gt")
        text += '>';
      else if (entity == "quot")
        text += '"';
      else if (entity.starts_with("#x"))
        text += Utf16ToUtf8(std::u16string(1, char16_t(std::stoi(entity.substr(2), nullptr, 16))));
      else
        ADD_FAILURE() << "unexpected entity " << entity;
      // Leaving i on the ';' lets the loop's ++i step past the whole entity.
      i = end;
      continue;
    }
    // Every other byte, including each byte of a multibyte UTF-8 letter, is copied unchanged.
    text += html[i];
  }
  return text;
}

TEST(StyleCommandLineTest, StylesSecondaryAndVariantsAreParsed) {
  // With no arguments the defaults are the classic style, no HTML, no secondary stress and the
  // American variant.
  const TCommand none = ParseArguments({});
  EXPECT_EQ(none.Style, TNotationStyle::Classic);
  EXPECT_FALSE(none.Html);
  EXPECT_EQ(none.Secondary, TSecondaryStress::None);
  EXPECT_EQ(none.Variant, TVariant::American);
  EXPECT_EQ(ParseArguments({"--style", "accents"}).Style, TNotationStyle::Accents);
  EXPECT_EQ(ParseArguments({"--style=classic"}).Style, TNotationStyle::Classic);
  // --style=html is parsed as the Highlight style with the Html flag set, so the HTML document is
  // the highlight style written as markup.
  const TCommand html = ParseArguments({"--style=html"});
  EXPECT_EQ(html.Style, TNotationStyle::Highlight);
  EXPECT_TRUE(html.Html);
  EXPECT_EQ(ParseArguments({"--secondary"}).Secondary, TSecondaryStress::BeforePrimary);
  EXPECT_EQ(ParseArguments({"--secondary=before"}).Secondary, TSecondaryStress::BeforePrimary);
  EXPECT_EQ(ParseArguments({"--secondary=all"}).Secondary, TSecondaryStress::All);
  EXPECT_EQ(ParseArguments({"--secondary=all", "--secondary=before"}).Secondary,
            TSecondaryStress::BeforePrimary);
  EXPECT_EQ(ParseArguments({"--variant", "british"}).Variant, TVariant::British);
  EXPECT_EQ(ParseArguments({"--variant=american"}).Variant, TVariant::American);
  // The last choice counts, as with most programs.
  EXPECT_EQ(ParseArguments({"--style=html", "--style=accents"}).Html, false);
}

// --secondary=before names the window's "Before the Primary" and writes, in every style, what
// the bare --secondary writes, which marks more than no option does.
TEST(StyleOptionsTest, SecondaryBeforeIsTheBareSecondary) {
  const std::string input = "Photographic examination of the understanding\n";
  for (const char* style : {"classic", "accents", "html"}) {
    SCOPED_TRACE(style);
    const TRun bare = RunCli({"--style", style, "--secondary"}, input);
    const TRun before = RunCli({"--style", style, "--secondary=before"}, input);
    // Comparing with the run without --secondary shows the option really marks something in each
    // style.
    const TRun none = RunCli({"--style", style}, input);
    ASSERT_EQ(before.Status, 0) << before.Err;
    EXPECT_EQ(before.Out, bare.Out);
    EXPECT_EQ(before.Err, bare.Err);
    EXPECT_NE(before.Out, none.Out);
  }
}

TEST(StyleOptionsTest, MistakesAreUsageErrors) {
  const struct {
    std::vector<std::string> Args;
    const char* Message;
  } kCases[] = {
      {{"--style", "bold"},
       "unknown style 'bold' (choose classic, accents, capitals, marks, html or pattern)"},
      {{"--style"}, "option '--style' needs a value"},
      {{"--style="}, "unknown style ''"},
      {{"--variant", "australian"}, "unknown variant 'australian' (choose american or british)"},
      {{"--secondary=some"}, "unrecognized option '--secondary=some'"},
      {{"--secondary=Before"}, "unrecognized option '--secondary=Before'"},
      // The window's names of the other choices are no options of the console.
      {{"--style=highlight"},
       "unknown style 'highlight' (choose classic, accents, capitals, marks, html or pattern)"},
      {{"--secondary=off"}, "unrecognized option '--secondary=off'"},
      {{"--secondary=before-primary"}, "unrecognized option '--secondary=before-primary'"},
  };
  // The message is looked for as a substring of standard error, so "unknown style ''" matches even
  // when the full message continues with the list of choices.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Message);
    const TRun run = RunCli(c.Args, "Photograph\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
}

TEST(StyleOptionsTest, AccentsKeepTheTextAsTyped) {
  const TRun run =
      RunCli({"--style", "accents"},
             "The photographer developed the photographs.\r\nAn ELEPHANT, acceptable!\nBig "
             "ELEPHANT and ME\n");
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Only the stressed vowel changes, e→é, o→ó and E→É in capitals; "ME" and both CR LF and LF
  // breaks stay as typed.
  EXPECT_EQ(run.Out,
            "The phot\xC3\xB3grapher dev\xC3\xA9loped the ph\xC3\xB3tographs.\r\nAn "
            "\xC3\x89LEPHANT, acc\xC3\xA9ptable!\nBig \xC3\x89LEPHANT and ME\n");
}

TEST(StyleOptionsTest, HtmlIsADocumentOfTheTextAsTyped) {
  // The input holds markup characters, quotes, a two-byte é, a tab, the control byte 0x01 and a CR
  // LF ending, each of which the writer must escape or keep.
  const std::string input = "Photographic <b> & \"quotes\" caf\xC3\xA9\n\tPhotograph\x01 line\r\n";
  const TRun run = RunCli({"--style=html", "--secondary"}, input);
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_TRUE(run.Out.starts_with(HtmlHead())) << run.Out;
  ASSERT_TRUE(run.Out.ends_with(HtmlTail())) << run.Out;
  const std::string body =
      run.Out.substr(HtmlHead().size(), run.Out.size() - HtmlHead().size() - HtmlTail().size());
  // Escapes are &lt;, &gt;, &amp;, &quot; and &#x1; for the control byte; é, the tab and the line
  // breaks pass through unescaped.
  EXPECT_EQ(body,
            "Ph<span class=\"s\">o</span>togr<span class=\"p\">a</span>phic &lt;b&gt; &amp; "
            "&quot;quotes&quot; caf\xC3\xA9\n\tPh<span class=\"p\">o</span>tograph&#x1; line\r\n");
  // The round trip must give back the exact input, so no character is lost, added or re-encoded.
  EXPECT_EQ(PlainText(body), input);
  EXPECT_NE(run.Out.find("<meta charset=\"utf-8\">"), std::string::npos);
}

// The pattern style puts the letter of each syllable of a marked word in an element of its
// level, which the head's style sheet draws a circle over; taking the tags out gives the input.
TEST(StyleOptionsTest, PatternIsADocumentOfTheTextWithALetterPerSyllable) {
  const std::string input = "Photographic <b> & photograph\r\nthe PHOTOGRAPHS\n";
  const TRun run = RunCli({"--style=pattern", "--secondary"}, input);
  ASSERT_EQ(run.Status, 0) << run.Err;
  ASSERT_TRUE(run.Out.starts_with(HtmlHead(THtmlMarks::Circles))) << run.Out;
  ASSERT_TRUE(run.Out.ends_with(HtmlTail())) << run.Out;
  // The head with circle marks differs from the default head, so its own length is used to cut out
  // the body.
  const std::size_t head = HtmlHead(THtmlMarks::Circles).size();
  const std::string body = run.Out.substr(head, run.Out.size() - head - HtmlTail().size());
  // Each syllable's vowel gets one element, and the element differs by level: <b> for one level,
  // <i> for another, a bare <span> for the rest.
  EXPECT_EQ(body,
            "Ph<i>o</i>t<span>o</span>gr<b>a</b>ph<span>i</span>c &lt;b&gt; &amp; "
            "ph<b>o</b>t<span>o</span>gr<span>a</span>ph\r\nthe "
            "PH<b>O</b>T<span>O</span>GR<span>A</span>PHS\n");
  EXPECT_EQ(PlainText(body), input);
  EXPECT_NE(run.Out.find(".circles b::before"), std::string::npos) << "the circles are drawn";
}

// In the dictionary-first order a word the stress model guessed has its letters in a class of
// their own, beside the classes of their levels; known and formed words do not.
TEST(StyleOptionsTest, HtmlSetsGuessedLettersApart) {
  const std::string input = "The blorfen developed unfollowed\n";
  const TRun run = RunCli({"--style=html", "--prefer-dictionary"}, input);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string body =
      run.Out.substr(HtmlHead().size(), run.Out.size() - HtmlHead().size() - HtmlTail().size());
  // "blorfen", unknown to the dictionary, gets the extra class "g" beside "p"; "developed" and the
  // formed word "unfollowed" get only "p".
  EXPECT_EQ(body,
            "The bl<span class=\"p g\">o</span>rfen dev<span class=\"p\">e</span>loped "
            "unf<span class=\"p\">o</span>llowed\n");
  EXPECT_EQ(PlainText(body), input);
  EXPECT_NE(run.Out.find(".g {"), std::string::npos) << "the class is styled";
}

TEST(StyleOptionsTest, HtmlOfTheSampleGivesTheSampleBack) {
  const TRun classic = RunCli({"--sample"});
  const TRun html = RunCli({"--sample", "--style", "html", "--secondary=all"});
  ASSERT_EQ(html.Status, 0) << html.Err;
  const std::string body =
      html.Out.substr(HtmlHead().size(), html.Out.size() - HtmlHead().size() - HtmlTail().size());
  // The sample is joined with LF and given a final LF, which is the form the HTML body is expected
  // to reproduce.
  const std::string sample = Utf16ToUtf8(JoinDelimited(SplitLines(SampleText()), u'\n')) + "\n";
  EXPECT_EQ(PlainText(body), sample);
  EXPECT_NE(body.find("<span class=\"p\">"), std::string::npos);
  EXPECT_NE(body.find("<span class=\"s\">"), std::string::npos);
  // The classic style of the sample is what it always was: not the text as typed.
  EXPECT_NE(classic.Out, sample);
}

TEST(StyleOptionsTest, ExplainWritesTheWordInTheChosenStyle) {
  const TRun run =
      RunCli({"--explain", "--style", "accents", "--secondary", "Photographic", "Cafe"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Each --explain line is the word, its form in the chosen style and the reason, separated by
  // tabs; with --secondary, ò marks the secondary vowel and á the primary one.
  EXPECT_EQ(run.Out,
            "Photographic\tPh\xC3\xB2togr\xC3\xA1phic\tPolish Rule\n"
            "Cafe\tCafe\tshort word, left as it is\n");
}

TEST(StyleOptionsTest, ExplainSaysWhenABritishFormWasUsed) {
  const TRun run =
      RunCli({"--explain", "--variant", "british", "garages", "laboratory", "photograph"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Under the British variant the reason is prefixed with "British form, in place of" followed by
  // the reason the American form would have had.
  EXPECT_EQ(run.Out,
            "garages\tg\xC3\x81rages\tBritish form, in place of dictionary garage+s found\n"
            "laboratory\tlab\xC3\x93ratory\tBritish form, in place of Oratory Rule\n"
            "photograph\tph\xC3\x93tograph\t1st Greek Rule\n");
  // The American default names no British form.
  const TRun american = RunCli({"--explain", "garages"});
  EXPECT_EQ(american.Out, "garages\tgar\xC3\x81ges\tdictionary garage+s found\n");
}

}  // namespace
}  // namespace lexipulse
