#!/usr/bin/perl
# Writes the inputs that tools/compare-output.sh feeds to two builds of lexipulse-cli.
#
#   perl tools/compare-output-inputs.pl SOURCE DICT-UTF8 OUT [HOMOGRAPHS]
#
# SOURCE is an unpacked source tree (the reference's), DICT-UTF8 its data/DICT.txt converted to
# UTF-8, OUT the folder to fill, HOMOGRAPHS the Wikipedia Homograph Data's folder (optional).
# The output depends only on these: every random choice comes from a generator seeded with a
# fixed number, and files are read in sorted order. The text is handled as bytes throughout.
use strict;
use warnings;

my ($source, $dictFile, $out, $homographs) = @ARGV;
die "usage: $0 SOURCE DICT-UTF8 OUT [HOMOGRAPHS]\n" unless defined $out && -d $source;
mkdir $out unless -d $out;

# Perl's own drand48 gives the same sequence on every platform for the same seed.
srand(20240613);
sub Pick { return $_[ int(rand(@_)) ]; }
sub PickFrom { my ($list) = @_; return $list->[ int(rand(@$list)) ]; }
sub Chance { return rand() < $_[0]; }

sub ReadFile {
  my ($path) = @_;
  open(my $in, '<:raw', $path) or die "$path: $!\n";
  local $/;
  my $bytes = <$in>;
  close($in);
  return defined $bytes ? $bytes : '';
}

sub WriteFile {
  my ($name, @parts) = @_;
  open(my $file, '>:raw', "$out/$name") or die "$out/$name: $!\n";
  print $file @parts;
  close($file) or die "$out/$name: $!\n";
}

# Well-formed UTF-8 as the console accepts it: no overlong forms, no surrogates, at most U+10FFFF.
my $utf8Char = qr/[\x00-\x7F]|[\xC2-\xDF][\x80-\xBF]|\xE0[\xA0-\xBF][\x80-\xBF]
                 |[\xE1-\xEC\xEE\xEF][\x80-\xBF]{2}|\xED[\x80-\x9F][\x80-\xBF]
                 |\xF0[\x90-\xBF][\x80-\xBF]{2}|[\xF1-\xF3][\x80-\xBF]{3}|\xF4[\x80-\x8F][\x80-\xBF]{2}/x;
sub IsUtf8 {
  my ($bytes) = @_;
  pos($bytes) = 0;
  while (pos($bytes) < length($bytes)) {
    return 0 unless $bytes =~ /\G(?:[\x00-\x7F]++|$utf8Char)/gc;
  }
  return 1;
}

sub Capitalised { my ($w) = @_; return ucfirst(lc($w)); }

# The dictionary: keys (a-z) and values (accented capitals, UTF-8 after iconv).
my (@keys, @values);
{
  my $dict = ReadFile($dictFile);
  for my $line (split /\r?\n/, $dict) {
    my ($key, $value) = split /=/, $line, 2;
    next unless defined $value && $key =~ /\A[a-z]+\z/;
    push @keys, $key;
    push @values, $value;
  }
  die "$dictFile: no dictionary lines\n" unless @keys;
}
my %keysByLength;
push @{ $keysByLength{ length $_ } }, $_ for @keys;

# Punctuation attached to words: what goes before and what goes after.
my @wrappers = (
  ['', ''], ['', ','], ['', '.'], ['', ';'], ['', ':'], ['', '!'], ['', '?'], ['', "'s"],
  ['', "\xE2\x80\x99s"], ['"', '"'], ['(', ')'], ["\xE2\x80\x9C", "\xE2\x80\x9D"],
  ["\xE2\x80\x98", "\xE2\x80\x99"], ['', "\xE2\x80\x94"], ['', '-'], ['', "\xE2\x80\xA6"],
  ['', '...'], ['*', ''], ['[', ']'], ["'", "'"], ['', '),'], ['"', '."'], ['-', '-'],
  ['', '/'], ["\xC2\xBF", '?'], ['<', '>'], ['', '&'], ['#', ''], ['', '%'], ['_', '_'],
);

# 1. Every dictionary key, lower, Capitalised and UPPER, with punctuation, a varying number a line.
{
  my (@lines, @line);
  my $perLine = 1;
  my $n = 0;
  for my $i (0 .. $#keys) {
    my $key = $keys[$i];
    my @forms = ($key, Capitalised($key), uc($key));
    for my $c (0 .. 2) {
      my $wrap = $wrappers[ ($i * 7 + $c * 11) % @wrappers ];
      push @line, $wrap->[0] . $forms[$c] . $wrap->[1];
      if (@line >= $perLine) {
        push @lines, join(' ', @line);
        @line = ();
        $perLine = 1 + ($n++ % 12);
      }
    }
  }
  push @lines, join(' ', @line) if @line;
  WriteFile('dict-words.txt', join("\n", @lines), "\n");
}

