"""Independent checks of the word and logic problems.

Each function finds the answer of one problem a second way, mostly by trying every
candidate (brute force), and returns it in the answer's text form. The generator
refuses to build the database when a check disagrees with the computed answer.
"""
import itertools
from fractions import Fraction as F


def consecutive_sum():
    return str(next(n for n in range(100) if n + (n + 1) + (n + 2) == 81))


def fourth_test():
    return str(next(s for s in range(101) if F(78 + 85 + 90 + s, 4) == 85))


def venn_neither():
    # Build a class of 30 and count directly.
    football = set(range(18))
    tennis = set(range(13, 25))  # 13..17 play both: 5 students
    assert len(football & tennis) == 5 and len(tennis) == 12
    return str(sum(1 for s in range(30) if s not in football and s not in tennis))


def train_time():
    # Step through time in hundredths of an hour until the gap is 400 km.
    t = next(k for k in range(1000) if (70 + 90) * F(k, 100) >= 400)
    return _dec(F(t, 100))


def _dec(v):
    s = "%.2f" % float(v)
    return s.rstrip("0").rstrip(".")


def mow_together():
    # Minutes until the lawn is done: Anna does 1/180 per minute, Ben 1/360.
    m = next(m for m in range(1, 1000) if F(m, 180) + F(m, 360) >= 1)
    v = F(m, 60)
    return str(v.numerator) if v.denominator == 1 else "%d/%d" % (v.numerator, v.denominator)


def two_digit():
    return str(next(n for n in range(10, 100) if n // 10 + n % 10 == 11 and int(str(n)[::-1]) - n == 27))


def salt_mix():
    return str(next(x for x in range(1000) if F(2, 10) * x + 5 == F(3, 10) * (x + 10)))


def div_3_or_5():
    return str(sum(1 for n in range(1, 101) if n % 3 == 0 or n % 5 == 0))


def dice_seven():
    hits = sum(1 for a, b in itertools.product(range(1, 7), repeat=2) if a + b == 7)
    p = F(hits, 36)
    return "%d/%d" % (p.numerator, p.denominator)


def pets():
    for alice, bea, cal in itertools.permutations(["cat", "dog", "fish"]):
        if alice != "dog" and bea == "fish":
            return next(name for name, pet in (("Alice", alice), ("Bea", bea), ("Cal", cal)) if pet == "cat")


def removed_number():
    return str(next(r for r in range(1000) if F(300 - r, 9) == 29))


def catch_up():
    # Minute by minute: the first runner has a 15 minute start.
    m = next(m for m in range(1, 600) if 10 * F(m, 60) >= 8 * F(m + 15, 60))
    return str(m)


def average_speed():
    hours = F(120, 60) + F(120, 40)
    v = F(240) / hours
    assert v.denominator == 1
    return str(v.numerator)


def three_languages():
    # Place 50 students into the eight regions of the diagram and count directly.
    only = {"FSG": 3, "FS": 8 - 3, "FG": 6 - 3, "SG": 5 - 3}
    only["F"] = 25 - only["FSG"] - only["FS"] - only["FG"]
    only["S"] = 20 - only["FSG"] - only["FS"] - only["SG"]
    only["G"] = 15 - only["FSG"] - only["FG"] - only["SG"]
    return str(50 - sum(only.values()))


def knights():
    for ann, bob in itertools.product((True, False), repeat=2):  # True: knight
        ann_says = not bob
        bob_says = ann == bob
        if ann_says == ann and bob_says == bob:
            return "Ann" if ann else "Bob"


def job_alone():
    # Try every whole number of days for A; B's rate follows from the joint rate.
    for a in range(1, 200):
        b_rate = F(1, 12) - F(1, a)
        if b_rate > 0 and 4 * F(1, 12) + 10 * F(1, a) == 1:
            return str(a)
