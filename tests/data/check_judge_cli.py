#!/usr/bin/env python3
"""Pipes typed answers through the built corvanta-judge, as a content author would.

    check_judge_cli.py PROGRAM BANK TABLE

PROGRAM is the built corvanta-judge, BANK a delivered CvonlineDB.sqlite, TABLE the
held-out table of typed answers (question ID, typed text, expected verdict), each
case decided from the mathematics of its question before it was ever judged.
Exit status 0 when everything holds.
"""
import os
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import unittest

PROGRAM = BANK = TABLE = None
VERDICTS = {"Right", "Wrong", "NotAnswered", "NotJudged"}


def judge(lines, bank=None, extra=()):
    args = [PROGRAM] + (["--bank", bank or BANK] if bank is not False else []) + list(extra)
    run = subprocess.run(args, input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True, encoding="utf-8", timeout=120)
    return run.returncode, run.stdout.splitlines(), run.stderr


def question_id(section, number):
    con = sqlite3.connect("file:%s?mode=ro" % BANK, uri=True)
    try:
        return con.execute("SELECT ID FROM Questions WHERE DName = ? AND QNumber = ?",
                           (section, number)).fetchone()[0]
    finally:
        con.close()


class CommandLine(unittest.TestCase):
    def test_each_line_gets_a_verdict_a_note_and_a_reading(self):
        f01, a04 = question_id("F", "Q01"), question_id("A", "Q04")
        code, out, _ = judge(["%d\t3/4" % f01, "%d\t18/24" % f01, "%d\tx = 7 or x = -7" % a04,
                              "%d\t" % f01])
        self.assertEqual(code, 0)
        self.assertEqual(out, ["Right\tright\t3/4",
                               "Wrong\tnot in lowest terms\t18/24",
                               "Right\tright\tx = 7 or x = \u22127",
                               "NotAnswered\tnot answered\t"])

    def test_escapes_in_the_typed_answer(self):
        f01 = question_id("F", "Q01")
        code, out, _ = judge(["%d\t\\u200b3/4" % f01, "%d\t\\u00be" % f01, "%d\t\\u200b\\t\\n" % f01,
                              "%d\t3\\\\4" % f01, "%d\t3/4\\q" % f01])
        self.assertEqual([l.split("\t")[0] for l in out],
                         ["Right", "Right", "NotAnswered", "Wrong", "NotJudged"])
        self.assertIn("escape", out[4])

    def test_a_line_the_bank_cannot_answer_is_not_judged(self):
        code, out, _ = judge(["999999\t3/4", "F01\t3/4", "no tab at all"])
        self.assertEqual(code, 0)
        self.assertEqual(len(out), 3)
        for line in out:
            verdict, note, reading = line.split("\t")
            self.assertEqual(verdict, "NotJudged")
            self.assertTrue(note)

    def test_a_common_mistake_is_named(self):
        f02 = question_id("F", "Q02")
        _, out, _ = judge(["%d\t3/9" % f02])
        verdict, note, _ = out[0].split("\t")
        self.assertEqual(verdict, "Wrong")
        self.assertTrue(note.startswith("a common mistake: Adding the tops and the bottoms"), note)

    def test_the_bank_is_opened_read_only(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, "bank.sqlite")
            shutil.copy(BANK, copy)
            os.chmod(copy, stat.S_IRUSR)
            os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR)
            try:
                with open(copy, "rb") as f:
                    before = f.read()
                code, out, err = judge(["%d\t3/4" % question_id("F", "Q01")], bank=copy)
                self.assertEqual((code, out[0].split("\t")[0]), (0, "Right"), err)
                with open(copy, "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertEqual(sorted(os.listdir(folder)), ["bank.sqlite"])
            finally:
                os.chmod(folder, stat.S_IRWXU)

    def test_a_missing_bank_is_an_error_naming_it(self):
        code, out, err = judge(["1\t3"], bank="/nonexistent/bank.sqlite")
        self.assertNotEqual(code, 0)
        self.assertEqual(out, [])
        self.assertIn("bank.sqlite", err)

    def test_the_default_bank_lies_beside_the_program(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "corvanta-judge")
            shutil.copy(PROGRAM, program)
            shutil.copy(BANK, os.path.join(folder, "CvonlineDB.sqlite"))
            run = subprocess.run([program], input="%d\t3/4\n" % question_id("F", "Q01"),
                                 capture_output=True, text=True, timeout=60)
            self.assertEqual(run.stdout.split("\t")[0], "Right", run.stderr)


class HeldOutTable(unittest.TestCase):
    def test_the_judge_agrees_with_the_table_and_never_takes_a_wrong_answer(self):
        cases = []
        with open(TABLE, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                qid, typed, expected = line.rstrip("\n").split("\t")
                self.assertIn(expected, VERDICTS)
                cases.append((qid, typed, expected))
        self.assertGreaterEqual(len(cases), 1000)
        code, out, err = judge(["%s\t%s" % (qid, typed) for qid, typed, _ in cases])
        self.assertEqual((code, len(out)), (0, len(cases)), err)
        disagree, taken = [], []
        for (qid, typed, expected), line in zip(cases, out):
            got = line.split("\t")[0]
            if got != expected:
                disagree.append("%s %r: expected %s, judged %s" % (qid, typed, expected, line))
            if expected != "Right" and got == "Right":
                taken.append(disagree[-1])
        agreement = 1 - len(disagree) / len(cases)
        print("held-out table: %d cases, %.2f %% agreement" % (len(cases), 100 * agreement))
        for d in disagree:
            print("  " + d)
        self.assertEqual(taken, [], "answers that are not right judged right")
        self.assertGreaterEqual(agreement, 0.99)


def main():
    global PROGRAM, BANK, TABLE
    if len(sys.argv) < 4:
        sys.exit("usage: check_judge_cli.py PROGRAM BANK TABLE")
    PROGRAM, BANK, TABLE = (os.path.abspath(a) for a in sys.argv[1:4])
    del sys.argv[1:4]
    unittest.main(verbosity=1)


if __name__ == "__main__":
    main()
