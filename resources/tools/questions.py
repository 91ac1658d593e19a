"""Turns the question entries of resources/data/diagnostic/*.json into question rows.

Each entry names a kind and gives its data; the kind's builder writes the question
text, computes the answer exactly and writes the worked explanation from the same
numbers, so the answer and the explanation can never disagree with the question.
The kind "calc" takes its text and steps from the entry; numbers inside "{= expr}"
are computed (see fill()), never typed. Every explanation ends with its "Answer:" line;
an entry may add the mistake students commonly make on it ("mistake").
"""
import itertools
import math
import re
from fractions import Fraction

import exact
from exact import Fraction as F, evaluate, fmt_frac, fmt_dec, fmt_mixed, fmt_complex, real

FORM_FRACTION = "Give the answer as a fraction in lowest terms, for example 7/4, or as a whole number."
FORM_NUMBER = "Give the answer as a number, for example 12.5 (no % sign)."
FORM_PERCENT = "Give the answer as a percent number without the % sign, for example 12.5."
FORM_SOLUTIONS = ("Give all solutions separated by a comma, smallest first, for example -2, 5; "
                  "write none if there is no solution.")
FORM_X = "Give x as a whole number or a fraction in lowest terms, for example -7/2."
FORM_COMPLEX = "Give the answer in the form a+bi, for example 3-2i; leave out a part that is 0 (write 5, not 5+0i)."
FORM_PAIR = "Give the answer as (x, y), for example (3, -2)."

FORMATS = {"frac": fmt_frac, "dec": fmt_dec, "mixed": fmt_mixed, "num": exact.fmt_num,
           "complex": fmt_complex}


def fill(text, env, default="frac"):
    """Replaces every "{= expr}" (or "{=fmt: expr}") with the exact value of expr."""
    def sub(m):
        fmt = m.group(1) or default
        return FORMATS[fmt](evaluate(m.group(2), env))
    return re.sub(r"\{=(?:(\w+):)?\s*([^{}]+?)\s*\}", sub, text)


def let(entry, env=None):
    env = dict(env or {})
    for name, expr in entry.get("let", {}).items():
        env[name] = evaluate(expr, env)
    return env


def sym(op):
    return {"add": "+", "sub": "-", "mul": "×", "div": "÷"}[op]


def lcd(*fs):
    return math.lcm(*[F(f).denominator for f in fs])


# ---- fractions ---------------------------------------------------------------------

def mixed_note(texts):
    notes = ["%s = %s" % (t, fmt_frac(exact.parse_mixed(t))) for t in texts if " " in t.strip()]
    return ["Write the mixed numbers as improper fractions: %s." % ", ".join(notes)] if notes else []


def lowest_terms_step(n, d):
    g = math.gcd(n, d)
    if g == 1 or d == 0:
        return []
    return ["Divide top and bottom by their greatest common factor %d: %d/%d = %s." % (g, n, d, fmt_frac(F(n, d)))]


def k_fraction_op(e):
    op, ta, tb = e["kind"], e["a"], e["b"]
    a, b = exact.parse_mixed(ta), exact.parse_mixed(tb)
    text = "Work out %s %s %s. %s" % (ta, sym(op), tb, FORM_FRACTION)
    steps = mixed_note([ta, tb])
    if op in ("add", "sub"):
        d = lcd(a, b)
        na, nb = a * d, b * d
        steps.append("The least common denominator of %d and %d is %d." % (a.denominator, b.denominator, d))
        steps.append("Rewrite: %s = %d/%d and %s = %d/%d." % (fmt_frac(a), na, d, fmt_frac(b), nb, d))
        r = a + b if op == "add" else a - b
        n = int(na + nb if op == "add" else na - nb)
        steps.append("%s the numerators: %d/%d %s %d/%d = %d/%d." % (
            "Add" if op == "add" else "Subtract", na, d, sym(op), nb, d, n, d))
        steps += lowest_terms_step(n, d)
    else:
        if op == "div":
            steps.append("Dividing by %s is multiplying by its reciprocal %s: %s ÷ %s = %s × %s." % (
                fmt_frac(b), fmt_frac(1 / b), fmt_frac(a), fmt_frac(b), fmt_frac(a), fmt_frac(1 / b)))
            b = 1 / b
        n, d = a.numerator * b.numerator, a.denominator * b.denominator
        steps.append("Multiply the numerators and the denominators: (%d × %d)/(%d × %d) = %d/%d." % (
            a.numerator, b.numerator, a.denominator, b.denominator, n, d))
        steps += lowest_terms_step(n, d)
        r = a * b
    if r.denominator != 1 and abs(r) > 1:
        steps.append("Answer: %s (as a mixed number %s)." % (fmt_frac(r), fmt_mixed(r)))
    else:
        steps.append("Answer: %s." % fmt_frac(r))
    return text, fmt_frac(r), steps


def unreduced_product(a, b):
    """"60/42 = " for 5/6 × 12/7: the product of tops over the product of bottoms, when it
    still has to be reduced; empty text when it is already in lowest terms."""
    n, d = a.numerator * b.numerator, a.denominator * b.denominator
    return "%d/%d = " % (n, d) if math.gcd(n, d) > 1 else ""


def k_simplify(e):
    v = F(e["n"])
    n, d = map(int, e["n"].split("/"))
    text = "Write %s in lowest terms. %s" % (e["n"], FORM_FRACTION)
    steps = ["Find the greatest common factor of %d and %d: it is %d." % (n, d, math.gcd(n, d))]
    steps += lowest_terms_step(n, d)
    return text, fmt_frac(v), steps


def k_fraction_of(e):
    f, n = F(e["f"]), F(e["n"])
    r = f * n
    text = "What is %s of %s? %s" % (e["f"], e["n"], FORM_FRACTION)
    steps = ["\"Of\" means multiply: %s × %s." % (fmt_frac(f), fmt_frac(n)),
             "Divide %s by %d first: %s." % (fmt_frac(n), f.denominator, fmt_frac(n / f.denominator)),
             "Then multiply by %d: %s." % (f.numerator, fmt_frac(r))]
    return text, fmt_frac(r), steps


def k_decimal(e):
    v = F(e["d"])
    places = len(e["d"].split(".")[1])
    n, d = int(F(e["d"]) * 10 ** places), 10 ** places
    text = "Write the decimal %s as a fraction in lowest terms. %s" % (e["d"], FORM_FRACTION)
    steps = ["%s has %d decimal places, so write it over %d: %d/%d." % (e["d"], places, d, n, d)]
    steps += lowest_terms_step(n, d)
    return text, fmt_frac(v), steps


