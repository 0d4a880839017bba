#!/usr/bin/env python3
"""The pieces of tools/measure-unknown that decide a score: reading espeak-ng's IPA, reading
the accents style's marks, reading a gcide division, scoring the peer, and checking the
hand-made word lists. It runs neither program; the word lists are the repository's own."""
import os
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "measure-unknown")
# The tool is a script without a .py name, so it is run into a module of its own.
mu = types.ModuleType("measure_unknown")
mu.__file__ = TOOL
with open(TOOL, encoding="utf-8") as _source:
    exec(compile(_source.read(), TOOL, "exec"), mu.__dict__)

HEADER = "word\tmarked\tsyllables\tstressed\tcount\tkind\n"


class IpaSyllablesTest(unittest.TestCase):
    def test_stressed_syllable_and_count(self):
        cases = [
            ("fətˈɑːɡɹəfi", (1, 4), "stress mark before the second vowel"),
            ("hˈiːtweɪv", (0, 2), "a diphthong is one syllable"),
            ("naɪˈiːv", (1, 2), "a diphthong, then the stressed vowel"),
            ("ˈɛɹiə", (0, 3), "two vowels side by side that make no diphthong are two"),
            ("lˌiːənˈɑːɹdoʊ", (2, 4), "secondary stress does not count as primary"),
            ("ðə", (None, 1), "no primary stress"),
            ("ˈɛm bˈæpeɪ", (0, 3), "a word spoken as two keeps its first primary stress"),
            ("kˈɑːmbʌtʃə", (0, 3), "length marks are not vowels"),
        ]
        for ipa, expected, why in cases:
            with self.subTest(ipa=ipa, why=why):
                self.assertEqual(mu.ipa_syllables(ipa), expected)


class MarkedPositionsTest(unittest.TestCase):
    def test_accents_style_marks(self):
        cases = [
            ("photograph", "phótograph", [2]),
            ("Elephants", "Élephants", [0]),
            ("heatwave", "heatwave", []),
            ("café", "café", []),
            ("elan", "e\u0301lan", [0]),
            ("unhackable", "únháckable", [0, 3]),
            ("photograph", "photogrâph", None),
            ("photograph", "photogréph", None),
            ("photograph", "photografh", None),
            ("expose", "exposé!", None),
            # A letter typed with an accent takes a combining acute after its own marks.
            ("café", "café\u0301", [3]),
            ("naïve", "na\u1e2fve", [2]),
            ("Tomás", "Toma\u0301\u0301s", [3]),
            ("café", "cáfé", [1]),
            ("café", "cafe", None),
            ("naïve", "naíve", None),
            ("café", "café\u0300", None),
        ]
        for typed, written, expected in cases:
            with self.subTest(typed=typed, written=written):
                self.assertEqual(mu.marked_positions(typed, written), expected)

    def test_classic_marks_count_only_on_letters_typed_with_accents(self):
        cases = [
            ("café", "cafÉ", [3]),
            ("café", "cÁfé", []),
            ("naïve", "nÁïve", []),
            ("über", "Úber", [0]),
            ("über", "Über", []),
            ("rosé", "rosa", []),
        ]
        for typed, written, expected in cases:
            with self.subTest(typed=typed, written=written):
                self.assertEqual(mu.classic_positions(typed, written), expected)


class DivisionTest(unittest.TestCase):
    def test_gcide_divisions(self):
        # Divisions written for this test in the dictionary's notation.
        cases = [
            ("banana", 'Ba*nan"a', (("ba", "nan", "a"), 1)),
            ("heatwave", 'Heat"wave`', (("heat", "wave"), 0)),
            ("unfollowing", 'Un`fol"low*ing', (("un", "fol", "low", "ing"), 1)),
            ("cafe", 'Ca*fe"', (("ca", "fe"), 1)),
            ("banana", 'Ba"na"na', None),
            ("cat", "Cat", None),
            ("naevus", 'N[ae]"vus', None),
            ("banana", 'Ba*nan"as', None),
        ]
        for word, division, expected in cases:
            with self.subTest(division=division):
                self.assertEqual(mu.division_syllables(word, division), expected)


