#!/usr/bin/env bash
# Checks the handouts the window writes as another program reads them. For a short sample text
# in the highlight, accents, capitals and marks styles, the window (without a display) saves the result as ODF
# text and exports it as PDF; LibreOffice turns the ODF text into a PDF of its own. Then:
#   - pdftotext reads both PDFs: every word of the result comes out whole, spelt with its letters
#     (no ligature character U+FB00-U+FB06 for office, offshore, affluent, fifty), the accents
#     style's accented letters, the capitals style's capital syllables and the marks style's
#     stress marks included;
#   - the ODF text's content.xml draws the stressed letters of the highlight style, and only
#     those, bold and underlined; so does the document as LibreOffice reads it (written back as
#     flat ODF text), and LibreOffice's PDF sets text in a bold font;
#   - pdftoppm draws the first page of LibreOffice's PDF of the highlight style as a PNG, and a
#     crop of its first lines, to look at.
# The expected words and stressed letters come from lexipulse-cli for the same text.
#
# Usage: tools/handout-check.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR holds the built window_handout_export and lexipulse-cli (default: build);
#   OUT_DIR receives the documents, the texts and the pictures (default: BUILD_DIR/handout-check).
# Needs soffice (LibreOffice), pdftotext, pdftoppm and pdffonts (poppler-utils) and python3.
# Exits 0 when every check holds, 1 when one fails, 2 when something needed is missing.
set -u

build=${1:-build}
out=${2:-$build/handout-check}
export=$build/tests/window/window_handout_export
cli=$build/cli/lexipulse-cli

missing=()
for tool in soffice pdftotext pdftoppm pdffonts python3; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
for program in "$export" "$cli"; do
  [ -x "$program" ] || missing+=("$program (build it first)")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "handout-check: missing: ${missing[*]}" >&2
  echo "handout-check: make handout-check installs LibreOffice and poppler-utils and builds both programs" >&2
  exit 2
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}"/lo "$out"/*.odt "$out"/*.pdf "$out"/*.txt "$out"/*.png
mkdir -p "$out/lo"

failures=0
fail() {
  echo "handout-check: FAILED: $*" >&2
  failures=$((failures + 1))
}

# The sample: words a font may set with a ligature (ff, fi, ffi), and a title line.
sample=$out/sample.txt
cat >"$sample" <<'EOF'
An office handout
The official photographer left the office for an offshore island.
Fifty affluent families found the efficient ferry delightful.
EOF

# LibreOffice runs with a profile of its own, so that neither a running instance nor the user's
# settings change what it does.
profile="file://$out/lo-profile"

for style in highlight accents capitals marks; do
  if ! QT_QPA_PLATFORM=offscreen "$export" "$style" "$sample" "$out/$style.odt" \
      "$out/$style.pdf" 2>"$out/$style-export.log"; then
    fail "$style: the window could not save or export the result:"
    cat "$out/$style-export.log" >&2
    continue
  fi
  if ! soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$out/lo" \
      "$out/$style.odt" >"$out/$style-soffice.log" 2>&1 || [ ! -s "$out/lo/$style.pdf" ]; then
    fail "$style: LibreOffice could not turn $style.odt into a PDF:"
    cat "$out/$style-soffice.log" >&2
    continue
  fi
  # LibreOffice's own reading of the highlight style's document, its bold and underline included.
  if [ "$style" = highlight ] && ! soffice -env:UserInstallation="$profile" --headless \
      --convert-to fodt --outdir "$out/lo" "$out/$style.odt" >>"$out/$style-soffice.log" 2>&1; then
    fail "$style: LibreOffice could not write $style.odt back as flat ODF text"
  fi
  # The result as lexipulse-cli writes it for the same text: the text with its marks, or the
  # HTML document whose spans name the stressed letters.
  if [ "$style" = highlight ]; then
    "$cli" --quiet --style html "$sample" >"$out/$style-expected.html"
  else
    "$cli" --quiet --style "$style" "$sample" >"$out/$style-expected.txt"
  fi
  for pdf in "$out/$style.pdf" "$out/lo/$style.pdf"; do
    text=${pdf%.pdf}.txt
    if ! pdftotext -enc UTF-8 "$pdf" "$text"; then
      fail "pdftotext cannot read $pdf"
      continue
    fi
    echo "== pdftotext ${pdf#"$out"/}"
    sed -e '/^\f*$/d' "$text"
  done
