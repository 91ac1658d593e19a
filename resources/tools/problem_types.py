"""Reads the problem types in data/practice/types/*.txt (format: FORMAT.md there).

Each file holds the types of one subject: a line holding a ProbeID alone starts a type,
which runs to the next such line. This checks the syntax of every line and expression,
that every name is defined above its use, and that the seed line gives a value to every
drawn parameter; the practice program's generator checks the values (seed 0 meeting
the need lines, seeds that can be drawn) when it reads the type. Nothing in a source is
ever run as code.
"""
import os
import re

# As the answer judge bounds a typed answer.
MAX_CHARACTERS = 200
MAX_DEPTH = 32  # brackets, signs and powers nested
MAX_LINES = 200
MAX_NAMES = 40

FUNCTIONS = {"gcd": 2, "lcm": 2, "abs": 1, "min": -1, "max": -1, "floor": 1, "ceil": 1,
             "mod": 2, "num": 1, "den": 1, "sqrt": 1, "whole": 1, "prime": 1, "choose": 2,
             "fact": 1, "primes": 1, "nth": -1}
WRITERS = {"mixed": 1, "dec": 1, "signed": 1, "coef": 1, "fixed": 2, "grouped": 1, "pick": -1}
FORMS = {"value", "lowest terms", "fraction", "decimal", "a + bi", "simplified",
         "y = mx + b", "set", "interval"}
KEYS = {"let", "need", "seed", "text", "answer", "form", "step", "mistake"}
PROBE = re.compile(r"^[A-Z]{2}\d{4}$")
NAME = re.compile(r"^([a-z][a-z0-9_]*)\s*=\s*(.+)$")
TOKEN = re.compile(r'\s*(?:(\d+(?:\.\d+)?(?!\.\d))|([a-z][a-z0-9_]*)|(!=|<=|>=|[-+*/^(),=<>])|("[^"]*"))')


class TypeError_(Exception):
    """A line that breaks the format."""


class Expression:
    """Recursive descent over one expression, as the generator reads it."""

    def __init__(self, text, defined):
        if sum(not c.isspace() for c in text) > MAX_CHARACTERS:
            raise TypeError_("expression longer than %d characters" % MAX_CHARACTERS)
        self.tokens, at = [], 0
        text = text.rstrip()
        while at < len(text):
            m = TOKEN.match(text, at)
            if not m or m.end() == at:
                raise TypeError_("unexpected %r in %r" % (text[at:].strip(), text))
            self.tokens.append(m.group(1) and ("num", m.group(1)) or m.group(2) and ("name", m.group(2))
                               or m.group(3) and ("sym", m.group(3)) or ("words", m.group(4)))
            at = m.end()
        self.text, self.defined, self.at, self.depth = text, defined, 0, 0

    def peek(self, kind=None, value=None):
        if self.at >= len(self.tokens):
            return False
        k, v = self.tokens[self.at]
        return (kind is None or k == kind) and (value is None or v == value)

    def take(self, kind=None, value=None):
        if self.peek(kind, value):
            self.at += 1
            return self.tokens[self.at - 1][1]
        return None

    def deeper(self):
        self.depth += 1
        if self.depth > MAX_DEPTH:
            raise TypeError_("nested more than %d deep" % MAX_DEPTH)

    def whole(self, condition):
        (self.either if condition else self.sum)()
        if self.at < len(self.tokens):
            raise TypeError_("unexpected %r in %r" % (self.tokens[self.at][1], self.text))

    def either(self):
        self.both()
        while self.take("name", "or"):
            self.both()

    def both(self):
        self.comparison()
        while self.take("name", "and"):
            self.comparison()

    def comparison(self):
        self.sum()
        while any(self.take("sym", r) for r in ("!=", "<=", ">=", "=", "<", ">")):
            self.sum()

    def sum(self):
        self.product()
        while self.take("sym", "+") or self.take("sym", "-"):
            self.product()

    def product(self):
        self.unary()
        while self.take("sym", "*") or self.take("sym", "/"):
            self.unary()

    def unary(self):
        if self.take("sym", "-"):
            self.deeper()
            self.unary()
            self.depth -= 1
        else:
            self.atom()
            if self.take("sym", "^"):
                self.deeper()
                self.unary()
                self.depth -= 1

    def atom(self):
        if self.take("sym", "("):
            self.deeper()
            self.either()
            if not self.take("sym", ")"):
                raise TypeError_("a bracket is not closed in %r" % self.text)
            self.depth -= 1
        elif self.take("num"):
            pass
        elif self.peek("name"):
            name = self.take("name")
            if self.take("sym", "("):
                if name not in FUNCTIONS and name not in WRITERS:
                    raise TypeError_("unknown function %s" % name)
                count = 1
                self.sum()
                while self.take("sym", ","):
                    # pick chooses among words in double quotes and values
                    if not (name == "pick" and self.take("words")):
                        self.sum()
                    count += 1
                if not self.take("sym", ")"):
                    raise TypeError_("a bracket is not closed in %r" % self.text)
                wanted = FUNCTIONS[name] if name in FUNCTIONS else WRITERS[name]
                if (wanted < 0 and count < 2) or (wanted > 0 and count != wanted):
                    raise TypeError_("%s takes %s arguments" % (name, "two or more" if wanted < 0 else wanted))
            elif self.defined is not None and name not in self.defined:
                raise TypeError_("%s is not defined above" % name)
        else:
            raise TypeError_("%r ends too soon or holds an unexpected sign" % self.text)


def expression(text, defined, condition=False):
    Expression(text, defined).whole(condition)


