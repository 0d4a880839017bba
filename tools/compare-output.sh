#!/usr/bin/env bash
# Runs the console of a reference commit and a candidate console on the same generated inputs
# and option sets, and reports for each run whether standard output, standard error, the exit
# status and the files written are the same, byte for byte. Exit status 0 when every run is the
# same, 1 when one differs, 2 when the comparison itself cannot run.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: tools/compare-output.sh [--reference REF] [--candidate PATH] [--keep DIR] [--jobs N]
                               [--homographs DIR] [--only REGEX]
Builds lexipulse-cli of the git ref REF once (cached in build-reference/<sha>/), runs it and
the candidate on generated inputs with each option set, and prints one line per run: "same",
or "DIFFERS" with the first differing lines.

  --reference REF    the commit whose console is the reference (default b6945e4)
  --candidate PATH   the console to check (default build/cli/lexipulse-cli)
  --keep DIR         keep the inputs, the list of runs, the report and the outputs of the runs
                     that differ in DIR (otherwise a temporary folder, removed at the end)
  --jobs N           pairs of runs at once (default 2)
  --homographs DIR   the Wikipedia Homograph Data, whose sentences are one of the inputs
                     (default data/homographs, the copy in the repository;
                     left out when absent)
  --only REGEX       only the runs whose line in the report matches REGEX (awk's extended
                     regular expressions), e.g. --only 'html.*long-line'

Exit status: 0 when every run is the same, 1 when one differs, 2 on an error of this script.
EOF
}

die() {
  echo "compare-output: $*" >&2
  exit 2
}

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || die "not inside a git repository"
reference=b6945e4
candidate=$root/build/cli/lexipulse-cli
keep=
jobs=2
homographs=$root/data/homographs
only=

while [ $# -gt 0 ]; do
  arg=$1
  shift
  name=$arg
  case $arg in
    --*=*) name=${arg%%=*} value=${arg#*=} ;;
  esac
  case $name in
    --reference | --candidate | --keep | --jobs | --homographs | --only)
      if [ "$name" = "$arg" ]; then
        [ $# -gt 0 ] || die "$name needs a value"
        value=$1
        shift
      fi
      case $name in
        --reference) reference=$value ;;
        --candidate) candidate=$value ;;
        --keep) keep=$value ;;
        --jobs) jobs=$value ;;
        --homographs) homographs=$value ;;
        --only) only=$value ;;
      esac
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "compare-output: unknown argument '$arg'" >&2
      usage >&2
      exit 2
      ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || die "--jobs needs a positive number, not '$jobs'"
for tool in cmake ninja perl iconv cmp diff timeout xargs tar; do
  command -v "$tool" >/dev/null || die "$tool is missing"
done