def k_largest(e):
    fs = [F(t) for t in e["list"]]
    d = lcd(*fs)
    best = max(fs)
    text = "Which is the largest of %s? Give that fraction as it is written here." % ", ".join(e["list"])
    steps = ["Rewrite all three with the common denominator %d: %s." % (
        d, ", ".join("%s = %d/%d" % (t, f * d, d) for t, f in zip(e["list"], fs))),
        "The largest numerator is %d, so the largest fraction is %s." % (best * d, fmt_frac(best))]
    return text, e["list"][fs.index(best)], steps


def k_complex_fraction(e):
    top, bottom = e["top"], e["bottom"]
    t, b = evaluate(top), evaluate(bottom)
    r = t / b
    text = "Simplify the complex fraction (%s) / (%s). %s" % (top, bottom, FORM_FRACTION)
    steps = ["Work out the top: %s = %s." % (top, fmt_frac(t)),
             "Work out the bottom: %s = %s." % (bottom, fmt_frac(b)),
             "Divide: %s ÷ %s = %s × %s = %s%s." % (fmt_frac(t), fmt_frac(b), fmt_frac(t), fmt_frac(1 / b),
                                                    unreduced_product(t, 1 / b), fmt_frac(r))]
    return text, fmt_frac(r), steps


# ---- percents ----------------------------------------------------------------------

def k_percent(e):
    kind = e["kind"]
    g = lambda k: F(str(e[k]))
    d = fmt_dec
    if kind == "pct_of":
        p, n = g("p"), g("n")
        r = p / 100 * n
        text = "What is %s%% of %s? %s" % (d(p), d(n), FORM_NUMBER)
        steps = ["Write %s%% as a decimal: %s." % (d(p), d(p / 100)),
                 "Multiply: %s × %s = %s." % (d(p / 100), d(n), d(r))]
        return text, d(r), steps
    if kind == "what_pct":
        part, whole = g("part"), g("whole")
        r = part / whole * 100
        text = "%s is what percent of %s? %s" % (d(part), d(whole), FORM_PERCENT)
        steps = ["Divide the part by the whole: %s ÷ %s = %s." % (d(part), d(whole), d(part / whole)),
                 "Multiply by 100 to get a percent: %s%%." % d(r)]
        return text, d(r), steps
    if kind == "whole_from":
        part, p = g("part"), g("p")
        r = part / (p / 100)
        text = "%s is %s%% of what number? %s" % (d(part), d(p), FORM_NUMBER)
        steps = ["Let the number be n: %s × n = %s." % (d(p / 100), d(part)),
                 "Divide: n = %s ÷ %s = %s." % (d(part), d(p / 100), d(r))]
        return text, d(r), steps
    if kind in ("increase", "decrease"):
        n, p = g("n"), g("p")
        f = 1 + p / 100 if kind == "increase" else 1 - p / 100
        r = n * f
        text = fill(e["text"], {}) + " " + FORM_NUMBER
        steps = ["%s %s of %s%% gives %s%% of the original, a multiplier of %s." % (
            "An" if kind == "increase" else "A", kind, d(p), d(f * 100), d(f)),
            "Multiply: %s × %s = %s." % (d(n), d(f), d(r)),
            "Check: the change is %s, which is %s%% of %s." % (d(abs(r - n)), d(p), d(n))]
        return text, d(r), steps
    if kind == "change":
        old, new = g("old"), g("new")
        r = (new - old) / old * 100
        word = "increase" if r > 0 else "decrease"
        text = fill(e["text"], {}) + " " + FORM_PERCENT
        steps = ["Change = new - old = %s - %s = %s." % (d(new), d(old), d(new - old)),
                 "Divide by the original value: %s ÷ %s = %s." % (d(new - old), d(old), d((new - old) / old)),
                 "As a percent: %s%%, %s %s of %s%%." % (d(r), "an" if r > 0 else "a", word, d(abs(r)))]
        return text, d(abs(r)), steps
    raise ValueError(kind)


# ---- absolute value ----------------------------------------------------------------

def abs_cases(equation):
    """Solves a linear equation with absolute values by trying each sign of each |...|."""
    parts = re.findall(r"\|([^|]*)\|", equation)
    left, right = exact.sides(equation)
    found, cases = [], []
    for signs in itertools.product((1, -1), repeat=len(parts)):
        it = iter(signs)
        case = re.sub(r"\|([^|]*)\|", lambda m: ("(%s)" if next(it) > 0 else "(-(%s))") % m.group(1), equation)
        try:
            x = exact.linear_solution(case)
        except ValueError:
            continue
        ok = real(evaluate(left, {"x": x})) == real(evaluate(right, {"x": x}))
        cases.append((signs, x, ok))
        if ok and x not in found:
            found.append(x)
    return sorted(found), parts, cases


# k|u| + c = d: one absolute value, a number on the right.
ONE_ABS = re.compile(r"\s*(\d*)\s*\|([^|]*)\|\s*(?:([+-])\s*(\d+))?\s*=\s*(-?\s*\d+)\s*")


def isolated_abs(m):
    """Steps for k|u| + c = d: isolate |u|, then split it into u = r or u = -r."""
    k = F(m.group(1) or 1)
    c = F(int(m.group(4)) * (-1 if m.group(3) == "-" else 1)) if m.group(4) else F(0)
    u, r = m.group(2).strip(), (F(m.group(5).replace(" ", "")) - c) / k
    steps, undo = [], []
    if c:
        undo.append("%s %s %s both sides" % ("subtract" if c > 0 else "add", fmt_frac(abs(c)), "from" if c > 0 else "to"))
    if k != 1:
        undo.append("divide by %s" % fmt_frac(k))
    if undo:
        steps.append("Isolate the absolute value first: %s: |%s| = %s." % (" and ".join(undo), u, fmt_frac(r)))
    if r < 0:
        steps.append("An absolute value is a distance, never negative, so it cannot equal %s." % fmt_frac(r))
        return steps, []
    if r == 0:
        sols = [exact.linear_solution("%s = 0" % u)]
        steps.append("|%s| = 0 only when %s = 0: x = %s." % (u, u, fmt_frac(sols[0])))
        return steps, sols
    steps.append("|%s| = %s means %s = %s or %s = %s." % (u, fmt_frac(r), u, fmt_frac(r), u, fmt_frac(-r)))
    sols = [exact.linear_solution("%s = %s" % (u, fmt_frac(v))) for v in (r, -r)]
    if u != "x":
        steps.append("Solve each: x = %s or x = %s; both check in the original equation." % tuple(fmt_frac(x) for x in sols))
    return steps, sorted(sols)


# |u| = |v|: an absolute value on each side and nothing else.
TWO_ABS = re.compile(r"\s*\|([^|]*)\|\s*=\s*\|([^|]*)\|\s*")


