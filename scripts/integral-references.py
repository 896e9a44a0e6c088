#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes tests/engine/IntegralReferences.inc: running integrals from the start of the X range at
# every sample position of the file (the loop writes one position past MAX), by mpmath at 30 digits
# (Debian's python3-mpmath). The sample steps are dyadic (a quarter of DEL), so every position is
# exactly what a Real6 holds.
#   scripts/integral-references.py > tests/engine/IntegralReferences.inc
import mpmath as mp

mp.mp.dps = 30

def sqrt_inverse(x):
    return 2 * mp.sqrt(x)

def log(x):
    return mp.mpf(0) if x == 0 else x * mp.log(x) - x

def fast_sine(x):
    return (1 - mp.cos(1000 * x)) / 1000

def half_wave(x):
    # The integral of max(sin x, 0) from 0: 2 for every whole period, then the part of the last.
    periods = mp.floor(x / (2 * mp.pi))
    rest = x - periods * 2 * mp.pi
    return 2 * periods + (1 - mp.cos(min(rest, mp.pi)))

def gauss_from(a):
    return lambda x: mp.sqrt(mp.pi) / 2 * (mp.erf(x) - mp.erf(a))

def cubic_sine(x):
    # 0.5 sin(3x) x^2 from -2 (catalogue curve 14 with A = 0.5, B = 3, D = 2).
    F = lambda t: 0.5 * (-t * t * mp.cos(3 * t) / 3 + 2 * t * mp.sin(3 * t) / 9 + 2 * mp.cos(3 * t) / 27)
    return F(x) - F(mp.mpf(-2))

# name, curve (-1 for the typed formula), coefficients, formula, min, max, del, F(x)
CASES = [
    ("InverseSquareRootFromZero", 1, [1, -1, 2], "", 0, 4, 0.25, sqrt_inverse),
    ("LogarithmFromZero", -1, [], "ln(X)", 0, 4, 0.25, log),
    ("SineFasterThanTheStep", -1, [], "sin(1000*X)", 0, 2, 0.25, fast_sine),
    ("HalfWaveWithKinks", -1, [], "max(sin(X),0)", 0, 10, 0.5, half_wave),
    ("NarrowBell", -1, [], "exp(-X^2)", -4, 4, 0.25, gauss_from(-4)),
    ("CatalogueSineTimesSquare", 14, [0.5, 3, 0, 2], "", -2, 2, 0.25, cubic_sine),
]

print("// SPDX-License-Identifier: GPL-2.0-or-later")
print("// Written by scripts/integral-references.py: running integrals by mpmath at 30 digits.")
print("// {name, curve (-1 the formula), {coefficients}, formula, min, max, del, {F at each position}}")
for name, curve, c, formula, a, b, d, F in CASES:
    step = mp.mpf(d) / 4
    n = int((mp.mpf(b) - a) / step) + 2
    values = ", ".join(mp.nstr(F(a + k * step), 22) + "L" for k in range(n))
    coef = ", ".join(repr(float(v)) for v in c)
    print('{"%s", %d, {%s}, "%s", %r, %r, %r, {%s}},' % (name, curve, coef, formula, float(a), float(b), float(d), values))