class PeerVerdictTest(unittest.TestCase):
    def test_same_count_needs_the_same_syllable(self):
        self.assertEqual(mu.peer_verdict(1, 3, 1, 3), "right")
        self.assertEqual(mu.peer_verdict(2, 3, 0, 3), "wrong")
        self.assertEqual(mu.peer_verdict(None, 3, 0, 3), "wrong")

    def test_another_count_may_match_from_the_end(self):
        # camera heard as cam-ra: the first syllable either way.
        self.assertEqual(mu.peer_verdict(0, 2, 0, 3), "right")
        # naïve stressed last, heard with an extra syllable in front.
        self.assertEqual(mu.peer_verdict(2, 3, 1, 2), "right")
        # Neither from the start nor from the end.
        self.assertEqual(mu.peer_verdict(1, 2, 0, 3), "wrong")
        self.assertEqual(mu.peer_verdict(0, 4, 1, 3), "wrong")


class HeldOutTest(unittest.TestCase):
    def test_hash_is_fnv1a_of_the_lowercased_word(self):
        self.assertEqual(mu.fnv1a(""), 0xCBF29CE484222325)
        self.assertEqual(mu.fnv1a("a"), 0xAF63DC4C8601EC8C)
        self.assertEqual(mu.held_out("Heatwave"), mu.held_out("heatwave"))


class WordsetTest(unittest.TestCase):
    def read(self, lines):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False,
                                         encoding="utf-8") as out:
            out.write(HEADER + "".join(line + "\n" for line in lines))
        try:
            return mu.read_wordset(out.name)
        finally:
            os.unlink(out.name)

    def test_a_consistent_line_is_read(self):
        words = self.read(["Zelensky\tzelÉnsky\tze-len-sky\t2\t3\tname",
                           "café\tcafÉ\tca-fé\t2\t2\tloanword"])
        self.assertEqual([(w.typed, w.syllables, w.stressed) for w in words],
                         [("Zelensky", ["ze", "len", "sky"], 1), ("café", ["ca", "fé"], 1)])

    def test_a_slip_of_the_hand_is_refused(self):
        cases = [
            ("heatwave\thÉÁtwave\theat-wav\t1\t2\tcompound", "syllables miss a letter"),
            ("heatwave\thÉÁtwave\theat-wave\t1\t3\tcompound", "count is not the syllables'"),
            ("heatwave\thÉÁtwave\theat-wave\t3\t2\tcompound", "stressed beyond the word"),
            ("heatwave\theatwÁve\theat-wave\t1\t2\tcompound", "mark in another syllable"),
            ("heatwave\theatwave\theat-wave\t1\t2\tcompound", "no mark at all"),
            ("heatwave\thÉÁtwives\theat-wave\t1\t2\tcompound", "marked form of another word"),
            ("heatwave\thÉÁtwave\theat-wave\t1\tcompound", "a field missing"),
            ("vape\tvÁpe\tvape\t1\t1\tcompound", "one syllable, which is not scored"),
        ]
        for line, why in cases:
            with self.subTest(why=why):
                with self.assertRaises(SystemExit):
                    self.read([line])

    def test_a_word_listed_twice_is_refused(self):
        line = "heatwave\thÉÁtwave\theat-wave\t1\t2\tcompound"
        with self.assertRaises(SystemExit):
            self.read([line, line.replace("heatwave", "Heatwave", 1)])

    def test_the_repository_lists_are_consistent(self):
        for name in mu.WORDSETS:
            with self.subTest(name=name):
                words = mu.read_wordset(os.path.join(ROOT, "tools", "wordsets", name + ".tsv"))
                self.assertTrue(words)


if __name__ == "__main__":
    unittest.main()
