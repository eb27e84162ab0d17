#!/usr/bin/env python3
"""Measures the built calculator beside references and prints two tables.

Usage: bench/bench.py BUILD_DIR [PAGE [PACKAGE_PROGRAM]]

The first table puts each figure beside what it is measured against:

- through a pipe, the CPU to start, multiply once and end, against bc -l
  doing the same; and the instructions per operation of 10,000-operation
  sessions (multiplications, and every item in turn) against bc doing the
  same computations the program does (16-bit wraps with %, Fibonacci by
  index doubling, powers by squaring);
- on a terminal of 80 by 25, the CPU from exec to the first menu and the
  peak resident memory then, against a minimal ncursesw program
  (bench/floor.cpp); the CPU and the instructions of one key typed at a
  number prompt, against a raw-mode echo program (bench/echo.cpp); the
  write() calls for the first menu and for each key.

The second holds the program's own figures: the slowest inputs it takes
against its cheapest item, the share of the computation in the items
worked out in our own code (the power, the trigonometric functions, the
logarithm) at their dearest, the bytes it writes to a terminal against the
text on the screens, the CPU it uses while it waits, and the web page
(PAGE, by default build-web/calculadora.html): its size, and in headless
Chromium the time to its first screen and from a key to its echo.

With PACKAGE_PROGRAM (the program built as the Debian package builds it:
Debian's flags, linked against the shared libraries), a third table puts
its start-up, memory and per-key figures beside the default build's,
measured in the same rounds.

CPU times are medians over rounds that run every program in turn, so that
a machine getting busier or quieter weighs on all alike; instructions come
from callgrind and do not change with the machine's load.
"""
import fcntl
import gzip
import json
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
PAGE = sys.argv[2] if len(sys.argv) > 2 else "build-web/calculadora.html"
PROGRAM = os.path.join(BUILD, "calculadora")
PACKAGE = sys.argv[3] if len(sys.argv) > 3 else None
FLOOR = os.path.join(BUILD, "bench_floor")
ECHO = os.path.join(BUILD, "bench_echo")
ENV = dict(os.environ, LC_ALL="C.UTF-8", TERM=os.environ.get("BENCH_TERM", "xterm-256color"))
ENV.pop("TMUX", None)
MENU_READY = "Autor:Equipe Calculadora"

# --- sessions through a pipe ------------------------------------------------

# Each operation from the menu it belongs to, with its operands; "s" after
# it runs the menu again.
MAIN = {"multiplicação": "12.5\n4\n", "divisão": "21\n3\n", "soma": "31.5\n2\n", "subtração": "47\n10\n",
        "potência": "52\n10\n", "logaritmo": "61000\n"}
TRIG = {"seno": "11\n", "cosseno": "21\n", "tangente": "31\n", "cotangente": "41\n", "cossecante": "51\n",
        "secante": "61\n"}
CONV = {"binário": "1-1\n", "hexadecimal": "2255\n", "octal": "310\n", "binário p/a decimal": "4101\n"}
MAT = {"fatorial": "17\n", "fibonacci": "210\n", "matriz 2x2": "32 2\n1\n2\n3\n4\n2 2\n5\n6\n7\n8\n",
       "prog. aritmética": "42\n3\n5\n", "prog. geométrica": "53\n2\n4\n"}
SUBMENUS = [("7", TRIG), ("8", CONV), ("9", MAT)]
MATRIX_10 = "310 10\n" + "7\n" * 100 + "10 10\n" + "-3\n" * 100
SLOW = {"Fibonacci de -1": ("9", "2-1\n"), "Fibonacci de 32767": ("9", "232767\n"),
        "PG com n = 32767": ("9", "51\n3\n32767\n"), "produto 10 x 10": ("9", MATRIX_10),
        "Fatorial de 32767": ("9", "132767\n")}

