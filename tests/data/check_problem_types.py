#!/usr/bin/env python3
"""Checks how the database build reads the problem type sources: a good file gives one
row per type with its origin; a type that breaks the format stops the build naming its
file and line. Exit status 0 when everything holds.
"""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))

import problem_types  # noqa: E402

GOOD = """# a subject
FR1201
let a = 1..9
let b = a + 1..12
need gcd(a, b) = 1
seed a = 2, b = 3
text Write {2*a}/{2*b} in lowest terms.
answer {a/b}
form lowest terms
step if a > 1: Divide by {2}.
mistake {b/a} | That is the reciprocal.

FR1202
let s = one of -1, 1
seed s = 1
text {signed(s)}
answer {s}
"""


def read(text, probes=("FR1201", "FR1202")):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "12-fractions.txt"), "w", encoding="utf-8") as f:
            f.write(text)
        return problem_types.read_types(folder, set(probes))


class ProblemTypeSources(unittest.TestCase):
    def test_good_types_are_stored_with_their_origin(self):
        rows = read(GOOD)
        self.assertEqual([(p, o) for p, _, o in rows],
                         [("FR1201", "types/12-fractions.txt:2"), ("FR1202", "types/12-fractions.txt:13")])
        self.assertTrue(rows[0][1].startswith("FR1201\nlet a = 1..9"))
        self.assertFalse(rows[0][1].endswith("\n"))

    def test_faults_name_file_and_line(self):
        cases = [
            ("need gcd(a, b) = 1", "need gcd(a, b) +* 1", 5, "unexpected"),
            ("need gcd(a, b) = 1", "need (a < b", 5, "bracket"),
            ("need gcd(a, b) = 1", "need a < c", 5, "c is not defined"),
            ("need gcd(a, b) = 1", "need sin(a) = 1", 5, "unknown function"),
            ("need gcd(a, b) = 1", "need gcd(a) = 1", 5, "arguments"),
            ("need gcd(a, b) = 1", "need " + "(" * 40 + "a" + ")" * 40 + " = 1", 5, "nested"),
            ("need gcd(a, b) = 1", "need " + "+".join(["a"] * 120) + " = 1", 5, "longer than"),
            ("form lowest terms", "form fancy", 9, "unknown answer form"),
            ("text Write {2*a}", "text Write {2*a", 7, "inside a hole"),
            ("answer {a/b}", "answer {a/b", 8, "without its"),
            ("seed a = 2, b = 3", "seed a = 2", 2, "no value to b"),
            ("seed a = 2, b = 3", "seed a = 2, b = 3, c = 1", 6, "not drawn"),
            ("let b = a + 1..12", "let a = 2", 4, "defined twice"),
            ("need gcd(a, b) = 1", "when a > 1", 5, "unknown line"),
            ("step if a > 1: Divide", "step if a > 1 Divide", 10, "conditional step"),
            ("form lowest terms", "mistake {b/a} the reciprocal", 9, "mistake value | sentence"),
        ]
        for old, new, line, message in cases:
            with self.subTest(new):
                self.assertIn(old, GOOD)
                with self.assertRaises(ValueError) as caught:
                    read(GOOD.replace(old, new, 1))
                text = str(caught.exception)
                self.assertRegex(text, r"12-fractions\.txt:%d: FR1201: " % line)
                self.assertIn(message, text)

    def test_types_of_unknown_or_repeated_problems_are_refused(self):
        with self.assertRaisesRegex(ValueError, r"12-fractions\.txt:13: no practice problem FR1202"):
            read(GOOD, probes=("FR1201",))
        with self.assertRaisesRegex(ValueError, r"12-fractions\.txt:13: FR1201 is already a type at types/12-fractions.txt:2"):
            read(GOOD.replace("FR1202", "FR1201"))
        with self.assertRaisesRegex(ValueError, r"12-fractions\.txt:1: lines before the first ProbeID"):
            read("let a = 1..9\n" + GOOD)


if __name__ == "__main__":
    unittest.main(verbosity=1)
