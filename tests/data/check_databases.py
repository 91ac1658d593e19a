#!/usr/bin/env python3
"""Checks the delivered databases: the question chains, special rows, time allowances and
practice subjects the programs rely on, and recomputes answers a second way.

    check_databases.py DIR

DIR holds CvonlineDB.sqlite and PracticeDB.sqlite. The answers are recomputed with
floating-point arithmetic straight from the question sources (resources/data), by
putting each stored answer back into its equation, independently of the exact
arithmetic that produced them. Exit status 0 when everything holds.
"""
import cmath
import json
import math
import os
import re
import sqlite3
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "..", "..", "resources", "data", "diagnostic")
DIR = None

SECTIONS = {"F": "Fractions", "P": "Percents", "A": "Absolute Value", "L": "Linear Equations",
            "W": "Logic and Word Problems", "Q": "Quadratic Equations", "E": "Exponents",
            "C": "Complex Numbers", "S": "System of Equations"}
SUBJECTS = {"10. Absolute value, Inequalities", "11. Averages", "12. Fractions",
            "13. Ratios, Proportions", "14. Probability", "20. Functions",
            "21. Isolating Variables", "22. Percents", "23. Simple Algebra Equations",
            "30. Mixture", "31. Numbers", "32. Rates", "33. Work", "34. Logic, Venn Diagrams",
            "40. Linear Equations", "41. System of Equations", "42. Quadratic Equations",
            "50. Exponents, Logrithms", "51. Complex Numbers", "60. Area, Perimeter, Volume",
            "61. Coordinate Geometry", "62. Pythagorean Theorem", "63. Triangles, Angles"}

# The practice subjects (by number) a section's questions may send a student to.
SECTION_SUBJECTS = {"F": {"12"}, "P": {"22"}, "A": {"10"}, "L": {"21", "23", "40"},
                    "W": {"11", "13", "14", "30", "31", "32", "33", "34"}, "Q": {"42"},
                    "E": {"50"}, "C": {"51"}, "S": {"31", "41"}}

# Skills that show in a question's wording. A question that shows one sends the student
# to a practice problem that shows it too, so the practice link leads to the same skill.
SKILLS = [("a fractional power", r"\^\(-?\d+/\d+\)"),
          ("a logarithm", r"\blog"),
          ("an absolute value of x", r"\|[^|]*x[^|]*\|"),
          ("the slope", r"\bslope\b"),
          ("the vertex", r"\bvertex\b"),
          ("the discriminant", r"\bdiscriminant\b|how many real solutions"),
          ("the whole from a part", r"\bfull\b|of what number"),
          ("simple interest", r"\binterest\b"),
          ("a mean", r"\bmean\b|\baverage\b"),
          ("speeds", r"km/h"),
          ("consecutive numbers", r"\bconsecutive\b"),
          ("digits", r"\bdigits?\b"),
          ("probability", r"\bprobability\b"),
          ("knights and knaves", r"\bknaves?\b"),
          ("a mixed number", r"\b\d+ \d+/\d+\b"),
          ("a power of i past the fourth", r"\bi\^\d\d"),
          ("an increase", r"\braised\b"),
          ("an absolute value to isolate first", r"\d\|[^|]*x[^|]*\||\|[^|]*x[^|]*\|\s*[-+]\s*\d"),
          ("an absolute value equal to an expression in x", r"\|[^|]*x[^|]*\|\s*=\s*[^|=]*x"),
          ("a line through two points", r"\bline through \([^)]*\) and \("),
          ("an unknown on both sides", r"^Solve -?\d*x [-+] \d+ = \d*x [-+] \d+\b"),
          ("a product equal to a number other than 0", r"\)\s*\([^)]*\)\s*=\s*-?[1-9]")]

LEVELS = ("Easy", "Medium", "Hard")


def rows(db, sql, *args):
    con = sqlite3.connect("file:%s?mode=ro" % os.path.join(DIR, db), uri=True)
    con.row_factory = sqlite3.Row
    try:
        return [dict(r) for r in con.execute(sql, args)]
    finally:
        con.close()


# ---- a floating-point reading of the written expressions ------------------------------