# The same computations in bc: 16-bit results wrapped with %, Fibonacci by
# index doubling and powers by squaring, as the program computes them.
BC_PRELUDE = """
define w(x) { auto s; s = scale; scale = 0; x = x % 65536; if (x < 0) x += 65536; scale = s; return x; }
define f(n) { auto r; r = 1; while (n > 1) { r = w(r * n); n -= 1; }; return r; }
define g(n) { auto a, b, c, d, i, s; s = scale; scale = 0; a = 0; b = 1;
  for (i = 15; i >= 0; i--) { c = w(a * w(2 * b - a)); d = w(a * a + b * b);
    if ((n / 2 ^ i) % 2) { a = d; b = w(c + d) } else { a = c; b = d } }; scale = s; return a; }
define p(q, k) { auto r, s; s = scale; scale = 0; r = 1;
  while (k > 0) { if (k % 2) r = w(r * q); q = w(q * q); k = k / 2; }; scale = s; return r; }
"""
BC_MAIN = ["2.5 * 4", "1 / 3", "1.5 + 2", "7 - 10", "2 ^ 10", "l(1000) / l(10)"]
BC_TRIG = ["s(1)", "c(1)", "s(1) / c(1)", "c(1) / s(1)", "1 / s(1)", "1 / c(1)"]
BC_CONV = ["obase = 2; w(-1); obase = 10", "obase = 16; 255; obase = 10", "obase = 8; 10; obase = 10",
           "ibase = 2; 101; ibase = 1010"]
BC_MAT = ["f(7)", "g(10)", "w(1*5 + 2*7); w(1*6 + 2*8); w(3*5 + 4*7); w(3*6 + 4*8)", "w((5 - 1) * 3 + 2)",
          "w(3 * p(2, 3))"]


def mixed_session(operations):
    """Keys for a session cycling through every item until `operations` ran,
    and the bc script doing the same computations in the same order."""
    keys, script, done = [], [BC_PRELUDE], 0
    while done < operations:
        for ops, bc in zip(MAIN.values(), BC_MAIN):
            if done < operations:
                keys.append(ops + "s")
                script.append(bc)
                done += 1
        for (key, items), bcs in zip(SUBMENUS, (BC_TRIG, BC_CONV, BC_MAT)):
            if done >= operations:
                break
            keys.append(key)
            for ops, bc in zip(items.values(), bcs):
                if done < operations:
                    keys.append(ops + "s")
                    script.append(bc)
                    done += 1
            # no item, then leave the submenu, then "s" at the main prompt
            keys.append("xxs")
    keys.append("0x")
    return "".join(keys), "\n".join(script) + "\n"


def repeated(menu, ops, count):
    """Keys for `count` runs of one item, with "s" between them."""
    if menu is None:
        return ops + "s" + (ops + "s") * (count - 1) + "0x"
    return menu + (ops + "s") * count + "xxx"


def as_file(text):
    f = tempfile.TemporaryFile()
    f.write(text.encode("utf-8"))
    f.seek(0)
    return f


def cpu_once(argv, stdin):
    """CPU seconds (user and system) of one run of argv reading stdin."""
    stdin.seek(0)
    proc = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.DEVNULL, env=ENV)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) not in (0, 255):
        sys.exit(f"{argv[0]} ended with status {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime


def median_cpu(runs, rounds=200):
    """The median CPU of each of runs, {name: (argv, input)}, over rounds
    that run each once in turn."""
    files = {name: (argv, as_file(text)) for name, (argv, text) in runs.items()}
    times = {name: [] for name in runs}
    for _ in range(rounds):
        for name, (argv, f) in files.items():
            times[name].append(cpu_once(argv, f))
    return {name: statistics.median(t) for name, t in times.items()}


def instructions(argv, text):
    """Instructions one run of argv reading text executes, from callgrind."""
    with as_file(text) as f:
        out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv,
                             stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV).stderr
    for line in out.decode(errors="replace").splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1])
    sys.exit("callgrind gave no count")


def per_operation(argv, empty, session, operations):
    return (instructions(argv, session) - instructions(argv, empty)) / operations


# --- programs on a pseudo-terminal ------------------------------------------