# 2. Words already stressed: the dictionary's forms, the same with small accents, with graves.
{
  my %acute = ("\xC3\x81" => "\xC3\xA1", "\xC3\x89" => "\xC3\xA9", "\xC3\x8D" => "\xC3\xAD",
               "\xC3\x93" => "\xC3\xB3", "\xC3\x9A" => "\xC3\xBA", "\xC3\x9D" => "\xC3\xBD");
  my $capitals = join('|', keys %acute);
  my @lines;
  my @line;
  for (my $i = 0; $i < @values; $i += 2) {
    my $value = $values[$i];
    (my $small = $value) =~ s/($capitals)/$acute{$1}/g;
    my $which = $i % 6;
    my $form = $which == 0 ? $value : $which == 2 ? $small : Capitalised($keys[$i]) . ' ' . $value;
    if ($i % 10 == 4) {
      # A grave on the first vowel as a secondary mark, before the acute of the primary.
      (my $grave = $small) =~ s/\A([^aeiouy]*)a/$1\xC3\xA0/;
      $form .= ' ' . $grave;
    }
    my $wrap = $wrappers[ $i % @wrappers ];
    push @line, $wrap->[0] . $form . $wrap->[1];
    if (@line >= 1 + $i % 9) {
      push @lines, join(' ', @line);
      @line = ();
    }
  }
  push @lines, join(' ', @line) if @line;
  WriteFile('dict-stressed.txt', join("\n", @lines), "\n");
}

# 3. The repository's own text: every file of the source tree that is UTF-8 without NUL bytes,
# except the generated tables, in sorted order. The fuzz corpora go to their own inputs below.
my $repoProse = '';
my @corpusFiles;
{
  my @files;
  my @dirs = ('');
  while (@dirs) {
    my $dir = shift @dirs;
    opendir(my $handle, "$source/$dir") or die "$source/$dir: $!\n";
    for my $name (sort grep { !/\A\.\.?\z/ } readdir($handle)) {
      my $rel = $dir eq '' ? $name : "$dir/$name";
      if (-d "$source/$rel") {
        push @dirs, $rel;
      } elsif (-f "$source/$rel") {
        push @files, $rel;
      }
    }
    closedir($handle);
  }
  for my $rel (sort @files) {
    if ($rel =~ m{\Afuzz/corpus/}) {
      push @corpusFiles, $rel;
      next;
    }
    next if $rel =~ m{\Adata/DICT\.txt\z|\.(?:png|jpg|ico|svg|S\.in|pdf|gz)\z};
    my $bytes = ReadFile("$source/$rel");
    next if $bytes =~ /\x00/ || !IsUtf8($bytes);
    $bytes .= "\n" unless $bytes =~ /\n\z/ || $bytes eq '';
    $repoProse .= $bytes;
  }
  WriteFile('repo-prose.txt', $repoProse);
}

# 4. The fuzz corpora: the well-formed ones together, each malformed one on its own.
{
  my $fixtures = '';
  for my $rel (@corpusFiles) {
    my $bytes = ReadFile("$source/$rel");
    if (IsUtf8($bytes)) {
      $fixtures .= $bytes . "\n";
    } else {
      (my $name = $rel) =~ s{\Afuzz/corpus/}{};
      $name =~ s{[^A-Za-z0-9]+}{-}g;
      WriteFile("invalid-fixture-$name.txt", $bytes);
    }
  }
  WriteFile('fixtures.txt', $fixtures);
}