def py(text):
    s = text.replace("^", "**").replace("×", "*").replace("÷", "/")
    s = re.sub(r"\|([^|]*)\|", r"abs(\1)", s)
    s = re.sub(r"(\d|\))\s*(?=[a-z(])", r"\1*", s)
    s = re.sub(r"\b([xyzabdq])\s*(?=\()", r"\1*", s)
    s = s.replace("ab*s(", "abs(").replace("lo*g(", "log(")
    s = re.sub(r"\bsqrt\*", "sqrt", s)
    return s


def value(text, **env):
    env.update(abs=abs, sqrt=cmath.sqrt, i=1j, log=lambda b, x: math.log(x) / math.log(b))
    return eval(py(text), {"__builtins__": {}}, env)


def number(text):
    """A typed answer read as a number: 7/4, -3, 12.5, 2 - sqrt(5), 3-2i, 5i, -i."""
    t = text.strip()
    if re.fullmatch(r"[-+]?\d*i|[-+]?\d+(/\d+)?[-+]\d*i", t):
        t = re.sub(r"(?<![\d])i", "1i", t).replace("i", "j")
        return complex(t)
    return value(t)


def close(a, b):
    return abs(complex(a) - complex(b)) < 1e-9


def parts(answer):
    """The entries of a list answer "a, b" or of a pair "(a, b)"."""
    if re.fullmatch(r"\([^()]*\)", answer):
        answer = answer[1:-1]
    return [p for p in re.split(r",\s*", answer) if p]


def statement(question):
    """The question without its closing instruction on how to write the answer."""
    return re.split(r"(?<=[.?])\s+(?:Give|Write the answer|Answer 0)", question)[0]


def both_sides(eq, **env):
    left, right = eq.split("=")
    return value(left, **env), value(right, **env)


