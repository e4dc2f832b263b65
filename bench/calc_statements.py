#!/usr/bin/env python3
"""Writes the end-to-end benchmark's statements twice: for xpcalc and for PARI/GP.

Usage: calc_statements.py OUT_DIR [COUNT]

OUT_DIR/statements.xpc is a command file of COUNT (default 3000) mixed statements
for xpcalc: assignments, arithmetic and every built-in, with arguments drawn
from a fixed seed. OUT_DIR/statements.gp holds the same computations for
`gp -q` at 101 digits, printing each value to 70 digits as xpcalc does. The
interpreter's own commands (digits, hex, bits, the macro) have no counterpart
in GP and are left out of its file.
"""
import random
import sys

# Variables that statements read; they are set once (and `a` counts up in
# the macro), so that no value drifts out of range over thousands of
# statements. Results are assigned to the others.
VARIABLES = "abcdefg"
TARGETS = "uvwxyz"


def number(rng):
    """A literal: integer, decimal, or with an exponent. Integers are written
    with a point, so that GP computes in floating point as xpcalc does rather
    than with exact fractions."""
    kind = rng.randrange(3)
    if kind == 0:
        return "%d.0" % rng.randrange(1, 1000)
    if kind == 1:
        return "%d.%d" % (rng.randrange(0, 100), rng.randrange(0, 10**6))
    return "%d.%de%d" % (rng.randrange(1, 10), rng.randrange(0, 1000), rng.randrange(-20, 21))


def operand(rng):
    """A number or a variable, the same text in both languages."""
    return rng.choice(VARIABLES) if rng.random() < 0.5 else number(rng)


def complex_operand(rng):
    """Parts of moderate size: a function of a huge imaginary part only overflows."""
    x = "%d.%06d" % (rng.randrange(0, 30), rng.randrange(0, 10**6))
    y = "%d.%06d" % (rng.randrange(0, 30), rng.randrange(0, 10**6))
    return "(%s + %s*i)" % (x, y), "(%s + %s*I)" % (x, y)


# Each entry: xpcalc's form and GP's form of one function of one argument z.
UNARY = [
    ("sqrt({})", "sqrt({})"),
    ("exp({})", "exp({})"),
    ("log({})", "log({})"),
    ("sin({})", "sin({})"),
    ("cos({})", "cos({})"),
    ("tan({})", "tan({})"),
    ("cot({})", "cotan({})"),
    ("asin({})", "asin({})"),
    ("acos({})", "acos({})"),
    ("atan({})", "atan({})"),
    ("floor({})", "floor(real({0}))+I*imag({0})"),
    ("gamma({})", "gamma({})"),
    ("lgamma({})", "lngamma({})"),
    ("erf({})", "1-erfc({})"),
    ("erfw({})", "exp(-({0})^2)*erfc(-I*({0}))"),
    ("re({})", "real({})"),
    ("im({})", "imag({})"),
    ("abs({})", "abs({})"),
    ("arg({})", "arg({})"),
    ("conj({})", "conj({})"),
]


# The macro, and what its runs compute.
MACRO = "a = a + 1; sqrt(a); exp(i*a)"
MACRO_GP = "a = a + 1; sqrt(a); exp(I*a)"
# Variables start away from zero, so that no division fails.
START = ["%s = %d.5" % (v, k + 1) for k, v in enumerate(VARIABLES)]


def small(rng):
    return "%d.%02d" % (rng.randrange(0, 5), rng.randrange(0, 100))


def statement(rng):
    """One statement in both languages, or (xpcalc, None) for a command."""
    kind = rng.randrange(10)
    if kind < 3:  # arithmetic, assigned
        v = rng.choice(TARGETS)
        terms = [operand(rng) for _ in range(rng.randrange(2, 6))]
        text = terms[0]
        for t in terms[1:]:
            text += " %s %s" % (rng.choice("+-*/"), t)
        text = text.replace("/ 0", "/ 7")
        return "%s = %s" % (v, text), "%s = %s" % (v, text)
    if kind < 7:  # a function of a real or complex argument
        xp, gp = rng.choice(UNARY)
        if rng.random() < 0.5:
            arg = small(rng)
            return xp.format(arg), gp.format(arg)
        if "gamma" in xp:  # keep the value in range
            a, b = "(%s + %s*i)" % (small(rng), small(rng)), None
            b = a.replace("*i", "*I")
        else:
            a, b = complex_operand(rng)
        return xp.format(a), gp.format(b)
    if kind == 7:  # functions of several arguments
        x, y = small(rng), small(rng)
        n = rng.randrange(2, 6)
        z = "0.%02d" % rng.randrange(1, 100)
        k = rng.randrange(0, 60)
        forms = [
            ("pow(%s, %s)" % (x, y), "(%s)^(%s)" % (x, y)),
            ("cmplx(%s, %s)" % (x, y), "%s + I*%s" % (x, y)),
            ("confhyp(%s, %s, %s)" % (x, n, y), "hypergeom([%s],[%s],%s)" % (x, n, y)),
            ("polylog(%d, %s)" % (n, z), "polylog(%d, %s)" % (n, z)),
            ("fac(%d)" % k, "factorial(%d)" % k),
        ]
        return rng.choice(forms)
    if kind == 8:  # a longer expression of functions
        x, y = small(rng), small(rng)
        return ("sin(%s)*cos(%s) + exp(-%s)" % (x, y, x),
                "sin(%s)*cos(%s) + exp(-%s)" % (x, y, x))
    if rng.random() < 0.2:
        return "em 2", "%s; %s" % (MACRO_GP, MACRO_GP)
    return rng.choice(["hex %d" % rng.randrange(0, 1 << 30), "bits %s" % small(rng),
                       "digits %d" % rng.choice([20, 50, 70]), "tm"]), None


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rng = random.Random(20261213)
    xp_lines = ["dm", MACRO] + START
    gp_lines = ['default(colors, "no")', "\\p 101", 'default(format, "g.70")'] + START
    while len(xp_lines) < count:
        xp, gp = statement(rng)
        xp_lines.append(xp)
        if gp is not None:
            gp_lines.append(gp)
    xp_lines.append("exit")
    with open(out + "/statements.xpc", "w") as f:
        f.write("\n".join(xp_lines) + "\n")
    with open(out + "/statements.gp", "w") as f:
        f.write("\n".join(gp_lines) + "\n")


main()
