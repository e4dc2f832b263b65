#!/usr/bin/python3
"""Writes tests/data/polylog.txt: Li_n(z) for integer orders and complex z,
computed by mpmath at 130 significant digits for n >= 0 and exactly, in
rational arithmetic, for n < 0 (mpmath's polylog of a large negative order
loses its digits to cancellation).

For n = -m < 0, Li_n(z) = sum_{k=0..m-1} A(m, k) z^(k+1) / (1 - z)^(m+1),
with the Eulerian numbers A(m, k).

Every z has dyadic parts with short decimal forms, so that the test reads
exactly the same argument. Run from the repository root:
    /usr/bin/python3 tools/gen_polylog_fixtures.py > tests/data/polylog.txt
"""
from fractions import Fraction

from mpmath import mp, mpc, mpf, nstr, polylog

mp.dps = 130

# (label, orders, arguments); labels name the region each row exercises.
ZS_POWER = ["0.296875", "0.5 0.1875", "-0.625", "0 0.5", "1.3552527156068805425093160010874271392822265625e-20 1.3552527156068805425093160010874271392822265625e-20",
            "0.0001220703125 -0.5", "-0.375 -0.25"]
ZS_LOG = ["0.8125", "0.5 0.5", "-0.90625 0.09375", "1.5 0.5", "0 1", "-1.25 -0.3125",
          "-0.375 0.875", "1.9375", "1.5", "0.99951171875 0.0009765625", "-1.0009765625",
          "0.75 -0.5"]
ZS_INVERSION = ["3", "2.5 2", "-5", "0 10", "10000000000 10000000000", "-2.5", "100",
                "3 4", "-1000000 -0.5", "2 -1.5"]
ZS_NEGATIVE = ["0.5", "-0.5", "0.3125 0.375", "0 0.875", "-0.9375", "2 1", "1.5",
               "0.0078125", "-3", "1.125", "0 -0.999755859375", "0.0625 -0.03125",
               "-0.25 0.75", "0.9375 0.0625"]
ZS_CLOSED = ["0.296875", "7.8886090522101180541172856528278622967320643510902300477027893066406250e-31", "0.5 0.5", "3 -2", "-1", "0.0625 -0.125", "1.5 1.16415321826934814453125e-10"]

CASES = [
    ("power", [2, 3, 5, 10, 40], ZS_POWER),
    ("log", [2, 3, 4, 7, 20, 60, 300], ZS_LOG),
    ("inversion", [2, 3, 5, 8, 25, 400], ZS_INVERSION),
    ("negative", [-1, -2, -3, -7, -20, -45, -60, -61, -100, -300], ZS_NEGATIVE),
    ("closed", [0, 1], ZS_CLOSED),
]


def parse(text):
    parts = text.split()
    re, im = parts[0], parts[1] if len(parts) > 1 else "0"
    for p in (re, im):
        f = Fraction(p)
        assert f.denominator & (f.denominator - 1) == 0, p
    return re, im, mpc(mpf(re), mpf(im))


def eulerian(m):
    row = [1]
    for n in range(2, m + 1):
        row = [(k + 1) * (row[k] if k < len(row) else 0) + (n - k) * (row[k - 1] if k >= 1 else 0)
               for k in range(n)]
    return row


def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def negative_order(m, re, im):
    z = (Fraction(re), Fraction(im))
    numerator = (Fraction(0), Fraction(0))
    power = z
    for a in eulerian(m):
        numerator = (numerator[0] + a * power[0], numerator[1] + a * power[1])
        power = cmul(power, z)
    d = (1 - z[0], -z[1])
    denominator = (Fraction(1), Fraction(0))
    for _ in range(m + 1):
        denominator = cmul(denominator, d)
    norm = denominator[0] ** 2 + denominator[1] ** 2
    quotient = cmul(numerator, (denominator[0], -denominator[1]))
    return mpc(mpf(quotient[0].numerator) / quotient[0].denominator / norm,
               mpf(quotient[1].numerator) / quotient[1].denominator / norm)


def main():
    print("# Li_n(z) for integer n and complex z: label n Re(z) Im(z) Re(Li) Im(Li).")
    print("# Made by tools/gen_polylog_fixtures.py with mpmath polylog at 130 digits;")
    print("# the arguments are dyadic rationals written exactly, read the same way by both sides.")
    for label, orders, zs in CASES:
        for n in orders:
            for text in zs:
                re, im, z = parse(text)
                v = negative_order(-n, re, im) if n < 0 else polylog(n, z)
                print(label, n, re, im, nstr(v.real, 125, min_fixed=1, max_fixed=0),
                      nstr(v.imag, 125, min_fixed=1, max_fixed=0))


main()