class DiagnosticBank(unittest.TestCase):
    def setUp(self):
        self.questions = rows("CvonlineDB.sqlite", "SELECT * FROM Questions")

    def section(self, code):
        return [q for q in self.questions if q["DName"] == code and re.fullmatch(r"Q\d\d", q["QNumber"] or "")]

    def test_each_chain_walks_every_question_once_from_start_to_end(self):
        for code, name in SECTIONS.items():
            with self.subTest(section=code):
                qs = self.section(code)
                self.assertTrue(12 <= len(qs) <= 20, "%d questions" % len(qs))
                numbers = sorted(q["QNumber"] for q in qs)
                self.assertEqual(numbers, ["Q%02d" % k for k in range(1, len(qs) + 1)])
                by = {q["QNumber"]: q for q in qs}
                firsts = [q for q in qs if q["QPrev"] == "START"]
                self.assertEqual([q["QNumber"] for q in firsts], ["Q01"])
                seen, cur, prev = [], "Q01", "START"
                while cur != "END":
                    self.assertNotIn(cur, seen, "chain loops")
                    self.assertIn(cur, by, "chain leaves the section at %s" % cur)
                    self.assertEqual(by[cur]["QPrev"], prev, "back link of %s" % cur)
                    seen.append(cur)
                    prev, cur = cur, by[cur]["QNext"]
                self.assertEqual(sorted(seen), numbers)
                self.assertEqual({q["DSection"] for q in qs}, {name})

    def test_question_rows_are_complete(self):
        probes = {r["ProbeID"] for r in rows("PracticeDB.sqlite", "SELECT ProbeID FROM Probes")}
        for code in SECTIONS:
            levels = set()
            for q in self.section(code):
                with self.subTest(section=code, question=q["QNumber"]):
                    a = q["Answer"]
                    self.assertTrue(a and all(32 <= ord(c) < 127 for c in a), "answer %r" % a)
                    self.assertNotIn("T", a, "the stored answer list ends every entry with T")
                    self.assertTrue(q["Category"].strip() and q["passage"].strip())
                    self.assertIn(q["TypeQuestion"], ("Easy", "Medium", "Hard"))
                    self.assertIn(q["WebProbeID"], probes)
                    self.assertEqual(q["SChoice"], "")
                    levels.add(q["TypeQuestion"])
            self.assertEqual(levels, {"Easy", "Medium", "Hard"}, code)

    def test_every_explanation_works_up_to_its_answer(self):
        # Numbered steps, the last one "Answer: ..." naming the stored answer, then at
        # most one unnumbered "Common mistake: ..." line.
        for code in SECTIONS:
            for q in self.section(code):
                with self.subTest(section=code, question=q["QNumber"]):
                    lines = q["passage"].split("\n")
                    if lines[-1].startswith("Common mistake: "):
                        self.assertGreater(len(lines[-1]), len("Common mistake: ") + 10)
                        lines.pop()
                    for k, line in enumerate(lines, start=1):
                        self.assertTrue(line.startswith("%d. " % k), line)
                    steps = [re.sub(r"^\d+\. ", "", line) for line in lines]
                    self.assertTrue(steps[-1].startswith("Answer: "), steps[-1])
                    self.assertFalse(any(s.startswith(("Answer:", "Common mistake")) for s in steps[:-1]))
                    # The answer line names the stored answer as it is stored, and
                    # nothing else but a note in brackets: "Answer: 49/12 (as a mixed ...)."
                    self.assertRegex(steps[-1], r"^Answer: %s( \([^()]*\))?\.$" % re.escape(q["Answer"]))

    def test_each_section_walks_from_easy_to_hard(self):
        for code in SECTIONS:
            with self.subTest(section=code):
                by = {q["QNumber"]: q for q in self.section(code)}
                cur = next(n for n, q in by.items() if q["QPrev"] == "START")
                walked = []
                while cur in by and len(walked) <= len(by):
                    walked.append((cur, by[cur]["TypeQuestion"]))
                    cur = by[cur]["QNext"]
                self.assertEqual(len(walked), len(by))
                for (a, la), (b, lb) in zip(walked, walked[1:]):
                    self.assertLessEqual(LEVELS.index(la), LEVELS.index(lb), "%s (%s) before %s (%s)" % (a, la, b, lb))

    def test_complex_answers_say_how_to_write_a_zero_part(self):
        for q in self.section("C"):
            if "form a+bi" in q["Category"]:
                with self.subTest(question=q["QNumber"]):
                    self.assertIn("leave out a part that is 0", q["Category"])

    def test_special_rows(self):
        by = {}
        for q in self.questions:
            by.setdefault(q["QNumber"], []).append(q)
        welcome = by.get("QWelcome", [])
        self.assertEqual(len(welcome), 1)
        for word in ("Diagnose", "Analyse", "Practice", "minute"):
            self.assertIn(word, welcome[0]["passage"])
        for code in SECTIONS:
            with self.subTest(section=code):
                concept = by.get("Q%sConcepts" % code, [])
                self.assertEqual(len(concept), 1)
                self.assertTrue(concept[0]["passage"].strip())
                allowance = by.get("WT" + code, [])
                self.assertEqual(len(allowance), 1)
                self.assertRegex(allowance[0]["DName"], r"^[0-9]+$")
                seconds = int(allowance[0]["DName"])
                self.assertEqual(seconds % 60, 0)
                self.assertTrue(600 <= seconds <= 3600, seconds)

    def test_student_tables_start_empty(self):
        self.assertEqual(rows("CvonlineDB.sqlite", "SELECT DiagName, Level FROM Diagnostics"),
                         [{"DiagName": "Q01", "Level": ""}])
        self.assertEqual(rows("CvonlineDB.sqlite", "SELECT * FROM Students"), [])
        self.assertEqual(rows("CvonlineDB.sqlite", "SELECT * FROM SqlReports"), [])


