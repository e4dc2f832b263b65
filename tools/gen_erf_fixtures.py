#!/usr/bin/env python3
"""Fixture tables for erf, the Faddeeva function w(z) = e^(-z^2) erfc(-iz) and
Kummer's function M(a; b; x), computed with mpmath at 150 significant digits.

Every argument is a binary fraction (a double cut to 40 significant bits), so
that MPFR reads it exactly and the 336-bit qnumber holds it exactly. Results
have 130 significant digits. erf is formed from erfc where the real part is
not zero, so that its imaginary part keeps its relative accuracy when erf is
near 1. Run: python3 tools/gen_erf_fixtures.py (writes tests/data/erf.txt,
tests/data/faddeeva.txt, tests/data/confhyp.txt)."""
import math
import os
import random

import mpmath as mp

mp.mp.dps = 150
DATA = os.path.join(os.path.dirname(__file__), '..', 'tests', 'data')


def exact(v):
    """v cut to 40 significant bits, as an exact decimal string."""
    if v == 0:
        return mp.mpf(0), '0'
    m, e = math.frexp(v)
    m = round(m * 2**40)
    x = mp.mpf(m) * mp.mpf(2) ** (e - 40)
    return x, mp.nstr(x, 60, strip_zeros=True, min_fixed=-10**9, max_fixed=10**9)


def out(x):
    return mp.nstr(x, 130, strip_zeros=False, min_fixed=1, max_fixed=0) if x != 0 else '0'


def erf(z):
    if z.real > 0:
        return 1 - mp.erfc(z)
    if z.real < 0:
        return mp.erfc(-z) - 1
    return mp.erf(z)


def faddeeva(z):
    return mp.exp(-z * z) * mp.erfc(-1j * z)


def complex_arg(x, y):
    (xr, xs), (yr, ys) = exact(x), exact(y)
    return mp.mpc(xr, yr), [xs, ys]


def polar(rng, r0, r1, t0, t1):
    r, t = rng.uniform(r0, r1), rng.uniform(t0, t1)
    return r * math.cos(t), r * math.sin(t)


def in_range(rng, r0, r1):
    """A point of modulus r0..r1 where e^x stays inside the qnumber range."""
    while True:
        x, y = polar(rng, r0, r1, 0, 2 * math.pi)
        if x < 11000:
            return x, y


def write(name, title, rows):
    with open(os.path.join(DATA, name), 'w') as f:
        f.write('# ' + title + '\n')
        f.write('# made by tools/gen_erf_fixtures.py with mpmath %s at 150 digits\n' % mp.__version__)
        for row in rows:
            f.write(' '.join(row) + '\n')


def one_argument(name, title, regions, f):
    rows = []
    for region, draw in regions:
        for _ in range(30):
            z, s = complex_arg(*draw())
            v = f(z)
            rows.append([region] + s + [out(v.real), out(v.imag)])
    write(name, title, rows)


def main():
    rng = random.Random(20261213)
    U = rng.uniform
    q = math.pi / 4
    erf_regions = [
        ('real_small', lambda: (U(-3, 3), 0)),
        ('real_mid', lambda: (U(3, 16), 0)),
        ('real_large', lambda: (U(16, 60), 0)),
        ('imaginary', lambda: (0, U(-26, 26))),
        ('small', lambda: (U(-1.5, 1.5), U(-1.5, 1.5))),
        ('box6', lambda: (U(-6, 6), U(-6, 6))),
        ('diagonal', lambda: polar(rng, 2, 20, q - 0.1, q + 0.1)),
        ('near_imaginary_axis', lambda: (U(0, 3), U(3, 25))),
        ('near_real_axis', lambda: (U(3, 25), U(-2, 2))),
        ('large', lambda: (U(-90, 90), U(-90, 90))),
        # where |erf z| stays inside the range: |arg(+-z)| < pi/4
        ('huge', lambda: polar(rng, 1e3, 1e8, -q + 0.1, q - 0.1)),
        ('huge_left', lambda: polar(rng, 1e3, 1e8, math.pi - q + 0.1, math.pi + q - 0.1)),
    ]
    one_argument('erf.txt', 'erf z: region, Re z, Im z, Re erf z, Im erf z', erf_regions, erf)

    w_regions = [
        ('real', lambda: (U(-30, 30), 0)),
        ('imaginary_upper', lambda: (0, U(0, 30))),
        ('imaginary_lower', lambda: (0, U(-9, 0))),
        ('small', lambda: (U(-1.5, 1.5), U(-1.5, 1.5))),
        ('upper_box6', lambda: (U(-6, 6), U(0, 6))),
        ('lower_box6', lambda: (U(-6, 6), U(-5, 0))),
        ('near_real_axis', lambda: (U(3, 25), U(0, 1.5))),
        ('ring', lambda: polar(rng, 12, 18, 0, math.pi)),
        ('large_upper', lambda: (U(-100, 100), U(0, 100))),
        ('huge_upper', lambda: polar(rng, 1e3, 1e8, 0, math.pi)),
    ]
    one_argument('faddeeva.txt', 'w(z) = exp(-z^2) erfc(-iz): region, Re z, Im z, Re w, Im w', w_regions, faddeeva)
    m_regions = [
        # name, parameters, x
        ('small_real', lambda: ((U(-5, 5), 0), (U(0.5, 6), 0)), lambda: (U(-5, 5), 0)),
        ('small_complex', lambda: ((U(-3, 3), U(-3, 3)), (U(-3, 3), U(-3, 3))), lambda: (U(-4, 4), U(-4, 4))),
        ('negative_b', lambda: ((U(-4, 4), 0), (U(-6, -0.5), 0)), lambda: (U(-4, 4), U(-1, 1))),
        ('positive_large_x', lambda: ((U(0, 5), 0), (U(0.5, 6), 0)), lambda: (U(20, 150), 0)),
        ('negative_large_x', lambda: ((U(-3, 5), U(-1, 1)), (U(0.5, 6), 0)), lambda: (U(-150, -20), U(-5, 5))),
        ('mid_complex_x', lambda: ((U(-3, 3), U(-1, 1)), (U(-3, 3), U(-1, 1))), lambda: polar(rng, 5, 25, 0, 2 * math.pi)),
        ('large_params', lambda: ((U(-40, 40), U(-5, 5)), (U(5, 60), U(-5, 5))), lambda: (U(-10, 10), U(-10, 10))),
        ('large_x', lambda: ((U(-4, 4), U(-2, 2)), (U(-4, 4), U(-2, 2))), lambda: in_range(rng, 250, 1e6)),
        ('ending_expansion', lambda: ((rng.randint(1, 4), 0), (rng.randint(5, 8), 0)), lambda: polar(rng, 20, 200, 0, 2 * math.pi)),
        ('polynomial', lambda: ((-rng.randint(1, 12), 0), (U(0.5, 5), U(-1, 1))), lambda: polar(rng, 0.5, 1e4, 0, 2 * math.pi)),
    ]
    rows = []
    for name, params, xdraw in m_regions:
        for _ in range(30):
            (ar, ai), (br, bi) = params()
            a, sa = complex_arg(ar, ai)
            b, sb = complex_arg(br, bi)
            x, sx = complex_arg(*xdraw())
            v = mp.hyp1f1(a, b, x)
            rows.append([name] + sa + sb + sx + [out(v.real), out(v.imag)])
    write('confhyp.txt', 'M(a; b; x): region, Re a, Im a, Re b, Im b, Re x, Im x, Re M, Im M', rows)


if __name__ == '__main__':
    main()