done

# The texts, the content.xml and the PDFs' fonts are judged in one place.
python3 - "$out" "$sample" <<'PYTHON' || failures=$((failures + $?))
import html
import os
import re
import subprocess
import sys
import unicodedata
import zipfile
import xml.etree.ElementTree as ET

out, sample = sys.argv[1], sys.argv[2]
failed = []

def fail(message):
    failed.append(message)
    print("handout-check: FAILED: " + message, file=sys.stderr)

def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()

def words(text):
    return text.split()

LIGATURES = re.compile("[\uFB00-\uFB06]")
LIGATURE_WORDS = ["office", "offshore", "affluent", "fifty"]

# The text each style's result reads as, from lexipulse-cli: the accents, capitals and marks
# styles' text, or the highlight style's text as typed; and the highlight style's stressed
# letters in order, with their level: p (bold and underlined), s (underlined).
expected = {}
stressed = []
for style in ("accents", "capitals", "marks"):
    if os.path.exists(os.path.join(out, style + "-expected.txt")):
        expected[style] = read(os.path.join(out, style + "-expected.txt"))
if os.path.exists(os.path.join(out, "highlight-expected.html")):
    document = read(os.path.join(out, "highlight-expected.html"))
    body = re.search(r'<div class="text">(.*)</div>', document, re.S)
    if body is None:
        fail("lexipulse-cli --style html wrote no text block")
    else:
        marked = body.group(1)
        stressed = [(m.group(1), html.unescape(m.group(2)))
                    for m in re.finditer(r'<span class="([ps])">(.*?)</span>', marked)]
        expected["highlight"] = html.unescape(re.sub(r"<[^>]*>", "", marked))
        if not stressed:
            fail("lexipulse-cli marked no stressed letter in the sample")

if "marks" in expected and "\u02c8" not in expected["marks"]:
    fail("marks: lexipulse-cli put no stress mark in the sample")
if "capitals" in expected and expected["capitals"] == read(sample):
    fail("capitals: lexipulse-cli put no syllable in capitals in the sample")

def plain(word):
    """The word without accents or stress marks, as the ligature words are spelt."""
    return "".join(c for c in unicodedata.normalize("NFD", word)
                   if not unicodedata.combining(c) and c not in "\u02c8\u02cc")

for style, result in expected.items():
    want = words(result)
    for maker, pdf_text in (("Qt", os.path.join(out, style + ".txt")),
                            ("LibreOffice", os.path.join(out, "lo", style + ".txt"))):
        if not os.path.exists(pdf_text):
            fail(f"{style}: no text of {maker}'s PDF")
            continue
        got = read(pdf_text)
        found = LIGATURES.findall(got)
        if found:
            fail(f"{style}: {maker}'s PDF reads with ligature characters "
                 + " ".join(f"U+{ord(c):04X}" for c in sorted(set(found))))
        got_words = words(got)
        for word in want:
            if word not in got_words:
                fail(f"{style}: {maker}'s PDF lacks the word {word!r} whole")
        for base in LIGATURE_WORDS:
            if not any(plain(w).lower().strip(".,") == base for w in got_words):
                fail(f"{style}: {maker}'s PDF lacks {base!r} spelt with its letters")
        if style == "accents":
            accented = [c for c in unicodedata.normalize("NFC", result) if c in "áéíóúý"]
            if not accented:
                fail("accents: lexipulse-cli put no accent on the sample")
            got_accented = [c for c in unicodedata.normalize("NFC", got) if c in "áéíóúý"]
            # The title has none (it is the sample's first line as typed); the key's follow.
            if accented and got_accented[:len(accented)] != accented:
                fail(f"accents: {maker}'s PDF holds the accented letters "
                     f"{''.join(got_accented)!r}, the result {''.join(accented)!r}")