# Whatever this run creates outside the work folder is removed when it ends, on every path.
temporaries=()
cleanup() {
  local path
  for path in "${temporaries[@]}"; do
    chmod -R u+w -- "$path" 2>/dev/null || true
    rm -rf -- "$path"
  done
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

# The reference console is built from an export of the commit outside the repository, in
# Release, and only the console target; the binary is kept per commit, so a rerun reuses it.
sha=$(git -C "$root" rev-parse --verify --quiet "$reference^{commit}") ||
  die "'$reference' is not a commit of $root"
cache=$root/build-reference/$sha
referenceCli=$cache/lexipulse-cli
if [ -x "$referenceCli" ]; then
  echo "Reference: $reference ($sha), built before: $referenceCli"
else
  echo "Reference: $reference ($sha), building lexipulse-cli (Release) ..."
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/lexipulse-reference.XXXXXX")
  temporaries+=("$scratch")
  mkdir "$scratch/src"
  git -C "$root" archive --format=tar "$sha" | tar -x -C "$scratch/src"
  if ! { cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release &&
    cmake --build "$scratch/build" --target lexipulse-cli -j "$jobs"; } >"$scratch/build.log" 2>&1; then
    tail -n 30 "$scratch/build.log" >&2
    die "the reference console did not build (the log's end is above)"
  fi
  mkdir -p "$cache"
  cp "$scratch/build/cli/lexipulse-cli" "$cache/lexipulse-cli.$$"
  mv -f "$cache/lexipulse-cli.$$" "$referenceCli"
  rm -rf "$scratch"
  echo "Reference built: $referenceCli"
fi

[ -f "$candidate" ] && [ -x "$candidate" ] ||
  die "no candidate console at $candidate (build it: cmake --build build --target lexipulse-cli)"
candidate=$(cd "$(dirname "$candidate")" && pwd)/$(basename "$candidate")
echo "Candidate: $candidate"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
  chmod -R u+w "$work/in" 2>/dev/null || true
  rm -rf "$work/in" "$work/runs" "$work/source" "$work/runs.tsv" "$work/commands.txt" \
    "$work/inputs.sha256" "$work/report.txt"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/lexipulse-compare.XXXXXX")
  temporaries+=("$work")
fi

# The inputs come from the reference's own files (so they change only with the reference), the
# homograph sentences when present, and a generator with a fixed seed.
mkdir -p "$work/source" "$work/in" "$work/runs"
git -C "$root" archive --format=tar "$sha" | tar -x -C "$work/source"
iconv -f WINDOWS-1252 -t UTF-8 "$work/source/data/DICT.txt" >"$work/dict-utf8.txt"
if [ -f "$homographs/train.tsv" ] || [ -d "$homographs/train" ]; then
  homographs=$(cd "$homographs" && pwd)
else
  echo "No homograph sentences at $homographs: that input is left out."
  homographs=
fi
perl "$root/tools/compare-output-inputs.pl" "$work/source" "$work/dict-utf8.txt" "$work/in" \
  ${homographs:+"$homographs"}
rm -rf "$work/source" "$work/dict-utf8.txt"
[ -s "$work/in/sample-text.txt" ] || die "the sample text was not found in the reference's sources"
echo "Inputs: $(find "$work/in" -type f | wc -l) files, $(du -sk "$work/in" | cut -f1) KB in $work/in"
# No run may change an input: they are read-only, and their checksums are compared at the end.
chmod -R a-w "$work/in"
(cd "$work/in" && sha256sum -- *) >"$work/inputs.sha256"

# Each run is a command for bash in which "$CLI" is the console and "$IN" the folder of inputs.
# It runs in an empty folder of its own, so that the files it writes can be compared too.
commands=$work/commands.txt
: >"$commands"
Run() {
  printf '%s\n' "$1" >>"$commands"
}

optionSets=(
  ""
  "--prefer-dictionary"
  "--style accents"
  "--style html"
  "--secondary"
  "--secondary=all"
  "--variant british"
  "--prefer-dictionary --style accents --secondary=all --variant british"
  "--prefer-dictionary --style html"
)
someOptionSets=("" "--prefer-dictionary" "--style html"
  "--prefer-dictionary --style accents --secondary=all --variant british")

# Every well-formed input as a file, with every option set; the large ones first.
mapfile -t valid < <(cd "$work/in" && find . -name '*.txt' ! -name 'invalid-*' -printf '%s %f\n' |
  sort -k1,1nr -k2,2 | cut -d' ' -f2)
for input in "${valid[@]}"; do
  for options in "${optionSets[@]}"; do
    Run "\"\$CLI\" $options \"\$IN/$input\""
  done
done

# Standard input, from a file and from a pipe (read block by block), and several files at once.
for input in generated.txt long-line.txt huge-item.txt edge-line-breaks.txt edge-bom.txt \
  edge-empty.txt edge-no-final-break.txt; do
  for options in "${someOptionSets[@]}"; do
    Run "\"\$CLI\" $options < \"\$IN/$input\""
    Run "cat \"\$IN/$input\" | \"\$CLI\" $options"
  done
  Run "\"\$CLI\" - < \"\$IN/$input\""
done
for options in "${optionSets[@]}"; do
  Run "\"\$CLI\" $options \"\$IN/edge-bom.txt\" \"\$IN/edge-line-ends-eof4.txt\" - \"\$IN/edge-cr.txt\" \"\$IN/edge-no-final-break.txt\" \"\$IN/sample-text.txt\" < \"\$IN/edge-quotes.txt\""
done
Run "\"\$CLI\" \"\$IN/edge-line-ends-eof5.txt\" \"\$IN/edge-line-ends-eof5.txt\""
Run "\"\$CLI\" < /dev/null"

# Inputs that are not UTF-8: the message and the exit status count as much as the output.
mapfile -t invalid < <(cd "$work/in" && ls -- invalid-*.txt)
for input in "${invalid[@]}"; do
  for options in "${someOptionSets[@]}"; do
    Run "\"\$CLI\" $options \"\$IN/$input\""
  done
  Run "\"\$CLI\" < \"\$IN/$input\""
  Run "cat \"\$IN/$input\" | \"\$CLI\""
  Run "cat \"\$IN/$input\" | \"\$CLI\" --style html"
  Run "\"\$CLI\" \"\$IN/edge-quotes.txt\" \"\$IN/$input\""
  Run "\"\$CLI\" --explain < \"\$IN/$input\""
done

# The sample text and --explain.
for options in "${optionSets[@]}"; do
  Run "\"\$CLI\" $options --sample"
  Run "\"\$CLI\" $options --explain < \"\$IN/explain-input.txt\""
  Run "\"\$CLI\" $options --explain Cameroon coffee developed the record present police bring"
  Run "\"\$CLI\" $options --explain 'They want to record the record.' to record the 'record.' '' - 'photograph,' '\"Laboratory\"' café naïve fiancée phÓtograph phótograph phòtográphic x86_64 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa \$'tab\\tword' \$'line\\nbreak' \$'cr\\rword' \$'\\x1b[1mescape' 'back\\\\slash' 'two  spaces ' four alone"
  Run "\"\$CLI\" $options --explain -- -o --style --sample garage ballet laboratory advertisement debris"
done
Run "cat \"\$IN/explain-input.txt\" | \"\$CLI\" --explain"
Run "\"\$CLI\" --explain < \"\$IN/generated.txt\""
if [ -f "$work/in/homographs.txt" ]; then
  Run "\"\$CLI\" --prefer-dictionary --explain < \"\$IN/homographs.txt\""
fi
Run "\"\$CLI\" --explain"
Run "\"\$CLI\" --sample --explain"
Run "\"\$CLI\" --sample \"\$IN/sample-text.txt\""

# Small runs of -o: in place, to a new file, from standard input, and failures that must leave
# the old file as it was.
for options in "" "--style html" "--style accents" \
  "--prefer-dictionary --style accents --secondary=all --variant british"; do
  Run "cp \"\$IN/edge-quotes.txt\" a.txt && chmod 640 a.txt && \"\$CLI\" $options -o a.txt a.txt"
  Run "\"\$CLI\" $options -o out.txt \"\$IN/sample-text.txt\" \"\$IN/edge-nonascii.txt\""
  Run "\"\$CLI\" $options --output out.txt < \"\$IN/edge-line-breaks.txt\""
  Run "\"\$CLI\" $options --output=out.txt --sample"
  Run "printf 'old\\n' > kept.txt && \"\$CLI\" $options -o kept.txt \"\$IN/invalid-middle.txt\""
  Run "printf 'old\\n' > kept.txt && cat \"\$IN/invalid-late.txt\" | \"\$CLI\" $options -o kept.txt"
done
Run "\"\$CLI\" -o missing-folder/out.txt \"\$IN/sample-text.txt\""
Run "printf 'x\\n' > target.txt && ln -s target.txt link.txt && \"\$CLI\" -o link.txt \"\$IN/edge-quotes.txt\""
Run "\"\$CLI\" --explain -o out.txt Cameroon developed"
Run "\"\$CLI\" -o out.txt \"\$IN/does-not-exist.txt\""

# The command line: help, version, and mistakes (exit status 2 and a one-line hint).
for arguments in --help --version --bogus -x --style "--style bogus" "--variant bogus" \
  "--secondary=bogus" "--secondary=" "--quiet --prefer-dictionary --prefer-dictionary" \
  "--style=accents --variant=british" "--style html --style accents" "-- -o" \
  "\"\$IN/does-not-exist.txt\"" "\"\$IN\"" "--quiet \"\$IN/sample-text.txt\""; do
  Run "\"\$CLI\" $arguments \"\$IN/edge-bom.txt\""
  Run "\"\$CLI\" $arguments"
done
Run "\"\$CLI\" -o"
Run "\"\$CLI\" --output"
Run "\"\$CLI\" --sample -o"

# runs.tsv holds a line per run: its number, its line in the report (the command as one would
# type it in the folder of inputs) and the command.
runs=$work/runs.tsv
perl -ne 'chomp; (my $label = $_) =~ s/"\$CLI"/lexipulse-cli/g; $label =~ s/"\$IN\/([^"]*)"/$1/g;
  $label =~ s/"\$IN"/INPUTS/g; $label =~ s/ {2,}/ /g; printf("%05d\t%s\t%s\n", $., $label, $_)' \
  "$commands" | awk -F '\t' -v only="$only" 'only == "" || $2 ~ only' >"$runs"
rm -f "$commands"
count=$(wc -l <"$runs")
[ "$count" -gt 0 ] || die "no run matches --only '$only'"

# RunPair runs one line of runs.tsv with both consoles and writes its report to runs/ID.txt.
RunPair() {
  local id=$1 command label side folder status
  IFS=$'\t' read -r _ label command < <(awk -F '\t' -v id="$id" '$1 == id' "$WORK/runs.tsv")
  for side in reference candidate; do
    folder=$WORK/runs/$id/$side
    mkdir -p "$folder/files"
    if [ $side = reference ]; then CLI=$REFERENCE_CLI; else CLI=$CANDIDATE_CLI; fi
    (cd "$folder/files" && CLI=$CLI IN=$WORK/in timeout -k 10 "$RUN_SECONDS" bash -c "$command" \
      >"$folder/stdout" 2>"$folder/stderr" </dev/null) && status=0 || status=$?
    echo "$status" >"$folder/status"
    (cd "$folder/files" && find . -mindepth 1 -printf '%y %m %s %P\n' | sort) >"$folder/listing"
  done
  local ref=$WORK/runs/$id/reference can=$WORK/runs/$id/candidate details=""
  for side in reference candidate; do
    case $(cat "$WORK/runs/$id/$side/status") in
      124 | 137) details+="    the $side took longer than $RUN_SECONDS s and was stopped"$'\n' ;;
    esac
  done
  if [ "$(cat "$ref/status")" != "$(cat "$can/status")" ]; then
    details+="    exit status: reference $(cat "$ref/status"), candidate $(cat "$can/status")"$'\n'
  fi
  for stream in stdout stderr; do
    cmp -s "$ref/$stream" "$can/$stream" || details+=$(DescribeDifference "$stream" \
      "$ref/$stream" "$can/$stream")$'\n'
  done
  if ! cmp -s "$ref/listing" "$can/listing"; then
    details+="    files written (type, mode, size, name):"$'\n'
    details+=$(diff "$ref/listing" "$can/listing" | head -n 8 | sed 's/^/      /')$'\n'
  else
    local file
    while read -r _ _ _ file; do
      [ -f "$ref/files/$file" ] && [ ! -L "$ref/files/$file" ] || continue
      cmp -s "$ref/files/$file" "$can/files/$file" || details+=$(DescribeDifference "file $file" \
        "$ref/files/$file" "$can/files/$file")$'\n'
    done <"$ref/listing"
  fi
  if [ -z "$details" ]; then
    printf 'same     %s\n' "$label" >"$WORK/runs/$id.txt"
    rm -rf "${WORK:?}/runs/$id"
  else
    [ -n "$KEEP" ] && label+="   (outputs in runs/$id)"
    printf 'DIFFERS  %s\n%s' "$label" "$details" >"$WORK/runs/$id.txt"
  fi
}