# 5. The window's sample text, as it goes in: the string literals of kSampleLines, CR LF between.
my $sample = '';
{
  my $file;
  for my $dir ('app', 'pipeline', 'cli', 'engine') {
    opendir(my $handle, "$source/$dir") or next;
    my @names = sort grep { /\.cpp\z/ } readdir($handle);
    closedir($handle);
    ($file) = grep { ReadFile("$source/$_") =~ /kSampleLines\s*=/ } map { "$dir/$_" } @names;
    last if defined $file;
  }
  if (defined $file) {
    my ($block) = ReadFile("$source/$file") =~ /kSampleLines\s*=\s*\{(.*?)\n\};/s;
    my @lines;
    while ($block =~ /((?:u"(?:[^"\\]|\\.)*"\s*)+),?/g) {
      my $element = $1;
      my $line = '';
      while ($element =~ /u"((?:[^"\\]|\\.)*)"/g) {
        my $literal = $1;
        $literal =~ s/\\u([0-9A-Fa-f]{4})|\\(["\\'])|\\n/
            defined $1 ? Utf8Of(hex $1) : defined $2 ? $2 : "\n"/ge;
        $line .= $literal;
      }
      push @lines, $line;
    }
    $sample = join("\n", @lines);
  }
  # The console writes the sample with LF between its lines; the window joins them with CR LF.
  if ($sample ne '') {
    WriteFile('sample-text.txt', $sample, "\n");
    WriteFile('sample-text-crlf.txt', join("\r\n", split(/\n/, $sample)));
  }
}

sub Utf8Of {
  my ($code) = @_;
  return chr($code) if $code < 0x80;
  return chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F)) if $code < 0x800;
  return chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F))
      if $code < 0x10000;
  return chr(0xF0 | ($code >> 18)) . chr(0x80 | (($code >> 12) & 0x3F)) .
      chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
}

# 6. The homograph sentences, one a line, in the order of their files.
my @sentences;
# The sentences come in one file (train.tsv) or in one file per homograph (train/*.tsv).
my @homographFiles;
if (defined $homographs && -f "$homographs/train.tsv") {
  @homographFiles = ("$homographs/train.tsv");
} elsif (defined $homographs && -d "$homographs/train") {
  opendir(my $handle, "$homographs/train") or die "$homographs/train: $!\n";
  @homographFiles = map { "$homographs/train/$_" } sort grep { /\.tsv\z/ } readdir($handle);
  closedir($handle);
}
if (@homographFiles) {
  for my $file (@homographFiles) {
    for my $row (split /\n/, ReadFile($file)) {
      my @fields = $row =~ /\G("(?:[^"]|"")*"|[^\t]*)(?:\t|\z)/g;
      next unless @fields >= 3;
      my $sentence = $fields[2];
      next if $sentence eq '"sentence"';
      $sentence =~ s/\A"(.*)"\z/$1/s and $sentence =~ s/""/"/g;
      push @sentences, $sentence;
    }
  }
  WriteFile('homographs.txt', join("\n", @sentences), "\n");
}

# Words for the generated prose: the repository's own words, the sentences', the dictionary's,
# the heteronym forms and their cues, and a list of awkward items.
my @proseWords = grep { length $_ } split /\s+/, $repoProse . join(' ', @sentences);
my @heteronyms = map { /\A([a-z]+)\t/ ? $1 : () } split /\n/, (-f "$source/data/HETERONYMS.txt"
    ? ReadFile("$source/data/HETERONYMS.txt") : '');