class PracticeSet(unittest.TestCase):
    def test_subjects_ids_and_questions(self):
        probes = rows("PracticeDB.sqlite", "SELECT * FROM Probes")
        count, tags = {}, {}
        for p in probes:
            with self.subTest(probe=p["ProbeID"]):
                self.assertIn(p["SubjectID"], SUBJECTS)
                # subject tag, subject number, running number: FR1203
                self.assertRegex(p["ProbeID"], r"^[A-Z]{2}[0-9]{4}$")
                self.assertEqual(p["ProbeID"][2:4], p["SubjectID"][:2])
                self.assertTrue(p["Question"].strip() and p["Dificulty"].strip())
            count[p["SubjectID"]] = count.get(p["SubjectID"], 0) + 1
            tags.setdefault(p["SubjectID"], set()).add(p["ProbeID"][:2])
        self.assertEqual(set(count), SUBJECTS)
        self.assertTrue(all(n >= 8 for n in count.values()), count)
        self.assertTrue(all(len(t) == 1 for t in tags.values()), "one tag per subject: %s" % tags)
        self.assertEqual(len(set.union(*tags.values())), len(tags), "a tag shared by two subjects")
        ids = [p["ProbeID"] for p in probes]
        self.assertEqual(len(ids), len(set(ids)))

    def test_linked_problem_is_not_the_question_again(self):
        # A student sent to practise after reading the worked explanation should meet
        # new numbers, not the question just solved.
        def numbers(text):
            return re.findall(r"\d+(?:\.\d+)?", re.sub(r"(\d) (?=\d{3}\b)", r"\1", text))
        probes = {p["ProbeID"]: p["Question"] for p in rows("PracticeDB.sqlite", "SELECT * FROM Probes")}
        questions = rows("CvonlineDB.sqlite", "SELECT DName, QNumber, Category, WebProbeID FROM Questions "
                         "WHERE QNumber GLOB 'Q[0-9][0-9]'")
        for q in questions:
            asked = statement(q["Category"])
            if not numbers(asked):
                continue  # a pure logic puzzle: nothing to compare by
            with self.subTest(question=q["DName"] + q["QNumber"], probe=q["WebProbeID"]):
                self.assertNotEqual(numbers(asked), numbers(probes[q["WebProbeID"]]))

    def test_linked_problem_practises_the_same_skill(self):
        probes = {p["ProbeID"]: p for p in rows("PracticeDB.sqlite", "SELECT * FROM Probes")}
        questions = rows("CvonlineDB.sqlite", "SELECT DName, QNumber, Category, WebProbeID FROM Questions "
                         "WHERE QNumber GLOB 'Q[0-9][0-9]'")
        for q in questions:
            probe = probes[q["WebProbeID"]]
            with self.subTest(question=q["DName"] + q["QNumber"], probe=q["WebProbeID"]):
                self.assertIn(probe["SubjectID"][:2], SECTION_SUBJECTS[q["DName"]])
                for skill, telltale in SKILLS:
                    if re.search(telltale, statement(q["Category"]), re.I):
                        self.assertRegex(probe["Question"], re.compile(telltale, re.I),
                                         "the question asks for %s, its practice problem does not" % skill)

    def test_chance_with_coins_and_dice_says_they_are_fair(self):
        # Without "fair" a probability question has no answer: the outcomes need not
        # be equally likely.
        texts = [(p["ProbeID"], p["Question"]) for p in rows("PracticeDB.sqlite", "SELECT * FROM Probes")]
        texts += [(q["DName"] + q["QNumber"], q["Category"]) for q in rows(
            "CvonlineDB.sqlite", "SELECT DName, QNumber, Category FROM Questions WHERE QNumber GLOB 'Q[0-9][0-9]'")]
        for name, text in texts:
            if re.search(r"\bprobability\b", text, re.I) and re.search(r"\b(coins?|dice|die)\b", text):
                with self.subTest(question=name):
                    self.assertRegex(text, r"\bfair\b")

    def test_subject_query_finds_its_problems(self):
        # The catalogue window's fixed statement ends with a blank after the quote.
        found = rows("PracticeDB.sqlite", "SELECT * FROM Probes where SubjectID = '50. Exponents, Logrithms' ")
        self.assertGreaterEqual(len(found), 8)


