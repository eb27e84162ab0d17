#!/usr/bin/env python3
"""Where the instructions go: callgrind's inclusive cost of each of the
program's functions, per multiplication in a 10,000-multiplication session
through a pipe and per digit typed at a terminal's number prompt, each the
difference of a session with the work and one without it. Prints the
Markdown tables docs/benchmark.md holds.

    python3 bench/profile.py [BUILD]      (BUILD defaults to build)
"""
import os
import re
import subprocess
import sys
import tempfile

sys.argv = sys.argv[:2]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  the same program, environment and terminal

ROWS = 20


def inclusive(out_file):
    """{function: inclusive instructions} from a callgrind output file."""
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out_file],
                          capture_output=True, text=True, check=True).stdout
    costs = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \([ \d.]+%\)\s+(\S.*)$", line)
        if not m or m.group(2).startswith("=>"):
            continue
        name = re.sub(r"\s*\[.*\]$", "", m.group(2)).replace("(anonymous namespace)::", "")
        name = re.sub(r"\(.*", "", name.split(":", 1)[-1])  # the function, not its file or arguments
        # a function inlined into another file's lines is listed there too, with a part of its cost
        costs[name] = max(costs.get(name, 0), int(m.group(1).replace(",", "")))
    return costs


def pipe_run(keys):
    with tempfile.NamedTemporaryFile() as out, bench.as_file(keys) as f:
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}", bench.PROGRAM],
                       stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=bench.ENV, check=False)
        return inclusive(out.name)


def terminal_run(digits):
    with tempfile.NamedTemporaryFile() as out:
        p = bench.Pty(["/usr/bin/valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}",
                       "--log-file=/dev/null", bench.PROGRAM])
        p.read_until(bench.MENU_READY)
        seen = len(p.output)
        p.send("1")
        p.read_until("Digite o primeiro numero", since=seen)
        p.type_digits(digits)
        p.finish("\x03")
        return inclusive(out.name)


def table(title, unit, work, idle, count):
    per = {name: (cost - idle.get(name, 0)) / count for name, cost in work.items()}
    ours = [(c, n) for n, c in per.items() if c > 0 and "::" in n and not n.startswith("std::")]
    ours.sort(reverse=True)
    print(f"| {title} | instruções {unit} |")
    print("|---|---:|")
    for cost, name in ours[:ROWS]:
        print(f"| `{name}` | {cost:,.0f} |")
    print()


def main():
    n = 10000
    table("função (inclusiva), pipe", "por multiplicação", pipe_run("1" + "2.5\n4\ns1" * (n - 1) + "2.5\n4\nx"),
          pipe_run("x"), n)
    keys = 400
    table("função (inclusiva), terminal", "por tecla", terminal_run(keys), terminal_run(0), keys)


if __name__ == "__main__":
    main()