def equal_abs(m):
    """Steps for |u| = |v|: u = v or u = -v, each solved, both checked."""
    u, v = m.group(1).strip(), m.group(2).strip()
    pu, pv = exact.poly(u, "x", 1), exact.poly(v, "x", 1)
    steps = ["|a| = |b| means a = b or a = -b: %s = %s or %s = -(%s)." % (u, v, u, v)]
    sols, said = [], []
    for sign, which in ((1, "the first"), (-1, "the second")):
        a, b = pu[1] - sign * pv[1], sign * pv[0] - pu[0]
        if a == 0:
            raise ValueError("%s = %s(%s) has no single solution" % (u, "-" if sign < 0 else "", v))
        x = b / a
        sols.append(x)
        how = "x = %s" % fmt_frac(x) if a == 1 else "%s = %s, so x = %s" % (term(a), fmt_frac(b), fmt_frac(x))
        said.append("%s%s gives %s" % (which, ", %s = %s," % (u, linear_text(-pv[1], -pv[0])) if sign < 0 else "", how))
    steps.append("Solve each: %s." % "; ".join(said))
    steps.append("Check: %s; both check." % "; ".join(
        "x = %s gives |%s| = |%s|" % (fmt_frac(x), fmt_frac(real(evaluate(u, {"x": x}))), fmt_frac(real(evaluate(v, {"x": x}))))
        for x in sols))
    return steps, sorted(set(sols))


def k_abs_solve(e):
    eq = e["eq"]
    sols, parts, cases = abs_cases(eq)
    text = "Solve %s. %s" % (eq, FORM_SOLUTIONS)
    steps = []
    one, two = ONE_ABS.fullmatch(eq), TWO_ABS.fullmatch(eq)
    if one or two:
        steps, found = isolated_abs(one) if one else equal_abs(two)
        if found != sols:
            raise ValueError("solving the cases gives %s, trying each sign %s" % (found, sols))
    else:
        steps.append("Each |u| is either u or -u; try each choice, solve, and keep only solutions that check.")
        seen = set()
        for signs, x, ok in cases:
            if x in seen:
                continue
            seen.add(x)
            how = " and ".join("|%s| as %s" % (p, p if s > 0 else ("-" + p if re.fullmatch(r"\w+", p) else "-(%s)" % p)) for s, p in zip(signs, parts))
            steps.append("Taking %s gives x = %s%s." % (how, fmt_frac(x),
                         ", which checks in the original equation" if ok else ", which does not check, so reject it"))
    ans = ", ".join(fmt_frac(s) for s in sols) if sols else "none"
    steps.append("Answer: %s." % ans)
    return text, ans, steps


def k_abs_ineq(e):
    a, b, op, c = F(e["a"]), F(e["b"]), e["op"], F(e["c"])
    inner = linear_text(a, b)
    text = "Solve |%s| %s %s. Write the answer like -2 < x < 8, or like x < -2 or x > 8 (use <= and >= where needed)." % (
        inner, op, fmt_frac(c))
    lo, hi = sorted([(-c - b) / a, (c - b) / a])
    strict = op in ("<", ">")
    s = "<" if strict else "<="
    g = ">" if strict else ">="
    if op in ("<", "<="):
        ans = "%s %s x %s %s" % (fmt_frac(lo), s, s, fmt_frac(hi))
        steps = ["|u| %s %s means -%s %s u %s %s." % (op, fmt_frac(c), fmt_frac(c), s, s, fmt_frac(c)),
                 "So %s %s %s %s %s." % (fmt_frac(-c), s, inner, s, fmt_frac(c))]
    else:
        ans = "x %s %s or x %s %s" % (s, fmt_frac(lo), g, fmt_frac(hi))
        steps = ["|u| %s %s means u %s -%s or u %s %s." % (op, fmt_frac(c), s, fmt_frac(c), g, fmt_frac(c)),
                 "So %s %s %s or %s %s %s." % (inner, s, fmt_frac(-c), inner, g, fmt_frac(c))]
    undo = []
    if b:
        undo.append("%s %s" % ("subtract" if b > 0 else "add", fmt_frac(abs(b))))
    if a != 1:
        undo.append("divide by %s%s" % (fmt_frac(a), " (dividing by a negative number turns the signs round)" if a < 0 else ""))
    steps.append("%s: %s." % (" and ".join(undo).capitalize() if undo else "So", ans))
    return text, ans, steps


def term(a, var="x"):
    """a*var as written: x, -x, 3x, (3/2)x, -(3/2)x."""
    a = F(a)
    if abs(a) == 1:
        return ("-" if a < 0 else "") + var
    if a.denominator != 1:
        return "%s(%s)%s" % ("-" if a < 0 else "", fmt_frac(abs(a)), var)
    return fmt_frac(a) + var


def paren(v):
    """A number as it is written after an operator: negative numbers in brackets."""
    return "(%s)" % fmt_frac(v) if v < 0 else fmt_frac(v)


def linear_text(a, b, var="x"):
    a, b = F(a), F(b)
    t = term(a, var)
    if b > 0:
        t += " + %s" % fmt_frac(b)
    elif b < 0:
        t += " - %s" % fmt_frac(-b)
    return t


# ---- linear equations --------------------------------------------------------------

def side_text(a, b, var="x"):
    """One side a*var + b of a linear equation as written: 3x - 7, 20, -x."""
    return fmt_frac(b) if a == 0 else linear_text(a, b, var)


def top_terms(side):
    """The terms of one side of an equation, split where a + or - stands outside every
    bracket: "4(x + 1) - 3(x - 2)" gives [(1, "4(x + 1)"), (-1, "3(x - 2)")]."""
    terms, depth, sign, start = [], 0, 1, 0
    for k, ch in enumerate(side + "+"):
        depth += (ch == "(") - (ch == ")")
        if depth == 0 and ch in "+-" and k > 0 and side[:k].strip() and side[k - 1] not in "(^*/":
            terms.append((sign, side[start:k].strip()))
            sign, start = (1 if ch == "+" else -1), k + 1
        elif depth == 0 and ch == "-" and not side[:k].strip():
            sign, start = -1, k + 1
    return terms


def scaled_sides(left, right, m):
    """Both sides multiplied by m, as the student writes them: first with every bracket
    kept, its multiple in front ("5x - 2(x - 3) = 30"), then with the brackets multiplied
    out term by term ("5x - 2x + 6 = 30"). None when a multiple is not a whole number."""
    kept, out = [], []
    for side in (left, right):
        k_terms, o_terms = [], []
        for sign, t in top_terms(side):
            br = re.fullmatch(r"(\d*)\s*\(([^()]*)\)\s*(?:/\s*(\d+))?", t)
            if br:
                c = sign * F(int(br.group(1) or 1)) * m / int(br.group(3) or 1)
                inner = exact.poly(br.group(2), "x", 1)
                k_terms.append((c, "(%s)" % br.group(2).strip()))
                o_terms += [(c * inner[1], "x"), (c * inner[0], "")]
            else:
                p = [sign * m * v for v in exact.poly(t, "x", 1)]
                k_terms += [(p[1], "x"), (p[0], "")]
                o_terms += [(p[1], "x"), (p[0], "")]
        for terms, dest in ((k_terms, kept), (o_terms, out)):
            terms = [(c, u) for c, u in terms if c != 0]
            if any(c.denominator != 1 for c, _ in terms):
                return None
            dest.append(signed_sum(terms) if terms else "0")
    return "%s = %s" % tuple(kept), "%s = %s" % tuple(out)