class AnswersRecomputed(unittest.TestCase):
    """Each computable answer is put back into its question, in floating point."""

    def stored(self, code):
        qs = rows("CvonlineDB.sqlite", "SELECT QNumber, Answer FROM Questions WHERE DName = ? ORDER BY QNumber", code)
        with open(os.path.join(SOURCES, code + ".json"), encoding="utf-8") as f:
            entries = json.load(f)["questions"]
        self.assertEqual(len(qs), len(entries))
        return list(zip(entries, [q["Answer"] for q in qs]))

    def test_fractions_and_percents(self):
        ops = {"add": lambda a, b: a + b, "sub": lambda a, b: a - b, "mul": lambda a, b: a * b,
               "div": lambda a, b: a / b}

        def mixed(t):
            w = t.split()
            return float(w[0]) + value(w[1]) if len(w) == 2 else value(w[0])
        for e, ans in self.stored("F"):
            if e["kind"] in ops:
                with self.subTest(entry=e):
                    self.assertTrue(close(number(ans), ops[e["kind"]](mixed(e["a"]), mixed(e["b"]))))
                    n, _, d = ans.partition("/")
                    self.assertEqual(math.gcd(int(n), int(d or 1)), 1, "not in lowest terms")
        formulas = {"pct_of": lambda e: float(e["p"]) * float(e["n"]) / 100,
                    "what_pct": lambda e: float(e["part"]) / float(e["whole"]) * 100,
                    "whole_from": lambda e: float(e["part"]) * 100 / float(e["p"]),
                    "increase": lambda e: float(e["n"]) * (1 + float(e["p"]) / 100),
                    "decrease": lambda e: float(e["n"]) * (1 - float(e["p"]) / 100),
                    "change": lambda e: abs(float(e["new"]) - float(e["old"])) / float(e["old"]) * 100}
        for e, ans in self.stored("P"):
            if e["kind"] in formulas:
                with self.subTest(entry=e):
                    self.assertAlmostEqual(float(ans), formulas[e["kind"]](e), places=9)

    def test_equations_hold_for_their_answers(self):
        for code in ("A", "L", "Q", "E"):
            for e, ans in self.stored(code):
                if "eq" not in e or e.get("ask", "roots") != "roots" or ans == "none":
                    continue
                with self.subTest(section=code, eq=e["eq"]):
                    for x in parts(ans):
                        l, r = both_sides(e["eq"], x=number(x))
                        self.assertTrue(close(l, r), "%s fails for x = %s" % (e["eq"], x))

    def test_no_solution_is_really_none(self):
        for e, ans in self.stored("A"):
            if ans == "none":
                # An absolute value equal to a negative number.
                self.assertRegex(e["eq"], r"=\s*-")

    def test_systems_hold_for_their_answers(self):
        for e, ans in self.stored("S"):
            names = e.get("vars", ["x", "y"])
            if e.get("ask", "pair") != "pair" or not ans.startswith("("):
                continue
            with self.subTest(eqs=e["eqs"]):
                env = dict(zip(names, (number(p) for p in parts(ans))))
                for eq in e["eqs"]:
                    self.assertTrue(close(*both_sides(eq, **env)), eq)

    def explained(self, code):
        """(entry, stored answer, explanation steps) of each question of a section."""
        qs = rows("CvonlineDB.sqlite", "SELECT QNumber, Answer, passage FROM Questions WHERE DName = ? "
                  "AND QNumber GLOB 'Q[0-9][0-9]' ORDER BY QNumber", code)
        with open(os.path.join(SOURCES, code + ".json"), encoding="utf-8") as f:
            entries = json.load(f)["questions"]
        self.assertEqual(len(qs), len(entries))
        return [(e, q["Answer"], [re.sub(r"^\d+\. ", "", s) for s in q["passage"].split("\n")])
                for e, q in zip(entries, qs)]

    def test_written_equations_of_linear_steps_are_the_equation_itself(self):
        # Each rewritten equation (fractions cleared, brackets multiplied out, terms
        # collected) is the original one times a constant: a sign lost in a bracket
        # makes the ratio change with x.
        rewrites = re.compile(r"^(?:Multiply both sides by \d+ to clear the fractions(?: and simplify)?"
                              r"|Expand the brackets(?: and simplify each side)?|Collect like terms on each side): (.*)\.$")
        for e, ans, steps in self.explained("L"):
            if e["kind"] != "linear":
                continue
            for step in steps:
                m = rewrites.match(step)
                if not m:
                    continue
                with self.subTest(eq=e["eq"], step=step):
                    ratios = []
                    for x in (number(ans) + 1, number(ans) + 2.5, number(ans) - 3):
                        l, r = both_sides(m.group(1), x=x)
                        l0, r0 = both_sides(e["eq"], x=x)
                        ratios.append((l - r) / (l0 - r0))
                    self.assertTrue(all(close(k, ratios[0]) for k in ratios), ratios)

    def test_written_chains_of_equal_values_hold(self):
        # "Top: (7+i)(1-i) = 7 - 7i + i - i^2 = 7 - 7i + i + 1 = 8-6i." and
        # "Divide every term by 2: x = (4 ± 2sqrt(5))/2 = 2 ± sqrt(5)." are equal all along,
        # and the ± form gives the stored solutions.
        for code, pattern in (("C", r"^(?:Top|Bottom): (.*)\.$"), ("Q", r"^Divide every term by \d+: x = (.*)\.$")):
            for e, ans, steps in self.explained(code):
                for step in steps:
                    m = re.match(pattern, step)
                    if not m:
                        continue
                    with self.subTest(section=code, step=step):
                        for sign in ("+", "-"):
                            values = [value(p.replace("±", sign)) for p in m.group(1).split(" = ")]
                            self.assertTrue(all(close(v, values[0]) for v in values), values)
                            if "±" in step:
                                self.assertTrue(any(close(values[0], number(a)) for a in parts(ans)), ans)

    def test_complex_arithmetic(self):
        ops = {"cadd": lambda a, b: a + b, "csub": lambda a, b: a - b, "cmul": lambda a, b: a * b,
               "cdiv": lambda a, b: a / b}
        for e, ans in self.stored("C"):
            with self.subTest(entry=e):
                if e["kind"] in ops:
                    self.assertTrue(close(number(ans), ops[e["kind"]](value(e["a"]), value(e["b"]))))
                elif e["kind"] == "ipow":
                    self.assertTrue(close(number(ans), 1j ** e["n"]))
                elif e["kind"] == "croots":
                    for z in parts(ans):
                        self.assertTrue(close(*both_sides(e["eq"], x=number(z))))