@heteronyms = ('record', 'present', 'object', 'permit', 'minute') unless @heteronyms;
my @cues = (qw(the a an her his my their of to will can not they we which who was is are were
              be it them John's public old several two), 'an old', 'is not');
my @awkward = (
  "caf\xC3\xA9", "Caf\xC3\xA9s", "na\xC3\xAFve", "NA\xC3\x8FVE", "fianc\xC3\xA9e", "fianc\xC3\xA9es",
  "r\xC3\xA9sum\xC3\xA9", "\xC3\x85ngstr\xC3\xB6m", "Pok\xC3\xA9mon", "co\xC3\xB6perate",
  "\xC3\xBCbermensch", "stra\xC3\x9Fe", "ma\xC3\xB1ana", "\xC3\xA9lite", "\xC3\x89LITE",
  "ph\xC3\x93tograph", "phot\xC3\x93grapher", "cam\xC3\xA9r\xC3\x93\xC3\x93n", "ph\xC3\xB3tograph",
  "ph\xC3\xB2togr\xC3\xA1phic", "ph\xC3\xB2togr\xC3\x81phic", "d\xC3\xA9v\xC3\x89loped",
  "cafe\xCC\x81", "naive\xCC\x88", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
  "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xE6\x9D\xB1\xE4\xBA\xAC",
  "\xF0\x9F\x98\x80", "photo\xF0\x9F\x93\xB7graph", "\xEF\xAC\x81nance", "soft\xC2\xADware",
  "zero\xE2\x80\x8Bwidth", "no\xC2\xA0break", "1984", "3rd", "21st-century", "x86_64",
  "snake_case_words", "_private", "__init__", "photograph_2", "2photographs", "0x1F",
  "photograph123", "e-mail", "well-known", "rock'n'roll", "o'clock", "can't", "won\xE2\x80\x99t",
  '""', '"', "''", "\xE2\x80\x9C\xE2\x80\x9D", "\xE2\x80\xA1", "\xE2\x80\xA1quoted\xE2\x80\xA1",
  '&amp;', '<b>bold</b>', '\\', '\\n', 'a\\tb', "tab\tinside", '--', '---', '...', '***',
  ('supercalifragilisticexpialidociousness' x 2), ('a' x 45), ('b' x 46), ('photograph' x 5),
  'pneumonoultramicroscopicsilicovolcanoconiosis', 'pneumonoultramicroscopicsilicovolcanoconiosiss',
  ('developed' x 5) . ',', ('x' x 44) . '_', ('9' x 47), ('photographer_' x 4),
);

sub RandomWord {
  my $r = rand();
  my $word;
  if ($r < 0.45) {
    $word = PickFrom(\@proseWords);
  } elsif ($r < 0.85) {
    $word = PickFrom(\@keys);
  } elsif ($r < 0.95) {
    $word = PickFrom(\@heteronyms);
  } else {
    return PickFrom(\@awkward);
  }
  my $c = rand();
  $word = $c < 0.62 ? $word : $c < 0.85 ? Capitalised($word) : $c < 0.95 ? uc($word)
        : join('', map { Chance(0.5) ? uc($_) : $_ } split //, $word);
  if (Chance(0.3)) {
    my $wrap = PickFrom(\@wrappers);
    $word = $wrap->[0] . $word . $wrap->[1];
  }
  return $word;
}

sub Separator {
  my $r = rand();
  return ' ' if $r < 0.86;
  return ' ' x (2 + int(rand(6))) if $r < 0.93;
  return Pick("\t", " \t", "\t ", "\xC2\xA0", " \xC2\xA0 ", "\xE3\x80\x80", " \x0B ", " \x0C ");
}

sub LineBreak {
  my $r = rand();
  return "\n" if $r < 0.7;
  return "\r\n" if $r < 0.9;
  return "\r" if $r < 0.97;
  return Pick("\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\n\r", "\r\r\n");
}

sub RandomLine {
  my $r = rand();
  return '' if $r < 0.05;
  return Pick(' ', '  ', "\t", ' ' x 40, "   \t  ") if $r < 0.07;
  if ($r < 0.15) {
    # A heteronym after one of its cues, sometimes before an object or "of".
    my @phrase = (PickFrom(\@cues), PickFrom(\@heteronyms));
    push @phrase, Pick('the', 'it', 'them', 'of', 'a', 'changes', 'votes') if Chance(0.5);
    unshift @phrase, Capitalised(RandomWord()) if Chance(0.5);
    return join(' ', @phrase) . Pick('', '.', ',', ' ', '!');
  }
  my $count = 1 + int(rand(rand() < 0.9 ? 18 : 80));
  my $line = RandomWord();
  $line .= Separator() . RandomWord() for 2 .. $count;
  if (Chance(0.25)) {
    # Words of exactly four or five characters where a line ends.
    my $last = PickFrom($keysByLength{ Pick(4, 5) });
    $last = Capitalised($last) if Chance(0.3);
    $line .= ' ' . $last . Pick('', '', '.', ',', '"');
  }
  $line = Pick(' ', '  ', "\t") . $line if Chance(0.03);
  $line .= Pick(' ', '  ', "\t") if Chance(0.05);
  return $line;
}

# 7. Generated prose of all these kinds, 3 MB.
my $generated = '';
while (length($generated) < 3_000_000) {
  $generated .= RandomLine() . LineBreak();
}
WriteFile('generated.txt', $generated);

# 8. One line of more than 1 MB, and one of words far apart in runs of spaces.
{
  my @words;
  my $length = 0;
  while ($length < 1_200_000) {
    my $word = RandomWord();
    push @words, $word;
    $length += length($word) + 1;
  }
  WriteFile('long-line.txt', join(' ', @words), "\nphotographer photograph\n");
  my $spaced = '';
  $spaced .= RandomWord() . (' ' x int(rand(2000))) while length($spaced) < 1_100_000;
  WriteFile('long-line-spaces.txt', $spaced, "\r\n", 'last line ', ' ' x 300_000, "\n");
}

# 9. Items of 300 KB without a space, each with a word in it (or being one long run).
{
  my $item = 300 * 1024;
  my $noise = '.,;:-' x ($item / 5 + 1);
  my @lines = (
    substr($noise, 0, $item / 2) . 'Photographer' . substr($noise, 0, $item / 2),
    'Cameroon' . substr($noise, 0, $item),
    substr($noise, 0, $item) . 'developed',
    ('a' x $item),
    ("caf\xC3\xA9" x ($item / 5)) . 'laboratory' . ("\xC3\xA9" x 100),
    ('photograph_' x ($item / 11)),
    join('', map { Pick('--', '"', "\xE2\x80\x9C", '.', 'Photograph', '12', "\xC3\xA9") }
        1 .. $item / 3),
    'short',
  );
  WriteFile('huge-item.txt', join("\n", @lines), "\n", "$lines[1]\r\nfinal words here");
}

# 10. Small inputs of one kind each, so that a difference points at its cause.
WriteFile('edge-line-breaks.txt',
  "Photographer developed\r\nthe photographs\rof Cameroon\n\n\r\n\r\r",
  "   leading spaces and trailing spaces   \n\ttabs\tbetween\twords\t\n",
  "runs     of     spaces\r\n \r\n\t\r\n", "form\x0Cfeed and vertical\x0Btab words\n",
  "next\xC2\x85line separator\xE2\x80\xA8paragraph\xE2\x80\xA9separator words\n",
  "lf then cr\n\rcr cr lf\r\r\nlaboratory\n\rlast line without a break photograph");
WriteFile('edge-quotes.txt',
  "\"Photographer\" said \"developed,\" and \"\"\n\"\" \"\" \"laboratory\"\n",
  "\xE2\x80\x9CThis is a remarkable opportunity,\xE2\x80\x9D said the mayor\n",
  "\xE2\x80\x98unnecessarily secretive\xE2\x80\x99 \xE2\x80\x99tis the consortium\xE2\x80\x99s\n",
  "\"\"\"triple\"\"\" \"a\" \"\" \"Cameroon\n\"\n\xE2\x80\xA1dagger\xE2\x80\xA1 and \"quote\xE2\x80\xA1\n",
  "'single' ''double single'' \xC2\xABguillemets\xC2\xBB \xE2\x80\x9Edeutsch\xE2\x80\x9C\n\"");
WriteFile('edge-nonascii.txt',
  "caf\xC3\xA9 na\xC3\xAFve fianc\xC3\xA9e r\xC3\xA9sum\xC3\xA9 \xC3\xA9lite Caf\xC3\xA9 NA\xC3\x8FVE\n",
  "The fianc\xC3\xA9e ordered a caf\xC3\xA9 au lait in the na\xC3\xAFve photographer's studio\n",
  "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 ",
  "\xE6\x9D\xB1\xE4\xBA\xAC photographer\xF0\x9F\x98\x80 \xF0\x9F\x98\x80laboratory\n",
  "cafe\xCC\x81 laboratory\xCC\x81 \xEF\xAC\x81nancial soft\xC2\xADware no\xC2\xA0break developed\n",
  "\xC3\x85ngstr\xC3\xB6m \xC3\xBCbermensch stra\xC3\x9Fe ma\xC3\xB1ana co\xC3\xB6perate\n",
  "\xEF\xBB\xBFinner byte order mark \xEF\xBF\xBD replacement \xF4\x8F\xBF\xBF last\n");
WriteFile('edge-digits-underscores.txt',
  "1984 2001 3rd 21st-century photograph123 123photograph photo_graph _laboratory_\n",
  "x86_64 __init__ snake_case_words CamelCaseWords 0x1F 3.14159 1,000,000 08:30 +44\n",
  "photographs_ _photographs developed2 2developed under_score_ending4 abcd1 abc12\n");
WriteFile('edge-line-ends.txt', map { my $w = $_; ("Several longer words then $w\n",
    "Several longer words then $w\r\n", "Several longer words then $w\r",
    "$w\n", "$w.\n", "\"$w\"\n", "Photographer $w \n", "$w photographer $w\n") }
  qw(four Four FOUR data code five Fives FIVES alone state tree));
WriteFile('edge-line-ends-eof4.txt', "Photographers never look back at the\r\nlast word: code");
WriteFile('edge-line-ends-eof5.txt', "Photographers never look back at the\nlast word: alone");
WriteFile('edge-stressed.txt',
  "ph\xC3\x93tograph phot\xC3\x93grapher cam\xC3\xA9r\xC3\x93\xC3\x93n devEloped PHOTOGRAPH\n",
  "The ph\xC3\xB3tograph of the phot\xC3\xB3grapher was ph\xC3\xB2togr\xC3\xA1phic\n",
  "ph\xC3\xB2togr\xC3\x81phic ph\xC3\x93togr\xC3\xA0ph l\xC3\x81boratory LAB\xC3\x93RATORY\n",
  "r\xC3\x89cord rec\xC3\x93rd to rec\xC3\x93rd the r\xC3\x89cord \xC3\x81 \xC3\x89 \xC3\x8D\n");
WriteFile('edge-long-runs.txt', map { ('a' x $_) . ' ' . ('photograph' x int($_ / 10)) . "\n" }
  40 .. 50, 90, 100, 1000, 5000);
WriteFile('edge-long-runs-mixed.txt',
  ('x' x 44) . "_1 " . ('laboratory' x 4) . "abcde " . ('9' x 46) . "\n",
  'pneumonoultramicroscopicsilicovolcanoconiosis pneumonoultramicroscopicsilicovolcanoconiosiss',
  "\n", ('photographer_' x 10), " ", ("caf\xC3\xA9" x 20), "\n");
WriteFile('edge-bom.txt', "\xEF\xBB\xBFPhotographer developed the photographs.\r\nCameroon\r\n");
WriteFile('edge-bom-only.txt', "\xEF\xBB\xBF");
WriteFile('edge-bom-lf.txt', "\xEF\xBB\xBF\nlaboratory");
WriteFile('edge-empty.txt', '');
WriteFile('edge-newline.txt', "\n");
WriteFile('edge-cr.txt', "\r");
WriteFile('edge-spaces.txt', '     ');
WriteFile('edge-no-final-break.txt', 'Photographer photograph laboratory');
WriteFile('edge-controls.txt',
  "photo\x00graph nul\x00 \x1B[1mescape\x1B[0m bell\x07 back\\slash del\x7F developed\n",
  "\x01\x02\x03 control \x1F words laboratory\x08\n");

# 11. Inputs that are not UTF-8, or are UTF-16.
my $valid = "The photographer developed the photographs of Cameroon.\n";
WriteFile('invalid-middle.txt', $valid x 2, "laboratory \xFF photographer\n", $valid);
WriteFile('invalid-truncated-end.txt', $valid, "ends in the middle \xE2\x82");
WriteFile('invalid-overlong.txt', $valid, "slash \xC0\xAF overlong\n");
WriteFile('invalid-surrogate.txt', "surrogate \xED\xA0\x80 here\r\n", $valid);
WriteFile('invalid-beyond.txt', "beyond \xF4\x90\x80\x80 U+10FFFF\n");
WriteFile('invalid-continuation.txt', "\x80 continuation first\n");
WriteFile('invalid-cp1252.txt', "caf\xE9 na\xEFve fianc\xE9e \x93quoted\x94\r\n");
WriteFile('invalid-late.txt', substr($generated, 0, 700_000) =~ s/[^\n]*\z//r,
  "\nlate \xFE fault\n", $valid);
WriteFile('invalid-late-cr.txt', ("Photographer developed\r" x 40_000), "\xC3 bad\r");
WriteFile('invalid-utf16le-bom.txt', "\xFF\xFE", join("\x00", split //, $valid), "\x00");
WriteFile('invalid-utf16be-bom.txt', "\xFE\xFF\x00", join("\x00", split //, $valid));
WriteFile('invalid-utf16le.txt', join("\x00", split //, $valid x 3), "\x00");

# 12. Lines for --explain over standard input: a few hundred KB of every kind above.
{
  my $explain = join('', map { ReadFile("$out/$_") } sort grep { /\Aedge-/ } do {
    opendir(my $handle, $out) or die "$out: $!\n";
    my @names = readdir($handle);
    closedir($handle);
    @names;
  });
  $explain .= "\n" . substr($generated, 0, 200_000) =~ s/[^\n]*\z//r;
  $explain .= join("\n", @sentences[ grep { $_ % 40 == 0 } 0 .. $#sentences ]) . "\n";
  $explain .= join("\n", map { join(' ', @keys[ $_ .. $_ + 7 ]) }
      grep { $_ % 800 == 0 && $_ + 7 < @keys } 0 .. $#keys) . "\n";
  $explain .= substr($sample, 0) . "\n";
  WriteFile('explain-input.txt', $explain);
}