# The letters an ODF document draws bold and underlined (p), underlined only (s) or bold only (b),
# in order, each with the look of its style and of the elements around it. The title paragraph
# is bold by its own style, so only the paragraphs after it count.
NS = {
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
}

def q(prefix, name):
    return "{" + NS[prefix] + "}" + name

def drawn_letters(root):
    looks = {}
    for style in root.iter(q("style", "style")):
        props = style.find("style:text-properties", NS)
        if props is None:
            continue
        weight = props.get(q("fo", "font-weight"), "normal")
        underline = props.get(q("style", "text-underline-style"), "none")
        bold = weight == "bold" or (weight.isdigit() and int(weight) >= 600)
        looks[style.get(q("style", "name"))] = (bold, underline != "none")
    drawn = []
    def walk(element, bold, underlined):
        look = looks.get(element.get(q("text", "style-name")), (False, False))
        bold, underlined = bold or look[0], underlined or look[1]
        def add(text):
            for c in text or "":
                if bold or underlined:
                    drawn.append(("p" if bold and underlined else "s" if underlined else "b", c))
        add(element.text)
        for child in element:
            walk(child, bold, underlined)
            add(child.tail)
    body = root.find(".//office:text", NS)
    paragraphs = [] if body is None else list(body.iter(q("text", "p")))
    for paragraph in paragraphs[1:]:
        walk(paragraph, False, False)
    return drawn

def check_drawn(what, root):
    drawn = drawn_letters(root)
    if drawn != stressed:
        fail(f"highlight: {what} draws " + repr("".join(l + c for l, c in drawn))
             + " bold/underlined, the stressed letters are "
             + repr("".join(l + c for l, c in stressed)))
    else:
        print(f"== {what}: {len(drawn)} stressed letters bold and underlined, as "
              "lexipulse-cli marks them: " + " ".join(c for _, c in drawn))

# The .odt the window saved in the highlight style, and the same document as LibreOffice read it
# (written back as flat ODF text), draw exactly the stressed letters.
odt = os.path.join(out, "highlight.odt")
if os.path.exists(odt):
    with zipfile.ZipFile(odt) as archive:
        check_drawn("content.xml", ET.fromstring(archive.read("content.xml")))
fodt = os.path.join(out, "lo", "highlight.fodt")
if os.path.exists(fodt):
    check_drawn("LibreOffice's reading of it", ET.parse(fodt).getroot())
elif os.path.exists(odt):
    fail("highlight: LibreOffice wrote no flat ODF text of highlight.odt")

lo_pdf = os.path.join(out, "lo", "highlight.pdf")
if os.path.exists(lo_pdf):
    fonts = subprocess.run(["pdffonts", lo_pdf], capture_output=True, text=True).stdout
    if "Bold" not in fonts:
        fail("highlight: LibreOffice's PDF sets no text in a bold font:\n" + fonts)

# The status counts the failures, up to a number a shell status holds.
sys.exit(min(len(failed), 100))
PYTHON

# The first page of LibreOffice's PDF of the highlight style, and its first lines alone.
if [ -s "$out/lo/highlight.pdf" ]; then
  if pdftoppm -f 1 -l 1 -r 110 -singlefile -png "$out/lo/highlight.pdf" "$out/highlight-page" &&
      pdftoppm -f 1 -l 1 -r 110 -singlefile -gray -x 70 -y 90 -W 640 -H 260 -png \
        "$out/lo/highlight.pdf" "$out/highlight-lines"; then
    echo "== pictures: $out/highlight-page.png, $out/highlight-lines.png"
  else
    fail "pdftoppm cannot draw LibreOffice's PDF of the highlight style"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "handout-check: $failures check(s) failed; the documents are in $out" >&2
  exit 1
fi
echo "handout-check: every check holds; the documents are in $out"