def k_linear(e):
    eq = e["eq"]
    left, right = exact.sides(eq)
    lp, rp = exact.poly(left, "x", 1), exact.poly(right, "x", 1)
    text = (fill(e["text"], {}) + " " if "text" in e else "Solve %s. " % eq) + e.get("form", FORM_X)
    steps = list(e.get("setup", []))
    # Clear the fractions first, then show each side expanded and collected.
    m = math.lcm(*[c.denominator for c in lp + rp])
    lp, rp = [c * m for c in lp], [c * m for c in rp]
    simple = "%s = %s" % (side_text(lp[1], lp[0]), side_text(rp[1], rp[0]))
    written = scaled_sides(left, right, m)
    if written is None:  # a bracket whose multiple is not whole: no intermediate lines
        written = (simple, simple)
    bracketed, expanded = written
    if m > 1 and bracketed == simple:
        steps.append("Multiply both sides by %d to clear the fractions and simplify: %s." % (m, simple))
    elif m > 1:
        steps.append("Multiply both sides by %d to clear the fractions: %s." % (m, bracketed))
    if bracketed != expanded or (m == 1 and "(" in eq):
        if expanded == simple:
            steps.append("Expand the brackets%s: %s." % (" and simplify each side" if m == 1 else "", simple))
        else:
            steps.append("Expand the brackets: %s." % expanded)
    if expanded != simple and bracketed != simple:
        steps.append("Collect like terms on each side: %s." % simple)
    a, b = lp[1] - rp[1], rp[0] - lp[0]
    x = b / a
    if lp[0] != 0 or rp[1] != 0:
        steps.append("Bring the x terms to the left and the numbers to the right: %s = %s." % (term(a), fmt_frac(b)))
    if a != 1:
        steps.append("Divide both sides by %s: x = %s." % (fmt_frac(a), fmt_frac(x)))
    steps.append("Check: with x = %s both sides equal %s." % (fmt_frac(x), fmt_frac(real(evaluate(left, {"x": x})))))
    return text, fmt_frac(x), steps


def point(t):
    return tuple(F(v) for v in t)


def k_slope(e):
    (x1, y1), (x2, y2) = point(e["p1"]), point(e["p2"])
    m = (y2 - y1) / (x2 - x1)
    P = lambda x, y: "(%s, %s)" % (fmt_frac(x), fmt_frac(y))
    if e["kind"] == "slope":
        text = "Find the slope of the line through %s and %s. %s" % (P(x1, y1), P(x2, y2), FORM_FRACTION)
        steps = ["Slope = (change in y) / (change in x) = (%s - %s)/(%s - %s)." % (
            fmt_frac(y2), paren(y1), fmt_frac(x2), paren(x1)),
            "= %s/%s = %s." % (fmt_frac(y2 - y1), fmt_frac(x2 - x1), fmt_frac(m))]
        return text, fmt_frac(m), steps
    c = y1 - m * x1
    ans = "y = " + (linear_text(m, c) if m != 0 else fmt_frac(c))
    text = ("Find the equation of the line through %s and %s. Write it in the form y = mx + b, "
            "for example y = 2x - 3." % (P(x1, y1), P(x2, y2)))
    steps = ["Slope m = (%s - %s)/(%s - %s) = %s." % (fmt_frac(y2), paren(y1), fmt_frac(x2), paren(x1), fmt_frac(m)),
             "Put the point %s into y = %s + b: %s = %s + b, so b = %s." % (
                 P(x1, y1), term(m), fmt_frac(y1), fmt_frac(m * x1), fmt_frac(c)),
             "Check with %s: %s × %s + %s = %s." % (P(x2, y2), fmt_frac(m), paren(x2), paren(c), fmt_frac(m * x2 + c)),
             "Answer: %s." % ans]
    return text, ans, steps


def k_line_std(e):
    eq, ask = e["eq"], e["ask"]
    left, right = exact.sides(eq)
    expr = "(%s) - (%s)" % (left, right)
    c0 = real(evaluate(expr, {"x": F(0), "y": F(0)}))
    A = real(evaluate(expr, {"x": F(1), "y": F(0)})) - c0
    B = real(evaluate(expr, {"x": F(0), "y": F(1)})) - c0
    # A x + B y + c0 = 0
    if ask == "slope":
        r = -A / B
        text = "What is the slope of the line %s? %s" % (eq, FORM_FRACTION)
        steps = ["Solve for y: %sy = %s." % (fmt_frac(B), linear_text(-A, -c0)),
                 "Divide by %s: y = %s." % (fmt_frac(B), linear_text(-A / B, -c0 / B)),
                 "The slope is the coefficient of x: %s." % fmt_frac(r)]
    elif ask == "yint":
        r = -c0 / B
        text = "At what value of y does the line %s cross the y-axis? %s" % (eq, FORM_FRACTION)
        steps = ["On the y-axis x = 0, so %sy = %s." % (fmt_frac(B), fmt_frac(-c0)),
                 "y = %s." % fmt_frac(r)]
    else:
        r = -c0 / A
        text = "At what value of x does the line %s cross the x-axis? %s" % (eq, FORM_FRACTION)
        steps = ["On the x-axis y = 0, so %sx = %s." % (fmt_frac(A), fmt_frac(-c0)),
                 "x = %s." % fmt_frac(r)]
    return text, fmt_frac(r), steps


# ---- quadratics --------------------------------------------------------------------

def surd_forms(r, s, m, signs=("-", "+")):
    """r - s*sqrt(m), r + s*sqrt(m) (or r ± s*sqrt(m), sign "±") as text (s > 0)."""
    d = math.lcm(r.denominator, s.denominator)
    R, S = int(r * d), int(s * d)
    rad = "sqrt(%d)" % m if S == 1 else "%dsqrt(%d)" % (S, m)
    out = []
    for sign in signs:
        if R == 0:
            t = ("" if sign == "+" else sign) + rad
            out.append(t if d == 1 else "%s/%d" % (t, d))
        else:
            out.append("%d %s %s" % (R, sign, rad) if d == 1 else "(%d %s %s)/%d" % (R, sign, rad, d))
    return out


def surd_pair(r, s, m):
    """The two numbers r - s*sqrt(m), r + s*sqrt(m) as text (s > 0)."""
    return ", ".join(surd_forms(r, s, m))