def template(text, defined):
    at = 0
    while at < len(text):
        # "{{" and "}}" write a brace itself.
        if text[at] in "{}" and text[at + 1:at + 2] == text[at]:
            at += 2
            continue
        if text[at] == "}":
            raise TypeError_('a "}" without its "{"')
        if text[at] != "{":
            at += 1
            continue
        end = text.find("}", at)
        if end < 0:
            raise TypeError_('a "{" without its "}"')
        inside = text[at + 1:end]
        if "{" in inside:
            raise TypeError_('a "{" inside a hole')
        expression(inside, defined, condition=True)
        at = end + 1


def split_top(text):
    parts, depth, part = [], 0, ""
    for c in text:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if c == "," and depth == 0:
            parts.append(part)
            part = ""
        else:
            part += c
    return parts + [part]


def check_type(probe, lines, first):
    """Checks the lines of one type; raises TypeError_ with the line number."""
    if len(lines) > MAX_LINES:
        raise TypeError_("%s: more than %d lines" % (probe, MAX_LINES), first)
    defined, drawn, seeded = ["i", "pi"], [], set()  # the constants
    seen, always = set(), set()
    for number, raw in enumerate(lines, start=first):
        line = raw.strip()
        if not line or line.startswith("#") or line == probe:
            continue
        key, _, rest = line.partition(" ")
        rest = rest.strip()
        try:
            if key not in KEYS:
                raise TypeError_("unknown line %r" % key)
            if key in ("form", "seed") and key in seen:
                raise TypeError_("a second %s line" % key)
            if key in ("text", "answer") and key in always:
                raise TypeError_("a %s after the %s that holds always" % (key, key))
            seen.add(key)
            if key == "let":
                m = NAME.match(rest)
                if not m:
                    raise TypeError_('a let line reads "let name = ..."')
                name, body = m.group(1), m.group(2).strip()
                if name in defined or name in FUNCTIONS or name in WRITERS or name in ("and", "or"):
                    raise TypeError_("%s is defined twice or is a function's name" % name)
                if body.startswith("one of "):
                    for choice in split_top(body[7:]):
                        expression(choice, defined)
                    drawn.append(name)
                elif ".." in body:
                    low, high = body.split("..", 1)
                    expression(low, defined)
                    expression(high, defined)
                    drawn.append(name)
                else:
                    expression(body, defined)
                defined.append(name)
                if len(defined) > MAX_NAMES + 2:
                    raise TypeError_("more than %d names" % MAX_NAMES)
            elif key == "need":
                expression(rest, defined, condition=True)
            elif key == "seed":
                for pair in split_top(rest):
                    m = NAME.match(pair.strip())
                    if not m:
                        raise TypeError_('a seed line reads "seed a = 1, b = 2"')
                    expression(m.group(2), [])
                    if m.group(1) not in drawn:
                        raise TypeError_("the seed line names %s, which is not drawn above it" % m.group(1))
                    seeded.add(m.group(1))
            elif key == "form":
                if rest not in FORMS:
                    raise TypeError_("unknown answer form %r" % rest)
            else:
                body = rest
                if rest.startswith("if "):
                    condition, colon, body = rest[3:].partition(":")
                    if not colon:
                        raise TypeError_('a conditional %s reads "%s if condition: text"' % (key, key))
                    expression(condition, defined, condition=True)
                    body = body.strip()
                elif key in ("text", "answer"):
                    always.add(key)
                if not body:
                    raise TypeError_("an empty %s line" % key)
                if key == "mistake":
                    value, bar, sentence = body.partition(" | ")
                    if not bar or not value.strip() or not sentence.strip():
                        raise TypeError_('a mistake reads "mistake value | sentence"')
                    template(value.strip(), defined)
                    template(sentence.strip(), defined)
                else:
                    template(body, defined)
        except TypeError_ as exc:
            raise TypeError_("%s: %s" % (probe, exc), number) from None
    for key in ("text", "answer"):
        if key not in always:
            raise TypeError_("%s: no %s line that holds always" % (probe, key), first)
    if "seed" not in seen:
        raise TypeError_("%s: no seed line" % probe, first)
    missing = [n for n in drawn if n not in seeded]
    if missing:
        raise TypeError_("%s: the seed line gives no value to %s" % (probe, ", ".join(missing)), first)


def read_types(folder, probe_ids):
    """Every type of every file in `folder`: rows (ProbeID, Source, Origin). Raises
    ValueError naming the file and line of the first fault."""
    rows, where = [], {}
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".txt"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        starts = [k for k, line in enumerate(lines) if PROBE.match(line.strip())]
        if any(line.strip() and not line.strip().startswith("#") for line in lines[:starts[0] if starts else len(lines)]):
            raise ValueError("%s:1: lines before the first ProbeID" % path)
        for at, start in enumerate(starts):
            end = starts[at + 1] if at + 1 < len(starts) else len(lines)
            probe = lines[start].strip()
            block = lines[start:end]
            while block and not block[-1].strip():
                block.pop()
            if probe not in probe_ids:
                raise ValueError("%s:%d: no practice problem %s" % (path, start + 1, probe))
            if probe in where:
                raise ValueError("%s:%d: %s is already a type at %s" % (path, start + 1, probe, where[probe]))
            try:
                check_type(probe, block, start + 1)
            except TypeError_ as exc:
                raise ValueError("%s:%d: %s" % (path, exc.args[1], exc.args[0])) from None
            origin = "types/%s:%d" % (name, start + 1)
            where[probe] = origin
            rows.append((probe, "\n".join(block), origin))
    return rows