class Pty:
    """A program on a pseudo-terminal of 80 by 25."""

    def __init__(self, argv):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execve(argv[0], argv, ENV)
        self.output = b""

    def read_until(self, text, limit=60.0, since=0):
        give_up = time.perf_counter() + limit
        while text.encode() not in self.output[since:]:
            left = give_up - time.perf_counter()
            if left <= 0:
                raise RuntimeError(f"no {text!r} on the terminal")
            if select.select([self.fd], [], [], left)[0]:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise RuntimeError(f"terminal closed before {text!r}")
                self.output += chunk

    def send(self, keys):
        os.write(self.fd, keys.encode("utf-8"))

    def type_digits(self, count):
        """Types count digits, each once the one before it is echoed."""
        for i in range(count):
            seen = len(self.output)
            self.send(str(i % 10))
            self.read_until(str(i % 10), since=seen)

    def drain(self, quiet=0.05):
        while select.select([self.fd], [], [], quiet)[0]:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk

    def finish(self, keys="\x03"):
        try:
            self.send(keys)
        except OSError:
            pass
        self.drain()
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.drain()
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def cpu_ns(pid):
    """CPU the process has used so far, in nanoseconds."""
    return int(open(f"/proc/{pid}/schedstat").read().split()[0])


def peak_rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


# The programs on a terminal: how each shows it is ready, and the keys that
# reach a place where typed digits are echoed.
TERMINAL = {"calculadora": ([PROGRAM], MENU_READY, "1", "Digite o primeiro numero"),
            "piso ncursesw": ([FLOOR], "floor ready", None, None),
            "eco cru": ([ECHO], "echo ready", "", None)}
if PACKAGE:
    TERMINAL["pacote"] = ([PACKAGE], MENU_READY, "1", "Digite o primeiro numero")
KEYS_TYPED = 300


def terminal_rounds(rounds=30):
    """Per program, the medians over interleaved rounds of the CPU from exec
    to ready, of the peak memory then, and of the CPU of a key typed."""
    start = {n: [] for n in TERMINAL}
    memory = {n: [] for n in TERMINAL}
    key = {n: [] for n in TERMINAL}
    for _ in range(rounds):
        for name, (argv, ready, to_typing, typing_ready) in TERMINAL.items():
            p = Pty(argv)
            p.read_until(ready)
            start[name].append(cpu_ns(p.pid) / 1e9)
            memory[name].append(peak_rss_kib(p.pid))
            if to_typing is not None:
                if to_typing:
                    seen = len(p.output)
                    p.send(to_typing)
                    p.read_until(typing_ready, since=seen)
                before = cpu_ns(p.pid)
                p.type_digits(KEYS_TYPED)
                key[name].append((cpu_ns(p.pid) - before) / 1e9 / KEYS_TYPED)
            p.finish("q" if argv[0] == ECHO else "\x03")
    med = lambda d: {n: statistics.median(v) for n, v in d.items() if v}
    return med(start), med(memory), med(key)