def quadratic_roots(a, b, c):
    D = b * b - 4 * a * c
    if D < 0:
        return D, None
    r = exact.exact_root(D, 2)
    if r is not None:
        roots = sorted({(-b - r) / (2 * a), (-b + r) / (2 * a)})
        return D, ", ".join(fmt_frac(x) for x in roots)
    # D is rational and not a square: write sqrt(D) = k*sqrt(m)/den
    num, den = D.numerator * D.denominator, D.denominator  # sqrt(D) = sqrt(num)/den
    k, m = exact.simplify_surd(num)
    s = F(k, den) / abs(2 * a)
    return D, surd_pair(-b / (2 * a), s, m)


def poly_text(a, b, c, var="x"):
    t = term(a, var + "^2")
    if b:
        t += (" + " if b > 0 else " - ") + term(abs(b), var)
    if c:
        t += (" + " if c > 0 else " - ") + fmt_frac(abs(c))
    return t


def k_quadratic(e):
    eq, ask = e["eq"], e.get("ask", "roots")
    a, b, c = exact.quadratic(eq)
    if a < 0:
        a, b, c = -a, -b, -c
    D, roots = quadratic_roots(a, b, c)
    std = poly_text(a, b, c) + " = 0"
    steps = [] if eq.replace(" ", "") == std.replace(" ", "") else ["Standard form: %s." % std]
    if ask == "roots":
        text = "Solve %s. %s" % (eq, FORM_SOLUTIONS.replace("-2, 5;", "-3, 1/2 or 2 - sqrt(3), 2 + sqrt(3);"))
        if roots is None:
            raise ValueError("no real roots for %s" % eq)
        rs = [F(t) for t in roots.split(", ")] if "sqrt" not in roots else None
        if rs and a == 1 and c == 0:
            steps.append("Take out the common factor x: x(%s) = 0." % linear_text(1, b))
            steps.append("So x = 0 or %s = 0: x = %s." % (linear_text(1, b), " or x = ".join(fmt_frac(r) for r in rs)))
        elif rs and a == 1 and all(r.denominator == 1 for r in rs):
            r1, r2 = rs[0], rs[-1]
            steps.append("Find two numbers whose product is %s and whose sum is %s: %s and %s." % (
                fmt_frac(c), fmt_frac(b), fmt_frac(-r1), fmt_frac(-r2)))
            steps.append("Factor: (x %s %s)(x %s %s) = 0." % ("-" if r1 > 0 else "+", fmt_frac(abs(r1)),
                                                              "-" if r2 > 0 else "+", fmt_frac(abs(r2))))
            steps.append("A product is zero when a factor is zero: x = %s." % " or x = ".join(fmt_frac(r) for r in dict.fromkeys(rs)))
        else:
            steps.append("a = %s, b = %s, c = %s; the discriminant b^2 - 4ac = %s." % (
                fmt_frac(a), fmt_frac(b), fmt_frac(c), fmt_frac(D)))
            steps.append("Quadratic formula: x = (%s ± sqrt(%s)) / %s." % (fmt_frac(-b), fmt_frac(D), fmt_frac(2 * a)))
            sq = exact.exact_root(D, 2)
            if sq is not None:
                steps.append("sqrt(%s) = %s, so x = (%s - %s)/%s or x = (%s + %s)/%s." % (
                    fmt_frac(D), fmt_frac(sq), fmt_frac(-b), fmt_frac(sq), fmt_frac(2 * a),
                    fmt_frac(-b), fmt_frac(sq), fmt_frac(2 * a)))
            elif D.denominator == 1:
                k, m = exact.simplify_surd(D)
                if k > 1:
                    steps.append("Simplify the root: sqrt(%s) = sqrt(%d × %d) = %dsqrt(%d)." % (fmt_frac(D), k * k, m, k, m))
                g = math.gcd(int(-b), k, int(2 * a)) if (-b).denominator == 1 and (2 * a).denominator == 1 else 1
                if g > 1:
                    steps.append("Divide every term by %d: x = (%s ± %dsqrt(%d))/%s = %s." % (
                        g, fmt_frac(-b), k, m, fmt_frac(2 * a),
                        surd_forms(-b / (2 * a), F(k) / abs(2 * a), m, ("±",))[0]))
            steps.append("So x = %s." % roots.replace(", ", " or x = "))
        return text, roots, steps
    if ask == "disc":
        text = "What is the discriminant of %s? Give a whole number." % eq
        steps.append("Discriminant = b^2 - 4ac = (%s)^2 - 4(%s)(%s) = %s." % (fmt_frac(b), fmt_frac(a), fmt_frac(c), fmt_frac(D)))
        return text, fmt_frac(D), steps
    if ask == "count":
        n = 2 if D > 0 else 1 if D == 0 else 0
        text = "How many real solutions does %s have? Give a whole number: 0, 1 or 2." % eq
        steps.append("Discriminant = b^2 - 4ac = (%s)^2 - 4(%s)(%s) = %s." % (fmt_frac(b), fmt_frac(a), fmt_frac(c), fmt_frac(D)))
        steps.append("A positive discriminant gives 2 real solutions, zero gives 1, negative gives 0: here %d." % n)
        return text, str(n), steps
    if ask in ("sum", "product"):
        r = -b / a if ask == "sum" else c / a
        text = "Without solving, find the %s of the two solutions of %s. %s" % (ask, eq, FORM_FRACTION)
        steps.append("For ax^2 + bx + c = 0 the sum of the solutions is -b/a and the product is c/a.")
        steps.append("Here a = %s, b = %s, c = %s, so the %s is %s." % (fmt_frac(a), fmt_frac(b), fmt_frac(c), ask, fmt_frac(r)))
        return text, fmt_frac(r), steps
    raise ValueError(ask)


def k_vertex(e):
    f = e["f"]
    c0, c1, c2 = exact.poly(f, "x", 2)
    h = -c1 / (2 * c2)
    k = real(evaluate(f, {"x": h}))
    ask = e.get("ask", "vertex")
    steps = ["a = %s and b = %s; the vertex is at x = -b/(2a) = %s." % (fmt_frac(c2), fmt_frac(c1), fmt_frac(h)),
             "y = %s at x = %s gives %s." % (f, fmt_frac(h), fmt_frac(k))]
    if ask == "vertex":
        ans = "(%s, %s)" % (fmt_frac(h), fmt_frac(k))
        text = "Find the vertex of the parabola y = %s. Give it as (x, y), for example (2, -5)." % f
    else:
        ans = fmt_frac(k)
        text = "What is the %s value of y = %s? %s" % ("smallest" if c2 > 0 else "largest", f, FORM_FRACTION)
        steps.append("The parabola opens %s, so %s is its %s value." % (
            "upwards" if c2 > 0 else "downwards", fmt_frac(k), "smallest" if c2 > 0 else "largest"))
    return text, ans, steps


