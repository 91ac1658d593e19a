#!/usr/bin/env python3
"""Generates the two delivered databases from the text sources in resources/data.

    make_databases.py --out DIR

writes DIR/CvonlineDB.sqlite (the diagnostic question bank) and DIR/PracticeDB.sqlite
(the practice problems). Each file is built under a temporary name and renamed into
place, so a failed run never leaves a half-filled database behind.

Sources:
  data/diagnostic/welcome.txt      the home window's welcome text
  data/diagnostic/<code>.json      one section: name, time allowance, concept text and
                                   its questions (see questions.py for the kinds); an
                                   optional "walk" gives the order the test goes through
                                   them by question number, easy to hard
  data/practice/problems.csv       the practice problems, one per line
  data/practice/types/*.txt        the problem types that make practice problems, one
                                   file per subject (format: types/FORMAT.md); a type
                                   that breaks the format fails the build with its file
                                   and line
"""
import argparse
import csv
import hashlib
import json
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DATA = os.path.join(ROOT, "data")
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, HERE)

import problem_types  # noqa: E402
import questions  # noqa: E402
import word_checks  # noqa: E402

# The section catalogue: code and the name the test window shows.
SECTIONS = [("F", "Fractions"), ("P", "Percents"), ("A", "Absolute Value"),
            ("L", "Linear Equations"), ("W", "Logic and Word Problems"),
            ("Q", "Quadratic Equations"), ("E", "Exponents"), ("C", "Complex Numbers"),
            ("S", "System of Equations")]

# The practice program's subjects, as its subject popup lists them.
SUBJECTS = ["12. Fractions", "13. Ratios, Proportions", "14. Probability",
            "21. Isolating Variables", "22. Percents", "23. Simple Algebra Equations",
            "11. Averages", "30. Mixture", "31. Numbers", "32. Rates", "33. Work",
            "34. Logic, Venn Diagrams", "10. Absolute value, Inequalities", "20. Functions",
            "40. Linear Equations", "41. System of Equations", "42. Quadratic Equations",
            "50. Exponents, Logrithms", "51. Complex Numbers", "60. Area, Perimeter, Volume",
            "61. Coordinate Geometry", "62. Pythagorean Theorem", "63. Triangles, Angles"]

LEVELS = ("Easy", "Medium", "Hard")


class SourceError(Exception):
    pass


def read_practice():
    path = os.path.join(DATA, "practice", "problems.csv")
    rows, tags = [], {}
    with open(path, newline="", encoding="utf-8") as f:
        for line, r in enumerate(csv.DictReader(f), start=2):
            where = "%s:%d" % (path, line)
            if r["SubjectID"] not in SUBJECTS:
                raise SourceError("%s: unknown subject %r" % (where, r["SubjectID"]))
            if r["Dificulty"] not in LEVELS:
                raise SourceError("%s: difficulty %r" % (where, r["Dificulty"]))
            pid = r["ProbeID"]
            if not (len(pid) == 6 and pid[:2].isalpha() and pid[:2].isupper() and pid[2:].isdigit()):
                raise SourceError("%s: ProbeID %r is not two capitals and four digits" % (where, pid))
            # subject tag, subject number, running number: FR1203 is problem 3 of "12. Fractions"
            if pid[2:4] != r["SubjectID"][:2] or tags.setdefault(r["SubjectID"], pid[:2]) != pid[:2]:
                raise SourceError("%s: ProbeID %r does not start with the tag and number of %r" % (where, pid, r["SubjectID"]))
            if not r["Question"].strip():
                raise SourceError("%s: empty question" % where)
            rows.append(r)
    ids = [r["ProbeID"] for r in rows]
    dup = {i for i in ids if ids.count(i) > 1}
    if dup:
        raise SourceError("duplicate ProbeIDs: %s" % ", ".join(sorted(dup)))
    return rows


def typeable(answer):
    return answer != "" and all(32 <= ord(ch) < 127 for ch in answer) and "'" not in answer


