#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# check-fit-problems.py [FOLDER]
# Checks every certified fit problem of FOLDER (default tests/fitting/problems): its header keys
# in their order, as many data rows as its "obs" says, and the model evaluated at the certified
# values over the rows at 30 digits (mpmath, Debian's python3-mpmath) giving the certified residual
# sum of squares to at least 9 significant digits. Exits 1 when a file fails, naming it and why.
import math
import os
import re
import sys

import mpmath as mp

mp.mp.dps = 30
DIGITS = 9

HEAD = ["name", "difficulty", "source", "model_nist", "model", "params", "obs", "start1", "start2"]
TAIL = ["rss", "rsd", "dof", "columns"]
# The model's words and what they are at 30 digits; anything else in a model is refused.
FUNCTIONS = {"exp": mp.exp, "log": mp.log, "sqrt": mp.sqrt, "sin": mp.sin, "cos": mp.cos,
             "atan": mp.atan, "pi": mp.pi}
TOKEN = re.compile(r"\s*(?:(\d+\.?\d*(?:[eE][-+]?\d+)?|\.\d+(?:[eE][-+]?\d+)?)|([A-Za-z_]\w*)|(\*\*|[-+*/()]))")


def model_function(text, params):
    """The model's right-hand side as a function of (b, x), its words checked first."""
    if not text.startswith("y = "):
        raise ValueError("the model does not start with 'y = '")
    expr = text[4:]
    names = {"x"} | {"b%d" % (i + 1) for i in range(params)} | set(FUNCTIONS)
    pos = 0
    while pos < len(expr.rstrip()):
        m = TOKEN.match(expr, pos)
        if not m:
            raise ValueError("the model has '%s' where a number, name or operator belongs" % expr[pos:].strip())
        if m.group(2) and m.group(2) not in names:
            raise ValueError("the model names '%s'" % m.group(2))
        pos = m.end()
    code = compile(expr, "model", "eval")

    def f(b, x):
        scope = dict(FUNCTIONS, x=x)
        scope.update(("b%d" % (i + 1), v) for i, v in enumerate(b))
        return eval(code, {"__builtins__": {}}, scope)
    return f


def check(path):
    """The reasons the file at PATH is unsound; empty when it is sound."""
    header, rows = [], []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.rstrip("\n")
            if line.startswith("#"):
                key, sep, value = line[1:].strip().partition(":")
                if not sep:
                    return ["header line '%s' has no key" % line]
                header.append((key.strip(), value.strip()))
            elif line.strip():
                rows.append(line.split())
    keys = [k for k, _ in header]
    fields = dict(header)
    try:
        params = int(fields.get("params", ""))
    except ValueError:
        return ["no whole number of params"]
    want = HEAD + ["b%d" % (i + 1) for i in range(params)] + TAIL
    if keys != want:
        return ["header keys are %s, want %s" % (" ".join(keys), " ".join(want))]
    faults = []
    if fields["name"] + ".txt" != os.path.basename(path):
        faults.append("name %s differs from the file's name" % fields["name"])
    obs = int(fields["obs"])
    if len(rows) != obs:
        faults.append("%d rows, obs says %d" % (len(rows), obs))
    if int(fields["dof"]) != obs - params:
        faults.append("dof %s is not obs - params = %d" % (fields["dof"], obs - params))
    if any(len(r) != 2 for r in rows):
        faults.append("a row without exactly two numbers")
        return faults
    certified = [mp.mpf(fields["b%d" % (i + 1)].split()[0]) for i in range(params)]
    model = model_function(fields["model"], params)
    rss = mp.fsum((mp.mpf(y) - model(certified, mp.mpf(x))) ** 2 for x, y in rows)
    want_rss = mp.mpf(fields["rss"])
    relative = abs(rss - want_rss) / abs(want_rss)
    if relative > mp.mpf(10) ** -DIGITS / 2:
        agreed = -math.log10(float(relative)) if relative > 0 else 30
        faults.append("rss at the certified values is %s, certified %s (%.1f digits)"
                      % (mp.nstr(rss, 12), fields["rss"], agreed))
    return faults


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fitting", "problems")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".txt"))
    if not files:
        print("check-fit-problems: no problem files in %s" % folder, file=sys.stderr)
        return 1
    failed = 0
    for name in files:
        try:
            faults = check(os.path.join(folder, name))
        except (ValueError, KeyError, ZeroDivisionError, SyntaxError) as error:
            faults = [str(error)]
        for fault in faults:
            print("%s: %s" % (name, fault), file=sys.stderr)
        failed += bool(faults)
    if failed:
        print("check-fit-problems: %d of %d problem files fail" % (failed, len(files)), file=sys.stderr)
        return 1
    print("check-fit-problems: %d problem files hold their certified rss" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
