#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Notation.h"

namespace lexipulse {

// THtmlMarks is how AppendHtml marks its letters: Letters wraps stressed letters in formatting,
// Circles draws a circle over the letter of each syllable of the pattern style.
enum class THtmlMarks { Letters, Circles };

// HtmlMarksOf is how the HTML of style marks its letters.
constexpr THtmlMarks HtmlMarksOf(TNotationStyle style) {
  return style == TNotationStyle::Pattern ? THtmlMarks::Circles : THtmlMarks::Letters;
}

// HtmlHead is the start of the HTML document of the highlight style (lexipulse-cli --style html,
// a formatted copy), up to the element that holds the text, with the rules that draw the marks;
// HtmlTail closes it. The text goes in between as AppendHtml writes it, line breaks and spaces
// as typed (the element keeps white space).
std::string_view HtmlHead(THtmlMarks marks = THtmlMarks::Letters);
std::string_view HtmlTail();

// AppendHtml appends text (UTF-16) to out as UTF-8 HTML: &, <, > and " escaped, control
// characters other than tab, line feed and carriage return as character references, and the
// stressed letters wrapped, adjacent letters of one level together: primary stress in
// <span class="p"> (bold, underlined), secondary in <span class="s"> (underlined). Letters
// are positions in text, in ascending order. guessed tells that the stress model guessed the
// letters of a word the dictionary lacks: their spans get the class g as well (a dotted line).
// With Circles, each letter's character alone goes in a b element (primary stress), an i
// (secondary) or a span (unstressed), which the head's rules draw as a circle over it.
// offset is added to each letter's position (the letters of a word, counted from its run, in
// the text of its item).
void AppendHtml(std::u16string_view text, std::span<const TStressedLetter> letters,
                std::string& out, bool guessed = false, THtmlMarks marks = THtmlMarks::Letters,
                std::size_t offset = 0);

}  // namespace lexipulse