def section_rows(code, name, probe_ids):
    path = os.path.join(DATA, "diagnostic", code + ".json")
    with open(path, encoding="utf-8") as f:
        src = json.load(f)
    if src["code"] != code or src["name"] != name:
        raise SourceError("%s: expected section %s %r" % (path, code, name))
    minutes = int(src["minutes"])
    if not 10 <= minutes <= 60:
        raise SourceError("%s: allowance of %d minutes" % (path, minutes))
    entries = src["questions"]
    if not 12 <= len(entries) <= 20:
        raise SourceError("%s: %d questions, expected 12 to 20" % (path, len(entries)))
    # The order the test walks: the file's order unless "walk" lists the question numbers
    # (a question keeps its number, which stored tests refer to, wherever it is walked).
    numbers = ["Q%02d" % k for k in range(1, len(entries) + 1)]
    walk = src.get("walk", numbers)
    if sorted(walk) != numbers or walk[0] != "Q01":
        raise SourceError("%s: walk %r is not every question once, from Q01" % (path, walk))
    before = dict(zip(walk, ["START"] + walk[:-1]))
    after = dict(zip(walk, walk[1:] + ["END"]))
    rows = []
    for k, e in enumerate(entries, start=1):
        where = "%s question %d" % (path, k)
        try:
            text, answer, steps, mistake = questions.build(e, src.get("format", "frac"))
        except Exception as exc:  # report which entry failed
            raise SourceError("%s: %s" % (where, exc)) from exc
        if "check" in e:
            expected = getattr(word_checks, e["check"])()
            if expected != answer:
                raise SourceError("%s: answer %r, independent check gives %r" % (where, answer, expected))
        if not typeable(answer):
            raise SourceError("%s: answer %r is not typeable" % (where, answer))
        if e["level"] not in LEVELS:
            raise SourceError("%s: level %r" % (where, e["level"]))
        if e["probe"] not in probe_ids:
            raise SourceError("%s: no practice problem %s" % (where, e["probe"]))
        # The form the answer must take: the text's where it names one, else the
        # bank's; the stored answer must be in it.
        form = questions.text_form(text)
        stored = e.get("answer_form") or questions.stored_form(answer)
        if not questions.fits_form(answer, form or stored):
            raise SourceError("%s: answer %r is not in its own form %r" % (where, answer, form or stored))
        try:
            wrong = questions.mistakes(e, answer, mistake, src.get("format", "frac"))
        except ValueError as exc:
            raise SourceError("%s: %s" % (where, exc)) from exc
        # Numbered steps up to the answer; the common mistake, if any, as a note after them.
        passage = "\n".join("%d. %s" % (i, s) for i, s in enumerate(steps, start=1))
        if mistake:
            passage += "\nCommon mistake: " + mistake
        rows.append(dict(DName=code, DSection=name, QNumber="Q%02d" % k, Answer=answer,
                         Category=text, passage=passage,
                         QNext=after["Q%02d" % k], QPrev=before["Q%02d" % k],
                         TypeQuestion=e["level"], SChoice="", WebProbeID=e["probe"],
                         AnswerForm=stored, Mistakes=wrong))
    levels = {r["QNumber"]: LEVELS.index(r["TypeQuestion"]) for r in rows}
    for a, b in zip(walk, walk[1:]):
        if levels[b] < levels[a]:
            raise SourceError("%s: the walk goes from %s (%s) down to %s (%s)" % (
                path, a, LEVELS[levels[a]], b, LEVELS[levels[b]]))
    concepts = "\n".join(src["concepts"])
    return rows, concepts, minutes * 60


def insert(con, table, row):
    cols = list(row)
    con.execute("INSERT INTO %s (%s) VALUES (%s)" % (table, ", ".join(cols), ", ".join("?" * len(cols))),
                [row[c] for c in cols])


def fill_diagnostic(con, probe_ids):
    with open(os.path.join(DATA, "diagnostic", "welcome.txt"), encoding="utf-8") as f:
        welcome = f.read().strip()
    insert(con, "Questions", dict(QNumber="QWelcome", passage=welcome, SChoice=""))
    for code, name in SECTIONS:
        rows, concepts, seconds = section_rows(code, name, probe_ids)
        insert(con, "Questions", dict(QNumber="Q%sConcepts" % code, DSection=name, passage=concepts, SChoice=""))
        insert(con, "Questions", dict(QNumber="WT" + code, DName=str(seconds), DSection=name, SChoice=""))
        for r in rows:
            insert(con, "Questions", r)
    insert(con, "Diagnostics", dict(DiagName="Q01", Level=""))
    con.execute("PRAGMA user_version = %d" % bank_version(con))


def bank_version(con):
    """The question bank's version, kept in the file's user_version: a hash of the
    Questions rows, never 0 (0 marks a copy from before banks had versions). An
    installed program gives a student's own copy the delivered questions whenever
    the two versions differ, keeping the stored tests."""
    digest = hashlib.sha256()
    for row in con.execute("SELECT * FROM Questions ORDER BY ID"):
        digest.update(repr(row).encode("utf-8"))
    return (int.from_bytes(digest.digest()[:4], "big") & 0x7FFFFFFF) or 1


def read_types(probe_ids):
    try:
        return problem_types.read_types(os.path.join(DATA, "practice", "types"), probe_ids)
    except ValueError as exc:
        raise SourceError(str(exc)) from exc


def fill_practice(con, problems, types):
    for r in problems:
        insert(con, "Probes", dict(SubjectID=r["SubjectID"], Question=r["Question"].strip(),
                                   Dificulty=r["Dificulty"], ProbeID=r["ProbeID"]))
    for probe, source, origin in types:
        insert(con, "ProblemTypes", dict(ProbeID=probe, Source=source, Origin=origin))


def build(path, schema, fill):
    tmp = path + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    con = sqlite3.connect(tmp)
    try:
        with open(os.path.join(ROOT, schema), encoding="utf-8") as f:
            con.executescript(f.read())
        fill(con)
        con.commit()
    except BaseException:
        con.close()
        os.remove(tmp)
        raise
    con.close()
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder for the two database files")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    try:
        problems = read_practice()
        ids = {r["ProbeID"] for r in problems}
        types = read_types(ids)
        build(os.path.join(a.out, "CvonlineDB.sqlite"), "diagnostic_schema.sql",
              lambda con: fill_diagnostic(con, ids))
        build(os.path.join(a.out, "PracticeDB.sqlite"), "practice_schema.sql",
              lambda con: fill_practice(con, problems, types))
    except SourceError as exc:
        sys.exit("make_databases: %s" % exc)


if __name__ == "__main__":
    main()
