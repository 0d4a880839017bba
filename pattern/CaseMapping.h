#pragma once

#include <string>
#include <string_view>

namespace lexipulse {

// IsAsciiWordChar tells whether c is a word character of the patterns, which match \w without
// Unicode properties: an ASCII letter, a digit or the underscore.
constexpr bool IsAsciiWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

// IsAsciiWordRun tells whether text is a non-empty run of word characters.
bool IsAsciiWordRun(std::u16string_view text);

// AsciiLower maps A-Z to a-z and leaves every other code unit (or byte) as it is.
template <typename TChar>
constexpr TChar AsciiLower(TChar c) {
  return c >= TChar('A') && c <= TChar('Z') ? static_cast<TChar>(c - TChar('A') + TChar('a')) : c;
}

// AsciiUpperCase maps a-z to A-Z and leaves every other code unit as it is.
std::u16string AsciiUpperCase(const std::u16string& text);
// AsciiLowerCase maps A-Z to a-z and leaves every other code unit as it is.
std::u16string AsciiLowerCase(const std::u16string& text);
// UnicodeUpperCase maps every code unit through simple Unicode case mapping, one unit to one
// unit, so the length never changes (é becomes É; surrogates stay as they are).
std::u16string UnicodeUpperCase(const std::u16string& text);
// UnicodeLowerCase is the lower-case counterpart of UnicodeUpperCase.
std::u16string UnicodeLowerCase(const std::u16string& text);

}  // namespace lexipulse
