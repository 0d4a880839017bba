#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Notation.h"

namespace lexipulse {

// TTextSpan is a stretch of a text, from Start up to End, in UTF-16 code units. Guessed tells
// that the word there was stressed by the stress model's guess rather than left undecided.
struct TTextSpan {
  std::size_t Start = 0;
  std::size_t End = 0;
  bool Guessed = false;

  friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

// TResultText is the result of a run as it stands after a paragraph: the paragraphs done so
// far in their stressed form, followed by those still to come as they were read, joined by
// line feeds. It is a view into the running pipeline, valid until the run returns, so a host
// pulls the text (or only the paragraphs it needs) when it repaints instead of receiving a
// copy of the whole text after every paragraph.
class TResultText {
 public:
  explicit TResultText(const std::vector<std::u16string>& paragraphs) : _Paragraphs(paragraphs) {}

  // Text is the whole result, the paragraphs joined with LF.
  std::u16string Text() const;
  std::size_t ParagraphCount() const { return _Paragraphs.size(); }
  const std::u16string& Paragraph(std::size_t index) const { return _Paragraphs[index]; }
  // ParagraphsDone counts the paragraphs already in their final form.
  std::size_t ParagraphsDone() const { return _ParagraphsDone; }
  bool Complete() const { return _ParagraphsDone == _Paragraphs.size(); }

  void SetParagraphsDone(std::size_t count) { _ParagraphsDone = count; }

  // Letters are the stressed letters of a paragraph done, positions counted in that paragraph,
  // in the accents and highlight styles (drawn by a front end in the highlight style); empty in
  // the classic style and for paragraphs still to come.
  const std::vector<TStressedLetter>& Letters(std::size_t index) const;
  void SetLetters(const std::vector<std::vector<TStressedLetter>>* letters) { _Letters = letters; }

  // UnknownWords are where the words of a paragraph done lie that went to the engine and were
  // decided by neither a rule nor the dictionary (TExplanation::Unknown), and those whose
  // stress is the stress model's guess (Guessed set): for each, the run of
  // word characters of its item as the result shows the item, positions counted in that
  // paragraph, in order. Empty for paragraphs still to come, and for all when the host did not
  // ask for them (TStressHost::NotesUnknownWords).
  const std::vector<TTextSpan>& UnknownWords(std::size_t index) const;
  void SetUnknownWords(const std::vector<std::vector<TTextSpan>>* words) { _UnknownWords = words; }

 private:
  const std::vector<std::u16string>& _Paragraphs;
  const std::vector<std::vector<TStressedLetter>>* _Letters = nullptr;
  const std::vector<std::vector<TTextSpan>>* _UnknownWords = nullptr;
  std::size_t _ParagraphsDone = 0;
};

// TStressHost is everything the window shows during a run. The pipeline calls these on the
// thread that runs it (the window's UI thread), in a fixed order, and never touches a control
// itself.
class TStressHost {
 public:
  virtual ~TStressHost() = default;

  // ClearResult empties the result (no lines).
  virtual void ClearResult() = 0;
  virtual std::u16string GetCaption() = 0;
  virtual void SetCaption(const std::u16string& text) = 0;
  virtual void SetParagraphProgress(int position, int maximum) = 0;
  virtual void SetWordProgress(int position, int maximum) = 0;
  // PumpEvents lets the host process its pending events; a nested run may start inside it.
  virtual void PumpEvents() = 0;
  // Interrupted tells whether the run is to end now, asked after every PumpEvents and after
  // AppendResultLine, which a host may spend writing the last of its result with events pumped
  // in between. On true the pipeline returns at once, without its (other) closing calls, and the
  // host does whatever closing it wants; the result text it was last given is still valid during
  // this call.
  virtual bool Interrupted() { return false; }
  virtual void SetStatus(const std::u16string& text) = 0;
  virtual void ShowWord(const std::u16string& text) = 0;
  // SetResultText replaces the whole result by text as one update; its lines are the pieces
  // between CR LF, lone CR or lone LF breaks.
  virtual void SetResultText(const TResultText& text) = 0;
  // AppendResultLine adds one line after the last line of the result.
  virtual void AppendResultLine(const std::u16string& text) = 0;
  // ResetProgress sets the word progress, then the paragraph progress, to 0.
  virtual void ResetProgress() = 0;
  // NotesUnknownWords tells whether the host wants the unknown words of each paragraph done
  // (TResultText::UnknownWords); a host that does not is spared finding them.
  virtual bool NotesUnknownWords() const { return false; }
};

}  // namespace lexipulse
