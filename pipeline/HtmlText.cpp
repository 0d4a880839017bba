#include "pipeline/HtmlText.h"

#include <cstddef>
#include <cstdio>

#include "pattern/Utf.h"

namespace lexipulse {

namespace {

#define LEXIPULSE_HTML_HEAD_START                           \
  "<!DOCTYPE html>\n"                                       \
  "<html lang=\"en\">\n"                                    \
  "<head>\n"                                                \
  "<meta charset=\"utf-8\">\n"                              \
  "<title>Lexipulse</title>\n"                              \
  "<style>\n"                                               \
  ".text { white-space: pre-wrap; line-height: 1.6; }\n"    \
  ".p { font-weight: bold; text-decoration: underline; }\n" \
  ".s { text-decoration: underline; }\n"                    \
  ".g { text-decoration-style: dotted; }\n"
#define LEXIPULSE_HTML_HEAD_END \
  "</style>\n"                  \
  "</head>\n"                   \
  "<body>\n"                    \
  "<div class=\"text\">"

constexpr std::string_view kHead = LEXIPULSE_HTML_HEAD_START LEXIPULSE_HTML_HEAD_END;
// The circles of the pattern style are drawn over their letters, out of the text, so that the
// text copied from the page is the text as typed: a large dot over a stressed syllable, a ring
// over one with secondary stress, a small dot over the others. The letters are in b, i and span
// elements without attributes, which keeps a page of circles small and quick to write; a reader
// that ignores the style sheet still shows the stressed syllables bold.
constexpr std::string_view kCirclesHead = LEXIPULSE_HTML_HEAD_START
    ".circles { line-height: 2.4; }\n"
    ".circles b, .circles i, .circles span { position: relative; font-weight: inherit;\n"
    "  font-style: inherit; }\n"
    ".circles b::before, .circles i::before, .circles span::before { position: absolute;\n"
    "  left: 50%; bottom: 1.05em; transform: translateX(-50%); line-height: 1;\n"
    "  font-weight: normal; font-style: normal; }\n"
    ".circles b::before { content: \"\\25CF\"; font-size: 0.9em; }\n"
    ".circles i::before { content: \"\\25CB\"; font-size: 0.9em; }\n"
    ".circles span::before { content: \"\\25CF\"; font-size: 0.45em; bottom: 2.3em; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<div class=\"text circles\">";
#undef LEXIPULSE_HTML_HEAD_START
#undef LEXIPULSE_HTML_HEAD_END
constexpr std::string_view kTail =
    "</div>\n"
    "</body>\n"
    "</html>\n";

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// IsPlain tells a character that goes into the page as the ASCII byte it is.
bool IsPlain(char16_t c) {
  return (c >= 0x20 && c < 0x7F && c != u'&' && c != u'<' && c != u'>' && c != u'"') ||
         c == u'\t' || c == u'\n' || c == u'\r';
}

// AppendSpecial appends the character at i of text, one that is not plain, as UTF-8 or a
// reference, and returns the place after it (a surrogate pair is taken whole).
std::size_t AppendSpecial(std::u16string_view text, std::size_t i, std::string& out) {
  const char16_t c = text[i];
  switch (c) {
    case u'&':
      out += "&amp;";
      return i + 1;
    case u'<':
      out += "&lt;";
      return i + 1;
    case u'>':
      out += "&gt;";
      return i + 1;
    case u'"':
      out += "&quot;";
      return i + 1;
    default:
      break;
  }
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
    out += reference;
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (IsSurrogate(c)) {
    // A pair is encoded together; Utf16ToUtf8 also keeps a lone one as the converter does.
    const std::size_t length =
        i + 1 < text.size() && c < 0xDC00 && IsSurrogate(text[i + 1]) && text[i + 1] >= 0xDC00 ? 2
                                                                                               : 1;
    out += Utf16ToUtf8(text.substr(i, length));
    return i + length;
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return i + 1;
}

// AppendEscaped appends text as UTF-8 with what HTML needs escaped, straight into out. Most of
// a text is plain ASCII, copied a stretch at a time; the rest goes to AppendSpecial.
inline void AppendEscaped(std::u16string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t plain = i;
    while (plain < text.size() && IsPlain(text[plain])) ++plain;
    if (plain > i) {
      const std::size_t at = out.size();
      out.resize(at + (plain - i));
      for (std::size_t k = i; k < plain; ++k) out[at + (k - i)] = static_cast<char>(text[k]);
      i = plain;
    }
    if (i < text.size()) i = AppendSpecial(text, i, out);
  }
}

}  // namespace

std::string_view HtmlHead(THtmlMarks marks) {
  return marks == THtmlMarks::Circles ? kCirclesHead : kHead;
}
std::string_view HtmlTail() { return kTail; }

void AppendHtml(std::u16string_view text, std::span<const TStressedLetter> letters,
                std::string& out, bool guessed, THtmlMarks marks, std::size_t offset) {
  std::size_t done = 0;
  if (marks == THtmlMarks::Circles) {
    for (const TStressedLetter& letter : letters) {
      const std::size_t at = letter.Position + offset;
      if (at < done || at >= text.size()) continue;
      AppendEscaped(text.substr(done, at - done), out);
      const bool primary = letter.Level == TStressLevel::Primary;
      const bool secondary = letter.Level == TStressLevel::Secondary;
      out += primary ? "<b>" : secondary ? "<i>" : "<span>";
      AppendEscaped(text.substr(at, 1), out);
      out += primary ? "</b>" : secondary ? "</i>" : "</span>";
      done = at + 1;
    }
    AppendEscaped(text.substr(done), out);
    return;
  }
  for (std::size_t k = 0; k < letters.size();) {
    const std::size_t begin = letters[k].Position + offset;
    if (begin < done || begin >= text.size()) {
      ++k;
      continue;
    }
    const TStressLevel level = letters[k].Level;
    std::size_t end = begin + 1;
    ++k;
    while (k < letters.size() && letters[k].Position + offset == end && letters[k].Level == level &&
           end < text.size()) {
      ++end;
      ++k;
    }
    AppendEscaped(text.substr(done, begin - done), out);
    if (guessed) {
      out += level == TStressLevel::Primary ? "<span class=\"p g\">" : "<span class=\"s g\">";
    } else {
      out += level == TStressLevel::Primary ? "<span class=\"p\">" : "<span class=\"s\">";
    }
    AppendEscaped(text.substr(begin, end - begin), out);
    out += "</span>";
    done = end;
  }
  AppendEscaped(text.substr(done), out);
}

}  // namespace lexipulse
