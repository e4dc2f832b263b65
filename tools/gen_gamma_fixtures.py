#!/usr/bin/python3
"""Fixture tables of the complex log gamma and gamma functions, computed with
mpmath at 130 significant digits (Debian's python3-mpmath).

Arguments are drawn with a fixed seed, region by region, and written with 20
significant digits; the argument meant is that decimal rounded to nearest
(ties to even) at 336 bits, as MPFR reads it at 336 bits, and the results
(110 significant digits) belong to that binary value.

The branch of log gamma is the one continuous from the positive real axis:
its imaginary part is the sum of the angles of the factors of the recurrence,
  Im ln Gamma(z) = Im ln Gamma(z + N) - sum_{k<N} arg(z + k),
with Re(z + N) > 0, where the principal values are unambiguous. For
Im z >= 0 (a zero imaginary part counts as the limit from above) that sum is
computed here directly for |Re z| < 2000 and compared with mpmath.loggamma,
which is analytic off (-inf, 0] and takes the limit from above on it; the two
must agree to 100 digits (they do: the script stops otherwise). Beyond that
range mpmath.loggamma itself serves (its imaginary part on the negative axis
is -pi ceil(-x), the count of negative factors times -pi, which the script
also checks against that count). For Im z < 0 the value is the conjugate of
the one at conj z; a negative zero imaginary part is written as -0.

Each row: Re z, Im z, Re lgamma, Im lgamma, Re gamma, Im gamma, c
where c = |z psi(z)| (4 digits), the size of the change of ln Gamma under a
relative change of z by one unit: the tests hold each result to a multiple
of 2^-336 max(|part|, c) (times |Gamma| for gamma). Gamma is written as
"none" where it lies outside the range 2^-16638 .. 2^16641 of the format.

Usage: tools/gen_gamma_fixtures.py > tests/data/gamma_complex.txt
"""
import random
import sys

import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 130

RANGE_LOG_HI = mpf(16641) * mpmath.log(2)
RANGE_LOG_LO = mpf(-16638) * mpmath.log(2)


def short(x):
    """x with 20 significant digits, and that decimal rounded to 336 bits."""
    if isinstance(x, str):
        text = x
    elif x == 0:
        return ("-0" if str(x).startswith("-") else "0"), mpf(0)
    else:
        text = "%.19e" % x
    with mpmath.workprec(336):
        value = mpf(text)
    return text, +value


def digits(v, n=110):
    return mpmath.nstr(v, n, strip_zeros=False, min_fixed=1, max_fixed=0) \
        if v != 0 else "0"


def angle_sum_branch(z):
    """Im ln Gamma(z) for Im z >= 0 from Im ln Gamma(z + N) - sum of arg(z + k)."""
    n = max(0, int(mpmath.ceil(-z.real)) + 1)
    s = mpmath.loggamma(z + n).imag
    for k in range(n):
        s -= mpmath.arg(z + k)
    return s


def lgamma_continuous(x, y, negative_im):
    z = mpc(x, abs(y))
    lg = mpmath.loggamma(z)
    if abs(x) < 2000:
        im = angle_sum_branch(z)
        if abs(im - lg.imag) > mpf(10) ** -100 * max(1, abs(im)):
            sys.exit("branch mismatch at %r %r: %s %s" % (x, y, im, lg.imag))
    if y == 0 and x < 0:
        count = int(mpmath.ceil(-x)) if abs(x) < 1e15 else None
        if count is not None and abs(lg.imag + mpmath.pi * count) > mpf(10) ** -100 * count:
            sys.exit("negative axis branch mismatch at %r" % x)
    return mpc(lg.real, -lg.imag if negative_im else lg.imag)