class AnswerFormsAndMistakes(unittest.TestCase):
    FORMS = {"value", "lowest terms", "fraction", "decimal", "a + bi", "simplified",
             "y = mx + b", "set", "interval"}

    def setUp(self):
        self.questions = [q for q in rows("CvonlineDB.sqlite", "SELECT * FROM Questions")
                          if re.fullmatch(r"Q\d\d", q["QNumber"] or "")]

    def test_every_question_stores_a_known_form(self):
        for q in self.questions:
            with self.subTest(question=q["DName"] + q["QNumber"]):
                self.assertIn(q["AnswerForm"], self.FORMS)

    def test_every_mistake_value_is_wrong_and_stated_in_the_explanation(self):
        found = 0
        for q in self.questions:
            for line in filter(None, (q["Mistakes"] or "").split("\n")):
                found += 1
                wrong, sentence = line.split("\t")
                with self.subTest(question=q["DName"] + q["QNumber"], wrong=wrong):
                    try:
                        differs = not close(number(wrong), number(q["Answer"]))
                    except (ValueError, SyntaxError, ZeroDivisionError, TypeError):
                        differs = wrong.replace(" ", "") != q["Answer"].replace(" ", "")
                    self.assertTrue(differs)
                    self.assertIn(wrong, sentence)
                    self.assertIn("Common mistake: " + sentence[0].lower() + sentence[1:], q["passage"])
        self.assertGreaterEqual(found, 15)

    def test_the_generator_refuses_an_answer_outside_its_form(self):
        sys.dont_write_bytecode = True  # keep the source tree clean
        sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
        import questions
        cases = [("3/4", "lowest terms", True), ("18/24", "lowest terms", False),
                 ("4 1/12", "lowest terms", True), ("4 2/24", "lowest terms", False),
                 ("0.75", "fraction", False), ("6/8", "fraction", True),
                 ("0.006", "decimal", True), ("3/500", "decimal", False),
                 ("6-4i", "a + bi", True), ("25+0i", "a + bi", False), ("-i", "a + bi", True),
                 ("2-3i, 2+3i", "a + bi", True), ("y = 3x - 1", "y = mx + b", True),
                 ("3x - y = 1", "y = mx + b", False), ("37.5", "simplified", True),
                 ("2^3", "simplified", False), ("-2 < x < 10", "interval", True)]
        for answer, form, fits in cases:
            with self.subTest(answer=answer, form=form):
                self.assertEqual(questions.fits_form(answer, form), fits)
        entry = {"kind": "add", "a": "1/4", "b": "2/5", "level": "Easy", "probe": "FR1202"}
        with self.assertRaises(ValueError):  # the right answer stored as a mistake
            questions.mistakes(dict(entry, wrong=["13/20"]), "13/20", "adding to 13/20", "frac")
        with self.assertRaises(ValueError):  # a value the mistake does not state
            questions.mistakes(dict(entry, wrong=["1/3"]), "13/20", "adding the tops", "frac")
        self.assertEqual(questions.mistakes(dict(entry, wrong=["{= (1 + 2)/(4 + 5)}"]), "13/20",
                                            "adding the tops: 1/3", "frac"),
                         "1/3\tAdding the tops: 1/3")


def main():
    global DIR
    if len(sys.argv) < 2:
        sys.exit("usage: check_databases.py DIR")
    DIR = sys.argv.pop(1)
    unittest.main(verbosity=1)


if __name__ == "__main__":
    main()