def signed_sum(terms):
    """Terms (coefficient, unit) written as a sum: 6 - 2i + 15i + 5i^2."""
    out = ""
    for k, (c, unit) in enumerate(terms):
        body = (fmt_frac(abs(c)) if abs(c) != 1 or not unit else "") + unit
        out += ("-" if c < 0 else "") + body if k == 0 else (" - " if c < 0 else " + ") + body
    return out


# ---- complex numbers ---------------------------------------------------------------

def multiplied_out(a, b):
    """(a)(b) multiplied out term by term, i^2 replaced by -1, and collected:
    (7+i)(1-i) = 7 - 7i + i - i^2 = 7 - 7i + i + 1 = 8-6i."""
    pairs = [(a.re * b.re, ""), (a.re * b.im, "i"), (a.im * b.re, "i"), (a.im * b.im, "i^2")]
    pairs = [(c, u) for c, u in pairs if c != 0]
    real_sq = [(-c, "") if u == "i^2" else (c, u) for c, u in pairs]
    return "(%s)(%s) = %s = %s = %s" % (fmt_complex(a), fmt_complex(b), signed_sum(pairs), signed_sum(real_sq),
                                        fmt_complex(a * b))


def k_complex(e):
    kind = e["kind"]
    G = exact.Gaussian
    if kind in ("cadd", "csub", "cmul", "cdiv"):
        a, b = G.of(evaluate(e["a"])), G.of(evaluate(e["b"]))
        op = {"cadd": "+", "csub": "-", "cmul": "", "cdiv": "/"}[kind]
        text = "Work out (%s)%s(%s). %s" % (e["a"], " %s " % op if op else "", e["b"], FORM_COMPLEX)
        if kind == "cadd":
            r = a + b
            steps = ["Add the real parts and the imaginary parts separately: (%s + %s) + (%s + %s)i." % (
                fmt_frac(a.re), paren(b.re), fmt_frac(a.im), paren(b.im))]
        elif kind == "csub":
            r = a - b
            steps = ["Subtract the real parts and the imaginary parts separately: (%s - %s) + (%s - %s)i." % (
                fmt_frac(a.re), paren(b.re), fmt_frac(a.im), paren(b.im))]
        elif kind == "cmul":
            r = a * b
            steps = ["Multiply out every pair of terms: %s." % signed_sum([
                (a.re * b.re, ""), (a.re * b.im, "i"), (a.im * b.re, "i"), (a.im * b.im, "i^2")]),
                "Replace i^2 by -1: the real part is %s - %s = %s, the imaginary part %s + %s = %s." % (
                fmt_frac(a.re * b.re), paren(a.im * b.im), fmt_frac(r.re),
                fmt_frac(a.re * b.im), paren(a.im * b.re), fmt_frac(r.im))]
        else:
            r, top = a / b, a * b.conj()
            shown = fmt_complex(top) if top.im == 0 or top.re == 0 else "(%s)" % fmt_complex(top)
            steps = ["Multiply top and bottom by the conjugate of the denominator, %s." % fmt_complex(b.conj()),
                     "Top: %s." % multiplied_out(a, b.conj()),
                     "Bottom: %s." % multiplied_out(b, b.conj()),
                     "Divide both parts by %s: %s/%s = %s." % (fmt_frac(b.norm()), shown, fmt_frac(b.norm()), fmt_complex(r))]
        steps.append("Answer: %s." % fmt_complex(r))
        return text, fmt_complex(r), steps
    if kind == "ipow":
        n = int(e["n"])
        r = G(0, 1) ** n
        text = "Simplify i^%d. Give the answer as 1, -1, i or -i." % n
        steps = ["The powers of i repeat every 4: i^1 = i, i^2 = -1, i^3 = -i, i^4 = 1.",
                 ("%d = 4 × %d + %d, so i^%d = i^%d = %s." % (n, n // 4, n % 4, n, n % 4, fmt_complex(r))) if n >= 4
                 else "So i^%d = %s." % (n, fmt_complex(r))]
        return text, fmt_complex(r), steps
    if kind == "modulus":
        z = G.of(evaluate(e["z"]))
        r = exact._sqrt(z.norm())
        text = "Find the modulus |%s|. Give a whole number or a fraction." % e["z"]
        steps = ["|a + bi| = sqrt(a^2 + b^2) = sqrt(%s^2 + %s^2)." % (fmt_frac(z.re), fmt_frac(abs(z.im))),
                 "= sqrt(%s) = %s." % (fmt_frac(z.norm()), fmt_frac(r))]
        return text, fmt_frac(r), steps
    if kind == "croots":
        a, b, c = exact.quadratic(e["eq"])
        D = b * b - 4 * a * c
        re_ = -b / (2 * a)
        im = exact.exact_root(-D, 2) / abs(2 * a)
        roots = [G(re_, -im), G(re_, im)]
        ans = ", ".join(fmt_complex(z) for z in roots)
        text = "Solve %s. Give both solutions in the form a+bi, the one with the negative imaginary part first, for example 1-2i, 1+2i; leave out a part that is 0 (write -3i, not 0-3i)." % e["eq"]
        steps = ["Discriminant b^2 - 4ac = %s, negative, so the solutions are complex." % fmt_frac(D),
                 "sqrt(%s) = %si." % (fmt_frac(D), fmt_frac(exact.exact_root(-D, 2))),
                 "x = (%s ± %si) / %s = %s." % (fmt_frac(-b), fmt_frac(exact.exact_root(-D, 2)), fmt_frac(2 * a), ans.replace(", ", " or "))]
        for z in roots:
            left, right = exact.sides(e["eq"])
            assert evaluate(left, {"x": z}) == evaluate(right, {"x": z})
        return text, ans, steps
    raise ValueError(kind)


# ---- systems -----------------------------------------------------------------------

def k_system(e):
    eqs, ask = e["eqs"], e.get("ask", "pair")
    names = e.get("vars", ["x", "y"])
    solved = exact.linear_system(eqs, names)
    listed = "; ".join(eqs)
    intro = fill(e["text"], {}) + " " if "text" in e else ""
    if solved is None:
        text = intro + "How many solutions does the system %s have? Answer 0 or many." % listed
        # Singular: consistent (many) or inconsistent (none)?
        sol = exact.linear_system([eqs[0], "y = 0" if "y" in names else "x = 0"], names)
        pt = sol[0] if sol else None
        consistent = pt is not None and all(
            real(evaluate(exact.sides(q)[0], pt)) == real(evaluate(exact.sides(q)[1], pt)) for q in eqs)
        ans = "many" if consistent else "0"
        steps = ["The left sides are multiples of each other (the lines have the same slope).",
                 "The right sides %s in the same ratio, so the lines %s." % (
                     "are" if consistent else "are not", "are the same line: every point on it is a solution" if consistent
                     else "are parallel and never meet: there is no solution"),
                 "Answer: %s." % ans]
        return text, ans, steps
    sol, rows = solved
    steps = list(e.get("setup", []))
    if len(names) == 2:
        x, y = names
        norm = []
        for row in rows:
            k = math.lcm(*[v.denominator for v in row])
            norm.append([v * k for v in row])
        (a1, b1, c1), (a2, b2, c2) = norm
        written = ["%s = %s" % (signed_sum([(a, x), (b, y)]), fmt_frac(c)) for a, b, c in norm]
        if [w.replace(" ", "") for w in written] != [q.replace(" ", "") for q in eqs]:
            steps.append("Write both equations as ax + by = c with whole numbers: %s." % " and ".join(written))
        l = math.lcm(int(abs(b1)), int(abs(b2)))
        m1, m2 = l / b1, l / b2
        add = (m1 > 0) != (m2 > 0)
        m1, m2 = abs(m1), abs(m2)
        ca = a1 * m1 + a2 * m2 if add else a1 * m1 - a2 * m2
        cc = c1 * m1 + c2 * m2 if add else c1 * m1 - c2 * m2
        scale = [("the first by %s" % fmt_frac(m1)) if m1 != 1 else "", ("the second by %s" % fmt_frac(m2)) if m2 != 1 else ""]
        scale = " and ".join(t for t in scale if t)
        steps.append("Eliminate %s: %s%s the equations so that %s cancels." % (
            y, ("multiply " + scale + ", then ") if scale else "", "add" if add else "subtract", y))
        steps.append("%s = %s, so %s = %s." % (term(ca, x), fmt_frac(cc), x, fmt_frac(sol[x])))
        steps.append("Put %s = %s into the first equation and solve: %s = %s." % (x, fmt_frac(sol[x]), y, fmt_frac(sol[y])))
    else:
        steps += three_unknowns(rows, names, sol)
    steps.append("Check in every equation: %s." % "; ".join(
        "%s = %s" % (fmt_frac(real(evaluate(exact.sides(q)[0], sol))), fmt_frac(real(evaluate(exact.sides(q)[1], sol)))) for q in eqs))
    env = dict(sol)
    if ask != "pair" and ask.replace(" ", "") not in ["{=%s}" % v for v in names]:
        # The answer is worked out from the unknowns: show that step too.
        if "finish" not in e:
            raise ValueError("the asked %s needs a finish step that works it out" % ask)
        steps.append(fill(e["finish"], env))
    if ask == "pair":
        ans = "(%s)" % ", ".join(fmt_frac(sol[v]) for v in names)
        form = FORM_PAIR if len(names) == 2 else "Give the answer as (x, y, z), for example (1, -2, 3)."
        text = intro + "Solve the system %s. %s" % (listed, form)
    else:
        ans = fill(ask, env)
        text = intro + e["question"] + " " + e.get("form", FORM_FRACTION)
        text = text.replace("{system}", listed)
    steps.append("Answer: %s." % ans)
    return text, ans, steps


def combine(r1, r2, col):
    """k1*r1 + k2*r2 with the unknown in column col cancelled (k1 > 0), and how it was made."""
    l = math.lcm(int(abs(r1[col])), int(abs(r2[col])))
    k1, k2 = F(l) / r1[col], -F(l) / r2[col]
    if k1 < 0:
        k1, k2 = -k1, -k2
    row = [k1 * a + k2 * b for a, b in zip(r1, r2)]
    return row, (k1, k2)


def combination(k1, n1, k2, n2):
    """'2 × equation 1 - equation 3' for k1*(equation n1) + k2*(equation n2)."""
    mult = lambda k: "" if abs(k) == 1 else "%s × " % fmt_frac(abs(k))
    return "%sequation %s %s %sequation %s" % (mult(k1), n1, "-" if k2 < 0 else "+", mult(k2), n2)


def three_unknowns(rows, names, sol):
    """Elimination steps for three equations in three unknowns."""
    x, y, z = names
    eq = lambda r, vs: "%s = %s" % (signed_sum([(c, v) for c, v in zip(r, vs) if c != 0]), fmt_frac(r[-1]))
    rows = [[v * math.lcm(*[c.denominator for c in r]) for v in r] for r in rows]
    generic = ["Eliminate one unknown at a time: subtract suitable multiples of one equation from the others until one unknown is left.",
               "The solution is %s." % ", ".join("%s = %s" % (v, fmt_frac(sol[v])) for v in names)]
    if any(r[2] == 0 for r in rows):
        return generic
    r4, k4 = combine(rows[0], rows[1], 2)
    r5, k5 = combine(rows[0], rows[2], 2)
    if r4[1] == 0 or r5[1] == 0:
        return generic
    r6, k6 = combine(r4, r5, 1)
    if r6[0] == 0:
        return generic
    steps = ["Eliminate %s: %s gives %s, and %s gives %s." % (
        z, combination(k4[0], 1, k4[1], 2), eq([r4[0], r4[1], r4[3]], [x, y]),
        combination(k5[0], 1, k5[1], 3), eq([r5[0], r5[1], r5[3]], [x, y])),
        "Eliminate %s from these two: %s gives %s, so %s = %s." % (
        y, combination(k6[0], "A", k6[1], "B").replace("equation A", "the first").replace("equation B", "the second"),
        eq([r6[0], r6[3]], [x]), x, fmt_frac(r6[3] / r6[0])),
        "Put %s = %s into %s: %s = %s." % (x, fmt_frac(sol[x]), eq([r4[0], r4[1], r4[3]], [x, y]), y,
                                          fmt_frac((r4[3] - r4[0] * sol[x]) / r4[1])),
        "Put both into equation 1: %s = %s." % (z, fmt_frac((rows[0][3] - rows[0][0] * sol[x] - rows[0][1] * sol[y]) / rows[0][2]))]
    assert r6[3] / r6[0] == sol[x] and (r4[3] - r4[0] * sol[x]) / r4[1] == sol[y]
    return steps


# ---- calculations with written steps -----------------------------------------------

def k_calc(e, default_fmt):
    env = let(e)
    text = fill(e["text"], env, default_fmt)
    ans = fill(e["answer"], env, default_fmt)
    steps = [fill(s, env, default_fmt) for s in e["steps"]]
    return text, ans, steps


def k_solve(e, default_fmt):
    """Equations outside the polynomial kinds (exponent, logarithm): every rational solution
    with a small denominator is found by trying them all, then checked exactly."""
    eq = e["eq"]
    left, right = exact.sides(eq)
    sols = set()
    for q in range(1, 7):
        for p in range(-120, 121):
            x = F(p, q)
            try:
                if evaluate(left, {"x": x}) == evaluate(right, {"x": x}):
                    sols.add(x)
            except (ValueError, ZeroDivisionError):
                pass
    if not sols:
        raise ValueError("no solution found for %s" % eq)
    env = let(e, {"x": min(sols)})
    ans = ", ".join(fmt_frac(s) for s in sorted(sols))
    text = fill(e.get("text", "Solve %s for x. %s" % (eq, FORM_X)), env, default_fmt)
    steps = [fill(s, env, default_fmt) for s in e["steps"]]
    steps.append("So x = %s." % ans.replace(", ", " or x = "))
    steps.append("Answer: %s." % ans)
    return text, ans, steps


BUILDERS = {
    "add": k_fraction_op, "sub": k_fraction_op, "mul": k_fraction_op, "div": k_fraction_op,
    "simplify": k_simplify, "of": k_fraction_of, "decimal": k_decimal, "largest": k_largest,
    "complexfrac": k_complex_fraction,
    "pct_of": k_percent, "what_pct": k_percent, "whole_from": k_percent, "increase": k_percent,
    "decrease": k_percent, "change": k_percent,
    "abs_solve": k_abs_solve, "abs_ineq": k_abs_ineq,
    "linear": k_linear, "slope": k_slope, "line": k_slope, "line_std": k_line_std,
    "quadratic": k_quadratic, "vertex": k_vertex,
    "cadd": k_complex, "csub": k_complex, "cmul": k_complex, "cdiv": k_complex, "ipow": k_complex,
    "modulus": k_complex, "croots": k_complex,
    "system": k_system,
}


def answer_last(steps, answer):
    """The steps ending with the answer line, added when the builder wrote none."""
    at = [k for k, s in enumerate(steps) if s.startswith("Answer:")]
    if not at:
        return steps + ["Answer: %s." % answer]
    if at != [len(steps) - 1]:
        raise ValueError("the answer line must be the last step, and the only one")
    return steps


def build(entry, default_fmt="frac"):
    """(question text, answer, explanation steps, common mistake) of one entry.

    The steps end with the answer line. The entry's optional "mistake" names the
    mistake students commonly make on it (numbers in "{= expr}" are computed as in
    the steps); it is empty text where the entry names none."""
    kind = entry["kind"]
    if kind == "calc":
        text, answer, steps = k_calc(entry, default_fmt)
    elif kind == "solve":
        text, answer, steps = k_solve(entry, default_fmt)
    else:
        text, answer, steps = BUILDERS[kind](entry)
    mistake = fill(entry["mistake"], let(entry), default_fmt) if "mistake" in entry else ""
    return text, answer, answer_last(steps, answer), mistake


# ---- answer forms and common mistakes ------------------------------------------------
#
# The form an answer must take besides its value. The judge takes it from the
# question text where the text names one (the cues below, the same as its own),
# else from the bank's AnswerForm column, which holds the form derived here.

FORM_CUES = [
    (r"lowest terms|as it is written", "lowest terms"),
    (r"form a ?\+ ?bi|form bi\b|as 1, -1, i or -i", "a + bi"),
    (r"y = mx \+ b", "y = mx + b"),
    (r"\bfraction\b", "fraction"),
    (r"\bdecimal\b", "decimal"),
    (r"separated by a comma", "set"),
    (r"write the answer like .*<", "interval"),
    (r"\bsimplify\b|\bwhole number\b", "simplified"),
]

INTEGER = r"-?\d+"
DECIMAL = r"-?\d+\.\d+"
FRACTION = r"-?\d+/\d+"
MIXED = r"-?\d+ \d+/\d+"


def text_form(text):
    for cue, form in FORM_CUES:
        if re.search(cue, text, re.IGNORECASE):
            return form
    return None


def stored_form(answer):
    """The form kept in the bank for a question whose text names none."""
    if re.search(r"[<>]", answer):
        return "interval"
    if answer.startswith("y ="):
        return "y = mx + b"
    if re.fullmatch(r"[-+0-9 ]*i|-?\d+ ?[-+] ?\d*i", answer):
        return "a + bi"
    if "," in answer and not re.fullmatch(r"\([^()]*\)", answer):
        return "set"
    if re.fullmatch("|".join((INTEGER, DECIMAL, FRACTION, MIXED)), answer):
        return "simplified"
    return "value"


def reduced(fraction_text):
    n, d = (abs(int(x)) for x in fraction_text.split(" ")[-1].split("/"))
    return d > 1 and math.gcd(n, d) == 1


def fits_form(answer, form):
    """Whether a stored answer is written in its own form."""
    number = lambda *shapes: re.fullmatch("|".join(shapes), answer) is not None
    if form == "lowest terms":
        return number(INTEGER) or (number(FRACTION, MIXED) and reduced(answer))
    if form == "fraction":
        return number(INTEGER, FRACTION, MIXED)
    if form == "decimal":
        return number(INTEGER, DECIMAL)
    if form == "simplified":
        return number(INTEGER, DECIMAL) or (number(FRACTION, MIXED) and reduced(answer))
    if form == "a + bi":  # each of the solutions, where there are more
        part = r"(?:\d+(?:\.\d+)?|\d+/\d+)"
        shape = r"-?%s|-?(?:%s)?i|-?%s[-+](?:%s)?i" % (part, part, part, part)
        return all(re.fullmatch(shape, z) and not re.search(r"(?<![\d.])0i|^-?0[-+]", z)
                   for z in answer.replace(" ", "").split(","))
    if form == "y = mx + b":
        return re.fullmatch(r"y = -?\d*(?:/\d+)?x(?: [-+] \d+(?:/\d+)?)?", answer) is not None
    if form == "set":
        return all(p.strip() for p in answer.split(","))
    if form == "interval":
        return re.search(r"[<>]", answer) is not None
    return form == "value"


def same_value(a, b):
    """Whether two stored answers are the same number (or the same text)."""
    try:
        return exact.parse_mixed(a) == exact.parse_mixed(b)
    except Exception:  # not a number: compare the text
        return a.replace(" ", "").lower() == b.replace(" ", "").lower()


def mistakes(entry, answer, mistake, default_fmt):
    """The Mistakes column: a line "wrong value<TAB>sentence" for each value the
    entry's "wrong" list gives. Each must differ from the right answer and be
    the value its mistake's sentence states."""
    values = [fill(w, let(entry), default_fmt) for w in entry.get("wrong", [])]
    if values and not mistake:
        raise ValueError("wrong values without the mistake they come from")
    sentence = mistake[:1].upper() + mistake[1:]
    for v in values:
        if same_value(v, answer):
            raise ValueError("mistake value %r is the right answer" % v)
        if v not in mistake:
            raise ValueError("mistake value %r is not what the mistake states: %r" % (v, mistake))
    return "\n".join("%s\t%s" % (v, sentence) for v in values)