def row(xd, yd):
    xtext, x = short(xd)
    ytext, y = short(yd)
    lg = lgamma_continuous(x, y, ytext.startswith("-"))
    z = mpc(x, y)
    c = abs(z * mpmath.digamma(z))
    if RANGE_LOG_LO + 10 < lg.real < RANGE_LOG_HI - 10:
        g = mpmath.exp(lg)
        gamma_fields = [digits(g.real), digits(g.imag)]
        # exp of the continuous branch is Gamma itself
        g2 = mpmath.gamma(z)
        if abs(g - g2) > mpf(10) ** -110 * abs(g2):
            sys.exit("gamma mismatch at %r %r" % (x, y))
    else:
        gamma_fields = ["none", "none"]
    fields = [xtext, ytext, digits(lg.real), digits(lg.imag)] + gamma_fields + [mpmath.nstr(c, 4)]
    print(" ".join(fields))


def main():
    rng = random.Random(20261213)
    u = rng.uniform
    sign = lambda: rng.choice((-1.0, 1.0))
    log_uniform = lambda lo, hi: 10 ** u(lo, hi)
    regions = [
        ("recurrence: 0 < Re z < 64, |Im z| < 128", 60, lambda: (u(0, 64), sign() * u(0, 128))),
        ("recurrence near the real axis: |Im z| 1e-30 .. 1", 30,
         lambda: (u(0, 64), sign() * log_uniform(-30, 0))),
        ("Stirling at once: Re z >= 64", 30, lambda: (log_uniform(1.81, 4), sign() * u(0, 1000))),
        ("large |Im z| >= 128, Re z in (-100, 100)", 40, lambda: (u(-100, 100), sign() * log_uniform(2.11, 6))),
        ("reflection: -64 < Re z < 0, |Im z| < 10", 50, lambda: (u(-64, 0), sign() * u(0, 10))),
        ("reflection, exponential form: -64 < Re z < 0, 1 <= |Im z| < 4", 20,
         lambda: (u(-64, 0), sign() * u(1, 4))),
        ("reflection: Re z <= -64, |Im z| < 50", 30, lambda: (-log_uniform(1.81, 3.5), sign() * u(0, 50))),
        ("next to the poles: -100 < Re z < 0 within 1e-12 of an integer", 20,
         lambda: (-rng.randint(1, 99) + sign() * log_uniform(-25, -12), sign() * log_uniform(-25, -1))),
        ("negative real axis: -200 < x < 0", 30, lambda: (u(-200, 0), 0.0)),
        ("huge |z|: 1e20 .. 1e300, every direction", 20,
         lambda: (sign() * log_uniform(20, 300), sign() * log_uniform(20, 300))),
        ("tiny |z|: 1e-300 .. 1e-20", 10, lambda: (sign() * log_uniform(-300, -20), sign() * log_uniform(-300, -20))),
    ]
    print(__doc__.replace("\n", "\n# ").rstrip("# ").join(("# ", "")).rstrip())
    print("# Regions (count): " + "; ".join("%s (%d)" % (name, n) for name, n, _ in regions))
    fixed = [(1.0, 0.0), (2.0, 0.0), (0.5, 0.0), (-0.5, 0.0), (-0.5, -0.0), (-64.5, 0.0), (-64.5, 1.0),
             (-100.0, 1.0), (1.0, 1.0), (0.0, 1.0), (0.0, 1e-300), (1.4616321449683622, 0.0),
             (0.5, 1e4), (-0.5, 3000.0), (0.5, -3000.0), (3.0, 0.0), (-0.9999999999999999, 0.0),
             # beyond the double range: the format reaches 10^5009
             ("0", "1e4000"), ("-1e4000", "1"), ("1e-4000", "0"), ("-1e-4000", "1e-4000"),
             ("1e4000", "-1e4000"), ("-2.5e3000", "1e3000"), ("-1e100", "-1e-100")]
    for x, y in fixed:
        row(x, y)
    for _, count, draw in regions:
        for _ in range(count):
            x, y = draw()
            row(x, y)


if __name__ == "__main__":
    main()