# DescribeDifference tells where two outputs first differ (cmp), shows that line of each, and
# the start of diff's account of them. Long lines are cut and control characters escaped.
DescribeDifference() {
  local what=$1 ref=$2 can=$3 first line
  first=$(cmp "$ref" "$can" 2>&1 | head -n 1) || true
  case $first in
    *" differ: "*)
      printf '    %s: first difference at %s\n' "$what" "${first##* differ: }"
      line=$(printf '%s\n' "$first" | sed -n 's/.* line \([0-9]*\)$/\1/p')
      ;;
    *"EOF on $ref "*)
      printf '    %s: the reference'"'"'s ends first, %s\n' "$what" "${first##*EOF on "$ref" }"
      line=$(EndLine "$first")
      ;;
    *"EOF on $can "*)
      printf '    %s: the candidate'"'"'s ends first, %s\n' "$what" "${first##*EOF on "$can" }"
      line=$(EndLine "$first")
      ;;
    *)
      printf '    %s: %s\n' "$what" "$first"
      line=
      ;;
  esac
  [ -z "$line" ] || ShowPair "$line" "$ref" "$can"
  printf '      diff | head:\n'
  timeout 60 diff -a "$ref" "$can" | head -n 8 | ShowLines | sed 's/^/        /'
}

# EndLine is the line at which cmp's report that one output ended shows the outputs part: the
# next line after a complete one, the same line when the shorter output ends inside it.
EndLine() {
  local line
  line=$(printf '%s\n' "$1" | sed -n 's/.* in line \([0-9]*\)$/\1/p')
  [ -n "$line" ] && echo "$line" && return
  line=$(printf '%s\n' "$1" | sed -n 's/.*, line \([0-9]*\)$/\1/p')
  echo "${line:+$((line + 1))}"
}

