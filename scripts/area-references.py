#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes tests/analysis/AreaReferences.inc: the areas under catalogue curves over a few intervals,
# integrated by mpmath at 30 digits (Debian's python3-mpmath). The ends and coefficients are all
# dyadic, so they are exactly what a Real6 holds, and the cut-offs of the catalogue (an exponential
# whose exponent is below -10 is 0) are taken into account where an interval reaches them.
#   scripts/area-references.py > tests/analysis/AreaReferences.inc
import mpmath as mp

mp.mp.dps = 30

def expcut(t):
    return mp.mpf(0) if t < -10 else mp.e ** t

def rational(c, x):
    a, n, m = c[0], int(c[1]), int(c[2])
    p = x ** abs(n)
    if p > 0:
        p = p ** (mp.mpf(1) / abs(m))
    elif p < 0:
        p = -((-p) ** (mp.mpf(1) / abs(m))) if abs(m) % 2 else mp.mpf(0)
    if p != 0 and n * m < 0:
        p = 1 / p
    return a * p

def sinh(c, x):
    u = c[1] * x + c[2]
    return c[0] * (expcut(u) - expcut(-u)) / 2

def cosh(c, x):
    u = c[1] * x + c[2]
    return c[0] * (expcut(u) + expcut(-u)) / 2

def tanh(c, x):
    u = c[1] * x + c[2]
    return c[0] * (expcut(u) - expcut(-u)) / (expcut(u) + expcut(-u))

def coth(c, x):
    u = c[1] * x + c[2]
    return c[0] * (expcut(u) + expcut(-u)) / (expcut(u) - expcut(-u))

def gauss(c, x):
    t = ((x - c[0]) / c[1]) ** 2 / 2
    return mp.mpf(0) if t > 10 else mp.e ** (-t) / c[1] / mp.sqrt(2 * mp.pi)

def padd(c, x):
    if x <= mp.mpf("0.001"):
        return mp.mpf(0)
    t = c[2] / x
    return c[0] / ((0 if t < -10 else c[1] * mp.e ** t) + 1)

CURVES = {
    0: lambda c, x: c[1] + sum(c[k + 1] * x ** k for k in range(1, int(c[0]) + 1)),
    1: rational,
    2: lambda c, x: c[0] * expcut(c[1] * x),
    3: lambda c, x: c[0] * expcut(c[1] * x * x),
    4: lambda c, x: c[0] * mp.log(c[1] * x) if c[1] * x > 0 else mp.mpf(0),
    5: lambda c, x: c[0] * mp.log(c[1] * x * x) if c[1] * x * x > 0 else mp.mpf(0),
    6: lambda c, x: c[0] * mp.sin(c[1] * x + c[2]),
    7: lambda c, x: c[0] * mp.tan(c[1] * x + c[2]),
    8: lambda c, x: c[0] / mp.cos(c[1] * x + c[2]),
    9: sinh,
    10: cosh,
    11: tanh,
    12: coth,
    13: lambda c, x: c[0] * expcut(c[3] * x) * mp.sin(c[1] * x + c[2]),
    14: lambda c, x: c[0] * x ** int(c[3]) * mp.sin(c[1] * x + c[2]),
    15: gauss,
    16: padd,
}

# curve, coefficients, a, b, and the points inside where the function jumps (cut-offs).
CASES = [
    (0, [3, 1, -2, 0.5, 0.25], -2, 3, []),
    (0, [2, 0, 0, 1], -1, 1, []),
    (1, [2, 1, 3], 0.5, 8, []),
    (1, [1, 1, 3], -8, -1, []),
    (1, [1, 3, 2], 0, 4, []),
    (2, [1, 1], -2, 3, []),
    (2, [2, -0.5], 0, 5, []),
    (2, [1, -2], 0, 8, [5]),
    (3, [1, -1], -2, 2, []),
    (3, [0.5, 0.25], -1.5, 2.5, []),
    (4, [1, 1], 0.5, 5, []),
    (4, [3, 2], 1, 3, []),
    (5, [1, 1], 0.5, 4, []),
    (5, [1, 1], -3, -0.5, []),
    (6, [1, 1, 0], 0, 3, []),
    (6, [2, 3, 0.5], -1.5, 2.25, []),
    (7, [1, 1, 0], -1, 1.25, []),
    (8, [1, 1, 0], -1.25, 1.25, []),
    (9, [1, 1, 0.5], -2, 3, []),
    (10, [1, 1, 0.5], -2, 3, []),
    (10, [0.5, 2, 0], -1, 1, []),
    (11, [2, 0.5, 0], -3, 4, []),
    (12, [1, 1, 0], 0.25, 3, []),
    (12, [1, 2, -1], 1, 4, []),
    (13, [1, 3, 0, -0.5], 0, 6, []),
    (14, [1, 1, 0, 2], 0, 4, []),
    (14, [1, 1, 0, -1], 0.5, 8, []),
    (15, [0, 1], -2, 3, []),
    (15, [1, 0.5], -1, 4, [1 + mp.sqrt(20) / 2]),
    (16, [1, 1, -1], 0.5, 4, []),
    (16, [2, 0.5, 2], 0.25, 3, []),
]

def area(curve, c, a, b, jumps):
    c = [mp.mpf(v) for v in c] + [mp.mpf(0)] * (10 - len(c))
    points = [mp.mpf(a)] + [mp.mpf(j) for j in jumps] + [mp.mpf(b)]
    return mp.quad(lambda x: CURVES[curve](c, x), points)

print("// SPDX-License-Identifier: GPL-2.0-or-later")
print("// Written by scripts/area-references.py: areas under catalogue curves by mpmath at 30 digits.")
print("// {curve, {coefficients}, a, b, area}")
for curve, c, a, b, jumps in CASES:
    coef = ", ".join(repr(float(v)) for v in c)
    print("{%d, {%s}, %r, %r, %sL}," % (curve, coef, float(a), float(b), mp.nstr(area(curve, c, a, b, jumps), 25)))