def terminal_instructions_per_key():
    """Instructions of a key typed at a number prompt, and at the echo
    program, from callgrind: sessions with and without keys typed."""
    def count(argv, ready, to_typing, typing_ready, keys, end):
        with tempfile.NamedTemporaryFile() as log:
            p = Pty(["/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                     f"--log-file={log.name}"] + argv)
            p.read_until(ready)
            if to_typing:
                seen = len(p.output)
                p.send(to_typing)
                p.read_until(typing_ready, since=seen)
            p.type_digits(keys)
            p.finish(end)
            for line in open(log.name, errors="replace"):
                if "Collected :" in line:
                    return int(line.split(":")[-1])
        sys.exit("callgrind gave no count")
    n = 200
    per_key = lambda program: (count([program], MENU_READY, "1", "Digite o primeiro numero", n, "\x03")
                               - count([program], MENU_READY, "1", "Digite o primeiro numero", 0, "\x03")) / n
    echo = (count([ECHO], "echo ready", "", None, n, "q") - count([ECHO], "echo ready", "", None, 0, "q")) / n
    return per_key(PROGRAM), echo, per_key(PACKAGE) if PACKAGE else None


def writes():
    """write() calls until the first menu is drawn, and per key typed at a
    number prompt, from strace."""
    with tempfile.NamedTemporaryFile() as log:
        p = Pty(["/usr/bin/strace", "-f", "-e", "trace=write", "-o", log.name, PROGRAM])
        p.read_until(MENU_READY)
        time.sleep(0.1)
        # the terminal is written through a descriptor of its own, opened
        # anew from standard output: every write but standard error's counts
        count = lambda: sum(1 for line in open(log.name) if "write(" in line and "write(2," not in line)
        menu = count()
        seen = len(p.output)
        p.send("1")
        p.read_until("Digite o primeiro numero", since=seen)
        time.sleep(0.1)
        before = count()
        n = 50
        p.type_digits(n)
        time.sleep(0.1)
        per_key = (count() - before) / n
        p.finish()
    return menu, per_key


# --- the program's own figures ----------------------------------------------

def screen_text_bytes(keys):
    """Bytes of the text on the screens a session shows: its plain pages."""
    out = subprocess.run([PROGRAM], input=keys.encode("utf-8"), stdout=subprocess.PIPE, env=ENV).stdout
    return sum(len(line) for line in out.split(b"\n") if line != b"\f")


def output_bytes(steps):
    """Bytes written to the terminal over steps of (keys, text to wait for)."""
    p = Pty([PROGRAM])
    p.read_until(MENU_READY)
    for keys, wait in steps:
        seen = len(p.output)
        p.send(keys)
        if wait:
            p.read_until(wait, since=seen)
        else:
            p.drain()
    p.drain(0.2)
    n = len(p.output)
    p.finish()
    return n


def typical_road():
    steps = [("9", "Fatorial"), ("1", "Digite o numero"), ("5\r", "120"), ("x", "S - nova consulta"), ("x", None)]
    # the same keys through a pipe, where Enter is a line feed
    return output_bytes(steps), screen_text_bytes("915\nxx")


def matrix_input():
    lines = ["10 10"] + ["7"] * 100 + ["10 10"] + ["-3"] * 100
    steps = [("9", "Fatorial"), ("3", "matriz a")]
    steps += [(line + "\r", None) for line in lines]
    steps += [("x", None), ("x", None)]
    return output_bytes(steps), screen_text_bytes("93" + "\n".join(lines) + "\nxx")


def idle_cpu():
    p = Pty([PROGRAM])
    p.read_until(MENU_READY)
    before = cpu_ns(p.pid)
    time.sleep(2)
    idle = (cpu_ns(p.pid) - before) / 1e9
    p.finish()
    return idle


def slowest_inputs():
    """Instructions per operation of the slowest inputs and of the cheapest item."""
    names, sessions = [], []
    for name, ops in MAIN.items():
        names.append(name)
        sessions.append((repeated(None, ops, 200), 200))
    for key, items in SUBMENUS:
        for name, ops in items.items():
            names.append(name)
            sessions.append((repeated(key, ops, 200), 200))
    empty = instructions([PROGRAM], "0x")
    per = {name: (instructions([PROGRAM], keys) - empty) / n for name, (keys, n) in zip(names, sessions)}
    cheapest = min(per, key=per.get)
    slow = {}
    for name, (menu, ops) in SLOW.items():
        n = 20 if "10 x 10" in name else 200
        slow[name] = (instructions([PROGRAM], repeated(menu, ops, n)) - empty) / n
    return cheapest, per[cheapest], slow


# The items computed in our own code, at their dearest: the computation
# alone (callgrind counting only inside it) against its whole item. The
# power's dearest is the largest exponent of a base whose powers have no
# short odd part, so that every squaring is a product of long numbers.
COMPUTED = {"potência 1,0001 ^ 32767": (None, "51,0001\n32767\n", "calc::potencia*"),
            "potência 0,3 ^ -32768": (None, "50,3\n-32768\n", "calc::potencia*"),
            "tangente de 32767": ("7", "332767\n", "calc::trigonometrica*"),
            "logaritmo de 1,2345": (None, "61,2345\n", "calc::logaritmo*")}


def computation_shares(n=200):
    empty = instructions([PROGRAM], "0x")
    shares = {}
    for name, (menu, ops, function) in COMPUTED.items():
        keys = repeated(menu, ops, n)
        whole = (instructions([PROGRAM], keys) - empty) / n
        alone = instructions([f"--toggle-collect={function}", PROGRAM], keys) / n
        shares[name] = (alone, whole)
    return shares


def terminal_echo(count=200):
    """Seconds from a digit typed at a number prompt to its echo on the
    terminal, the median of count."""
    p = Pty([PROGRAM])
    p.read_until(MENU_READY)
    p.send("1")
    p.read_until("Digite o primeiro numero")
    p.drain()
    times = []
    for i in range(count):
        digit, seen = str(i % 10), len(p.output)
        start = time.perf_counter()
        p.send(digit)
        p.read_until(digit, since=seen)
        times.append(time.perf_counter() - start)
    p.finish()
    return statistics.median(times)


def page_rows():
    """The page's rows: its size, and its timings in headless Chromium
    (bench/page.mjs), with the terminal's echo beside them."""
    if not os.path.exists(PAGE):
        return [("Página", f"{PAGE} não construída (./build.sh web)", "")]
    data = open(PAGE, "rb").read()
    packed = len(gzip.compress(data, 9))
    driver = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page.mjs")
    t = json.loads(subprocess.run(["node", driver, PAGE], capture_output=True, text=True, check=True).stdout)
    echo = terminal_echo()
    return [
        ("Página: tamanho / com gzip", f"{len(data) / 1024:.0f} / {packed / 1024:.0f} KiB", ""),
        ("Página: carga até a primeira tela", f"{t['first']:.0f} ms", "< 1 s"),
        ("Página: tecla até o eco desenhado, mediana / pior", f"{t['echo_drawn']:.1f} / {t['echo_drawn_max']:.1f} ms",
         "< 16 ms"),
        ("Página: tecla até o quadro com o eco, mediana / pior",
         f"{t['echo_frame']:.1f} / {t['echo_frame_max']:.1f} ms", "< 16 ms"),
        ("Terminal: tecla até o eco, mediana", f"{echo * 1e3:.2f} ms", ""),
    ]


# --- the tables ----------------------------------------------------------------

def table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(f"{str(c):<{w}}" for c, w in zip(r, widths)).rstrip())
    print()


def main():
    for path in (PROGRAM, FLOOR, ECHO) + ((PACKAGE,) if PACKAGE else ()):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")
    for tool in ("bc", "valgrind", "strace"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")

    once = {"calculadora": ([PROGRAM], "12.5\n4\nx"), "bc": (["bc", "-l"], "2.5 * 4\n")}
    if PACKAGE:
        once["pacote"] = ([PACKAGE], "12.5\n4\nx")
    one = median_cpu(once)
    keys, script = mixed_session(10000)
    mult_keys = "1" + "2.5\n4\ns1" * 9999 + "2.5\n4\nx"
    mult_ours = per_operation([PROGRAM], "x", mult_keys, 10000)
    mult_bc = per_operation(["bc", "-l"], "", "2.5 * 4\n" * 10000, 10000)
    many = median_cpu({"calculadora": ([PROGRAM], "1" + "2.5\n4\ns1" * 99999 + "2.5\n4\nx"),
                       "bc": (["bc", "-l"], "2.5 * 4\n" * 100000)}, rounds=7)
    mixed_ours = per_operation([PROGRAM], "0x", keys, 10000)
    mixed_bc = per_operation(["bc", "-l"], BC_PRELUDE, script, 10000)
    start, memory, key = terminal_rounds()
    key_ins, echo_ins, package_key_ins = terminal_instructions_per_key()
    menu_writes, key_writes = writes()

    ratio = lambda a, b: f"{a / b:.2f}x"

    def met(ours, theirs, most):  # a goal of at most `most` times the reference
        return "sim" if ours <= most * theirs else "não"

    rows = [
        ("pipe: partida, uma multiplicação, fim (CPU)", f"{one['calculadora'] * 1e3:.2f} ms",
         f"bc -l: {one['bc'] * 1e3:.2f} ms", ratio(one["calculadora"], one["bc"]), "<= 1.0x",
         met(one["calculadora"], one["bc"], 1.0)),
        ("instruções por multiplicação, sessão de 10.000", f"{mult_ours:,.0f}", f"bc: {mult_bc:,.0f}",
         ratio(mult_ours, mult_bc), "<= 1.0x", met(mult_ours, mult_bc, 1.0)),
        ("CPU por multiplicação, sessão de 100.000", f"{many['calculadora'] / 1e5 * 1e6:.2f} µs",
         f"bc -l: {many['bc'] / 1e5 * 1e6:.2f} µs", ratio(many["calculadora"], many["bc"]), "<= 1.0x",
         met(many["calculadora"], many["bc"], 1.0)),
        ("instruções por operação, 10.000 de todos os itens", f"{mixed_ours:,.0f}", f"bc: {mixed_bc:,.0f}",
         ratio(mixed_ours, mixed_bc), "", ""),
        ("terminal: do exec ao primeiro menu (CPU)", f"{start['calculadora'] * 1e3:.2f} ms",
         f"piso ncursesw: {start['piso ncursesw'] * 1e3:.2f} ms",
         ratio(start["calculadora"], start["piso ncursesw"]), "<= 1.0x",
         met(start["calculadora"], start["piso ncursesw"], 1.0)),
        ("memória residente máxima no menu", f"{memory['calculadora']} KiB",
         f"piso ncursesw: {memory['piso ncursesw']} KiB", ratio(memory["calculadora"], memory["piso ncursesw"]),
         "<= 1.0x", met(memory["calculadora"], memory["piso ncursesw"], 1.0)),
        ("uma tecla digitada no terminal (CPU)", f"{key['calculadora'] * 1e6:.1f} µs",
         f"eco cru: {key['eco cru'] * 1e6:.1f} µs", ratio(key["calculadora"], key["eco cru"]), "<= 1.1x",
         met(key["calculadora"], key["eco cru"], 1.1)),
        ("instruções por tecla no terminal", f"{key_ins:,.0f}", f"eco cru: {echo_ins:,.0f}",
         ratio(key_ins, echo_ins), "", ""),
        ("write() até o primeiro menu / por tecla", f"{menu_writes} / {key_writes:.2f}", "eco cru: 1 / 1", "",
         "1 por tecla", "sim" if menu_writes == 1 and key_writes <= 1.0 else "não"),
    ]
    table(("medida", "calculadora", "referência", "razão", "meta", "atingida"), rows)

    cheapest, cheap, slow = slowest_inputs()
    own = [(f"instruções: o item mais barato, {cheapest}", f"{cheap:,.0f} por operação", "")]
    for name, ins in slow.items():
        own.append((f"instruções: {name} / o mais barato", f"{ins / cheap:.2f}x ({ins:,.0f})", "< 2x"))
        if "10 x 10" in name:  # 202 numbers typed against the cheapest item's one
            own.append(("  o mesmo por número digitado", f"{ins / 202 / cheap:.2f}x", ""))
    for name, (alone, whole) in computation_shares().items():
        own.append((f"instruções: o cálculo / o item, {name}", f"{alone / whole:.0%} ({alone:,.0f} de {whole:,.0f})",
                    "< 20%"))
    road, road_text = typical_road()
    matrix, matrix_text = matrix_input()
    own.append(("bytes no terminal / texto: caminho típico", f"{road} / {road_text} = {road / road_text:.2f}x", "< 2x"))
    own.append(("bytes no terminal / texto: entrada de matriz 10 x 10",
                f"{matrix} / {matrix_text} = {matrix / matrix_text:.2f}x", "< 2x"))
    own.append(("CPU em 2 s de espera no menu", f"{idle_cpu() * 1e3:.1f} ms", "0"))
    own += page_rows()
    table(("medida", "resultado", "meta"), own)

    if PACKAGE:
        versus = lambda name, ours, theirs, unit: (name, f"{ours}{unit}", f"{theirs}{unit}",
                                                    f"{float(theirs.replace(',', '')) / float(ours.replace(',', '')):.2f}x")
        table(("medida", "padrão", "pacote", "razão"), [
            versus("pipe: partida, uma multiplicação, fim (CPU)", f"{one['calculadora'] * 1e3:.2f}",
                   f"{one['pacote'] * 1e3:.2f}", " ms"),
            versus("terminal: do exec ao primeiro menu (CPU)", f"{start['calculadora'] * 1e3:.2f}",
                   f"{start['pacote'] * 1e3:.2f}", " ms"),
            versus("memória residente máxima no menu", f"{memory['calculadora']}", f"{memory['pacote']}", " KiB"),
            versus("uma tecla digitada no terminal (CPU)", f"{key['calculadora'] * 1e6:.1f}",
                   f"{key['pacote'] * 1e6:.1f}", " µs"),
            versus("instruções por tecla no terminal", f"{key_ins:,.0f}", f"{package_key_ins:,.0f}", ""),
        ])


if __name__ == "__main__":
    main()