# ShowPair prints line N of both outputs from a little before the first byte where they part,
# so that a difference deep in a long line shows. ShowLines makes each line of its input
# printable: cut after 160 bytes, control characters escaped.
ShowPair() {
  perl -e '
    my ($n, @files) = @ARGV;
    my @lines;
    for my $file (@files) {
      open(my $in, "<:raw", $file) or die "$file: $!\n";
      my $line;
      while (defined($line = <$in>)) { last if $. == $n; }
      $line =~ s/\n\z// if defined $line;
      push @lines, $line;
    }
    my $same = 0;
    if (defined $lines[0] && defined $lines[1]) {
      (($lines[0] ^ $lines[1]) =~ /\A(\0*)/) and $same = length $1;
    }
    for my $i (0, 1) {
      my $line = $lines[$i];
      my $shown = "(none)";
      if (defined $line) {
        my $from = $same > 60 ? $same - 60 : 0;
        $from-- while $from > 0 && (ord(substr($line, $from, 1)) & 0xC0) == 0x80;
        my $length = 160;
        $length++ while $from + $length < length($line)
            && (ord(substr($line, $from + $length, 1)) & 0xC0) == 0x80;
        $shown = ($from > 0 ? "... " : "") . substr($line, $from, $length)
            . ($from + $length < length($line) ? " ..." : "");
        $shown =~ s/([\x00-\x1F\x7F])/sprintf("\\x%02X", ord $1)/ge;
      }
      printf("      %s line %d: %s\n", $i == 0 ? "reference" : "candidate", $n, $shown);
    }' "$@"
}
ShowLines() {
  perl -pe 's/\n\z//; $_ = substr($_, 0, 160) . (length($_) > 160 ? " ..." : "");
            s/([\x00-\x1F\x7F])/sprintf("\\x%02X", ord $1)/ge; $_ .= "\n"'
}

export WORK=$work KEEP=$keep REFERENCE_CLI=$referenceCli CANDIDATE_CLI=$candidate RUN_SECONDS=300
export -f RunPair DescribeDifference EndLine ShowPair ShowLines
echo "Runs: $count, each with both consoles, $jobs at a time"
started=$SECONDS
cut -f1 "$runs" | xargs -P "$jobs" -n 1 bash -c 'RunPair "$1"' RunPair
report=$work/report.txt
for id in $(cut -f1 "$runs"); do
  cat "$work/runs/$id.txt"
  rm -f "$work/runs/$id.txt"
done >"$report"
cat "$report"
differing=$(grep -c '^DIFFERS' "$report" || true)
echo "$count runs in $((SECONDS - started)) s: $((count - differing)) same, $differing differ" \
  "(reference $sha, candidate $candidate)"
(cd "$work/in" && sha256sum --quiet -c "$work/inputs.sha256") || die "a run changed its inputs"
[ -n "$keep" ] && echo "Inputs, runs.tsv, report.txt and the outputs of the runs that differ are in $work"
[ "$differing" -eq 0 ]
