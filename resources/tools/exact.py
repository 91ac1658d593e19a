"""Exact arithmetic for the question bank: an expression reader over fractions and
Gaussian rationals, the solvers the sections need, and the text forms of answers.

Everything here is exact (fractions.Fraction); nothing is rounded. An expression is
written as a student reads it: "3(x - 4) + 2", "x^2 - 5x + 6", "(3 + 2i)(4 - 5i)".
"""
import ast
import math
import re
from fractions import Fraction


class Gaussian:
    """A complex number a + bi with rational parts."""

    def __init__(self, re_, im=0):
        self.re = Fraction(re_)
        self.im = Fraction(im)

    @staticmethod
    def of(v):
        return v if isinstance(v, Gaussian) else Gaussian(v)

    def __add__(self, o):
        o = Gaussian.of(o)
        return Gaussian(self.re + o.re, self.im + o.im)

    __radd__ = __add__

    def __neg__(self):
        return Gaussian(-self.re, -self.im)

    def __pos__(self):
        return self

    def __sub__(self, o):
        return self + (-Gaussian.of(o))

    def __rsub__(self, o):
        return Gaussian.of(o) - self

    def __mul__(self, o):
        o = Gaussian.of(o)
        return Gaussian(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    __rmul__ = __mul__

    def conj(self):
        return Gaussian(self.re, -self.im)

    def norm(self):
        return self.re * self.re + self.im * self.im

    def __truediv__(self, o):
        o = Gaussian.of(o)
        n = o.norm()
        if n == 0:
            raise ZeroDivisionError("complex division by zero")
        p = self * o.conj()
        return Gaussian(p.re / n, p.im / n)

    def __rtruediv__(self, o):
        return Gaussian.of(o) / self

    def __pow__(self, k):
        k = Fraction(k)
        if k.denominator != 1:
            raise ValueError("complex powers take whole exponents")
        k = int(k)
        r = Gaussian(1)
        b = self if k >= 0 else Gaussian(1) / self
        for _ in range(abs(k)):
            r = r * b
        return r

    def __eq__(self, o):
        o = Gaussian.of(o)
        return self.re == o.re and self.im == o.im

    def __hash__(self):
        return hash((self.re, self.im))

    def __repr__(self):
        return fmt_complex(self)


def real(v):
    """The value as a Fraction when it has no imaginary part."""
    if isinstance(v, Gaussian):
        if v.im != 0:
            raise ValueError("expected a real value, got %s" % fmt_complex(v))
        return v.re
    return Fraction(v)


def exact_root(x, n):
    """The n-th root of x when it is rational, else None."""
    x = Fraction(x)
    if x < 0:
        if n % 2 == 0:
            return None
        r = exact_root(-x, n)
        return None if r is None else -r
    def iroot(v):
        r = round(v ** (1.0 / n)) if v > 0 else 0
        for c in (r - 1, r, r + 1):
            if c >= 0 and c ** n == v:
                return c
        return None
    a, b = iroot(x.numerator), iroot(x.denominator)
    return None if a is None or b is None else Fraction(a, b)


def power(base, e):
    if isinstance(base, Gaussian):
        return base ** e
    base, e = Fraction(base), Fraction(e)
    if e.denominator == 1:
        return base ** int(e)
    r = exact_root(base, e.denominator)
    if r is None:
        raise ValueError("%s^(%s) is not rational" % (base, e))
    return r ** e.numerator


def log(b, a):
    """log base b of a, when it is rational (b^r = a for a rational r)."""
    b, a = Fraction(b), Fraction(a)
    for q in range(1, 13):
        for p in range(-80, 81):
            try:
                if power(b, Fraction(p, q)) == a:
                    return Fraction(p, q)
            except ValueError:
                pass
    raise ValueError("log_%s(%s) is not a small rational" % (b, a))


FUNCTIONS = {
    "abs": lambda v: abs(real(v)) if not isinstance(v, Gaussian) or v.im == 0 else None,
    "sqrt": lambda v: _sqrt(v),
    "log": log,
    "gcd": lambda a, b: Fraction(math.gcd(int(a), int(b))),
    "lcm": lambda a, b: Fraction(math.lcm(int(a), int(b))),
    "floor": lambda v: Fraction(math.floor(Fraction(v))),
    "root": lambda v, n: exact_root(v, int(n)),
    "modulus": lambda z: _sqrt(Gaussian.of(z).norm()),
    "conj": lambda z: Gaussian.of(z).conj(),
    "re": lambda z: Gaussian.of(z).re,
    "im": lambda z: Gaussian.of(z).im,
    "comb": lambda n, k: Fraction(math.comb(int(n), int(k))),
    "fact": lambda n: Fraction(math.factorial(int(n))),
}


def _sqrt(v):
    v = real(v)
    if v < 0:
        r = exact_root(-v, 2)
        if r is None:
            raise ValueError("sqrt(%s) is not exact" % v)
        return Gaussian(0, r)
    r = exact_root(v, 2)
    if r is None:
        raise ValueError("sqrt(%s) is not exact" % v)
    return r


_IMPLICIT = [
    (re.compile(r"(\d|\))\s*(?=[A-Za-z(])"), r"\1*"),  # 3x, 3(, )(, )x
    (re.compile(r"(?<![A-Za-z_])([a-z])\s*(?=\()"), r"\1*"),  # x(
    (re.compile(r"(?<![A-Za-z_])([a-z])\s*(?=[a-z](?![A-Za-z_(]))"), r"\1*"),  # xy
]


def to_python(text):
    """Turns a written expression into Python syntax: implicit products, ^, x, ÷, |...|."""
    s = text.replace("^", "**").replace("×", "*").replace("÷", "/").replace("−", "-")
    s = re.sub(r"\|([^|]*)\|", r"abs(\1)", s)
    # Keep function names intact while inserting the implicit products.
    names = sorted(FUNCTIONS, key=len, reverse=True)
    guard = {}
    for k, n in enumerate(names):
        token = "_F%d_" % k
        guard[token] = n
        s = re.sub(r"\b%s\s*\(" % n, token + "(", s)
    for pat, rep in _IMPLICIT:
        s = pat.sub(rep, s)
    for token, n in guard.items():
        s = s.replace(token, n)
    return s


def evaluate(text, env=None):
    """Exact value of a written expression; names come from env ('i' is the imaginary unit)."""
    env = dict(env or {})
    env.setdefault("i", Gaussian(0, 1))
    src = to_python(text)
    tree = ast.parse(src, mode="eval")

    def ev(n):
        if isinstance(n, ast.Expression):
            return ev(n.body)
        if isinstance(n, ast.Constant):
            if isinstance(n.value, bool) or not isinstance(n.value, (int, float)):
                raise ValueError("bad constant in %r" % text)
            return Fraction(ast.get_source_segment(src, n))
        if isinstance(n, ast.Name):
            if n.id not in env:
                raise ValueError("unknown name %s in %r" % (n.id, text))
            return env[n.id]
        if isinstance(n, ast.UnaryOp):
            v = ev(n.operand)
            if isinstance(n.op, ast.USub):
                return -v
            if isinstance(n.op, ast.UAdd):
                return v
        if isinstance(n, ast.BinOp):
            a, b = ev(n.left), ev(n.right)
            op = n.op
            if isinstance(op, ast.Add):
                return a + b
            if isinstance(op, ast.Sub):
                return a - b
            if isinstance(op, ast.Mult):
                return a * b
            if isinstance(op, ast.Div):
                if isinstance(a, Gaussian) or isinstance(b, Gaussian):
                    return Gaussian.of(a) / b
                return Fraction(a) / Fraction(b)
            if isinstance(op, ast.Pow):
                return power(a, real(b))
        if isinstance(n, ast.Call) and isinstance(n.func, ast.Name) and n.func.id in FUNCTIONS:
            v = FUNCTIONS[n.func.id](*[ev(a) for a in n.args])
            if v is None:
                raise ValueError("%s undefined in %r" % (n.func.id, text))
            return v
        if isinstance(n, ast.Tuple):
            return tuple(ev(e) for e in n.elts)
        raise ValueError("unsupported syntax in %r" % text)

    v = ev(tree)
    if isinstance(v, Gaussian) and v.im == 0:
        return v.re
    return v


# ---- polynomials in one variable, read off a written expression ---------------------

def poly(text, var="x", degree=2):
    """Coefficients [c0, c1, ..., c_degree] of a polynomial expression; checks the degree."""
    pts = list(range(degree + 2))
    vals = [real(evaluate(text, {var: Fraction(p)})) for p in pts]
    # Newton's divided differences give the coefficients exactly.
    n = len(pts)
    coef = list(vals)
    for j in range(1, n):
        for k in range(n - 1, j - 1, -1):
            coef[k] = (coef[k] - coef[k - 1]) / (pts[k] - pts[k - j])
    # Expand the Newton form into the monomial basis.
    out = [Fraction(0)] * n
    for k in range(n - 1, -1, -1):
        # out = out * (x - pts[k]) + coef[k]
        nxt = [Fraction(0)] * n
        for d in range(n - 1):
            nxt[d + 1] += out[d]
            nxt[d] -= out[d] * pts[k]
        nxt[0] += coef[k]
        out = nxt
    if out[degree + 1] != 0:
        raise ValueError("%r has degree above %d" % (text, degree))
    return out[: degree + 1]


def sides(equation):
    left, right = equation.split("=")
    return left.strip(), right.strip()


def linear_solution(equation, var="x"):
    left, right = sides(equation)
    c = poly("(%s) - (%s)" % (left, right), var, 1)
    if c[1] == 0:
        raise ValueError("%r is not a linear equation in %s" % (equation, var))
    return -c[0] / c[1]


def quadratic(equation, var="x"):
    left, right = sides(equation)
    c = poly("(%s) - (%s)" % (left, right), var, 2)
    return c[2], c[1], c[0]


def simplify_surd(n):
    """sqrt(n) = k*sqrt(m) with m square-free; returns (k, m)."""
    n = int(n)
    k, m, f = 1, n, 2
    while f * f <= m:
        while m % (f * f) == 0:
            m //= f * f
            k *= f
        f += 1
    return k, m


def linear_system(equations, names):
    """Solves n linear equations in n unknowns exactly; None when singular."""
    rows = []
    for eq in equations:
        left, right = sides(eq)
        expr = "(%s) - (%s)" % (left, right)
        zero = {v: Fraction(0) for v in names}
        c0 = real(evaluate(expr, zero))
        row = []
        for v in names:
            env = dict(zero)
            env[v] = Fraction(1)
            row.append(real(evaluate(expr, env)) - c0)
        # check linearity at another point
        env = {v: Fraction(k + 2) for k, v in enumerate(names)}
        if real(evaluate(expr, env)) != c0 + sum(r * env[v] for r, v in zip(row, names)):
            raise ValueError("%r is not linear" % eq)
        rows.append(row + [-c0])
    n = len(names)
    m = [list(r) for r in rows]
    for col in range(n):
        piv = next((r for r in range(col, n) if m[r][col] != 0), None)
        if piv is None:
            return None
        m[col], m[piv] = m[piv], m[col]
        for r in range(n):
            if r != col and m[r][col] != 0:
                f = m[r][col] / m[col][col]
                m[r] = [a - f * b for a, b in zip(m[r], m[col])]
    return {v: m[k][n] / m[k][k] for k, v in enumerate(names)}, rows


# ---- text forms --------------------------------------------------------------------

def fmt_frac(v):
    v = real(v)
    return str(v.numerator) if v.denominator == 1 else "%d/%d" % (v.numerator, v.denominator)


def fmt_dec(v):
    """Exact decimal text of a terminating fraction: 12.5, -0.04, 3."""
    v = real(v)
    d = v.denominator
    k = 0
    while d % 2 == 0:
        d //= 2
    while d % 5 == 0:
        d //= 5
    if d != 1:
        raise ValueError("%s has no terminating decimal" % v)
    sign = "-" if v < 0 else ""
    v = abs(v)
    scale = 1
    while (v * scale).denominator != 1:
        scale *= 10
        k += 1
    n = int(v * scale)
    s = str(n).rjust(k + 1, "0")
    if k:
        s = s[:-k] + "." + s[-k:]
    return sign + s


def fmt_num(v):
    """A terminating decimal when there is one, else a fraction."""
    try:
        return fmt_dec(v)
    except ValueError:
        return fmt_frac(v)


def fmt_mixed(v):
    v = real(v)
    if v.denominator == 1 or abs(v) < 1:
        return fmt_frac(v)
    sign = "-" if v < 0 else ""
    v = abs(v)
    w = v.numerator // v.denominator
    r = v - w
    return "%s%d %d/%d" % (sign, w, r.numerator, r.denominator)


def fmt_complex(z):
    z = Gaussian.of(z)
    a, b = z.re, z.im
    if b == 0:
        return fmt_frac(a)
    bi = "i" if abs(b) == 1 else fmt_frac(abs(b)) + "i"
    if a == 0:
        return ("-" if b < 0 else "") + bi
    return "%s%s%s" % (fmt_frac(a), "-" if b < 0 else "+", bi)


def parse_mixed(text):
    """'2 1/3' -> 7/3, '-3/4' -> -3/4, '5' -> 5."""
    text = text.strip()
    m = re.fullmatch(r"(-?)(\d+)\s+(\d+)/(\d+)", text)
    if m:
        v = int(m.group(2)) + Fraction(int(m.group(3)), int(m.group(4)))
        return -v if m.group(1) else v
    return Fraction(text)
