#!/usr/bin/env python3
"""Measures the built calculator and prints a table of five figures.

Usage: bench/bench.py BUILD_DIR [PAGE]

1. CPU time per operation over a scripted session of 10,000 operations
   through the plain front end, and the slowest inputs against the cheapest
   item.
2. Start-up, from exec to the first menu drawn in a pseudo-terminal, against
   a minimal ncursesw program (the floor).
3. Bytes written to the terminal against the bytes of text on the screens.
4. CPU used over two seconds of waiting at a menu.
5. Peak resident memory at the menu against the floor program.
6. The web page (PAGE, by default build-web/calculadora.html): its size,
   plain and gzipped, and in headless Chromium the time to its first screen
   and from a key to its echo, beside the terminal's.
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
PROGRAM = os.path.join(BUILD, "calculadora")
FLOOR = os.path.join(BUILD, "bench_floor")
ENV = dict(os.environ, LC_ALL="C.UTF-8", TERM=os.environ.get("BENCH_TERM", "xterm-256color"))
ENV.pop("TMUX", None)

# --- 1. time per operation -------------------------------------------------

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


def mixed_session(operations):
    """Keys for a session cycling through every item until `operations` ran."""
    keys, done = [], 0
    while done < operations:
        for ops in MAIN.values():
            if done < operations:
                keys.append(ops + "s")
                done += 1
        for key, items in SUBMENUS:
            if done >= operations:
                break
            keys.append(key)
            for ops in items.values():
                if done < operations:
                    keys.append(ops + "s")
                    done += 1
            # no item, then leave the submenu, then "s" at the main prompt
            keys.append("xxs")
    keys.append("0x")
    return "".join(keys)


def repeated(menu, ops, count):
    """Keys for `count` runs of one item, with "s" between them."""
    if menu is None:
        return ops + "s" + (ops + "s") * (count - 1) + "0x"
    return menu + (ops + "s") * count + "xxx"


def cpu_once(keys_file):
    """CPU seconds (user and system) of one plain session reading keys_file."""
    keys_file.seek(0)
    proc = subprocess.Popen([PROGRAM], stdin=keys_file, stdout=subprocess.DEVNULL, env=ENV)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"session ended with status {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime


def cpu_per_operation(sessions, rounds=7):
    """The least CPU per operation of each session of (keys, operations),
    over rounds that run every session once in turn, so that a machine
    getting busier or quieter weighs on all of them alike."""
    files = []
    for keys, _ in [("0x", 1)] + sessions:
        f = tempfile.TemporaryFile()
        f.write(keys.encode("utf-8"))
        files.append(f)
    best = [float("inf")] * len(files)
    for _ in range(rounds):
        for i, f in enumerate(files):
            best[i] = min(best[i], cpu_once(f))
    start = best[0]  # starting and ending alone
    return [(cpu - start) / ops for cpu, (_, ops) in zip(best[1:], sessions)]


def instructions_once(keys_file):
    """Instructions one plain session executes, counted by callgrind: the
    same for the same keys however busy the machine is."""
    keys_file.seek(0)
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", PROGRAM],
                         stdin=keys_file, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV).stderr
    for line in out.decode(errors="replace").splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1])
    sys.exit("callgrind gave no count")


def instructions_per_operation(sessions):
    counts = []
    for keys, _ in [("0x", 1)] + sessions:
        with tempfile.TemporaryFile() as f:
            f.write(keys.encode("utf-8"))
            counts.append(instructions_once(f))
    return [(c - counts[0]) / ops for c, (_, ops) in zip(counts[1:], sessions)]


def per_operation():
    reps = 5000
    names, sessions = [], []
    names.append("mixed")
    sessions.append((mixed_session(10000), 10000))
    for name, ops in MAIN.items():
        names.append(name)
        sessions.append((repeated(None, ops, reps), reps))
    for key, items in SUBMENUS:
        for name, ops in items.items():
            names.append(name)
            sessions.append((repeated(key, ops, reps), reps))
    slow_names = list(SLOW)
    for name in slow_names:
        menu, ops = SLOW[name]
        n = 500 if "10 x 10" in name else reps
        sessions.append((repeated(menu, ops, n), n))
    cpu = cpu_per_operation(sessions)
    mixed = cpu[0]
    per_item = dict(zip(names[1:], cpu[1:len(names)]))
    slow = dict(zip(slow_names, cpu[len(names):]))
    counted = None
    if shutil.which("valgrind"):
        # fewer runs: callgrind is some fifty times slower
        short = [(k, n) for k, n in ((repeated(None, o, 200), 200) for o in MAIN.values())]
        short += [(repeated(key, o, 200), 200) for key, items in SUBMENUS for o in items.values()]
        short += [(repeated(m, o, 20 if "10 x 10" in name else 200), 20 if "10 x 10" in name else 200)
                  for name, (m, o) in SLOW.items()]
        n = len(names) - 1
        ins = instructions_per_operation(short)
        counted = dict(zip(names[1:], ins[:n])), dict(zip(slow_names, ins[n:]))
    return mixed, per_item, slow, counted


# --- pseudo-terminal sessions ----------------------------------------------

class Pty:
    """A program on a pseudo-terminal of 80 by 25."""

    def __init__(self, argv):
        self.started = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execve(argv[0], argv, ENV)
        self.output = b""

    def read_until(self, text, limit=10.0):
        give_up = time.perf_counter() + limit
        while text.encode() not in self.output:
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
        return time.perf_counter() - self.started

    def send(self, keys):
        os.write(self.fd, keys.encode("utf-8"))

    def drain(self, quiet=0.05):
        while select.select([self.fd], [], [], quiet)[0]:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk

    def finish(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.drain()
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def startup():
    def median(argv, ready):
        times = []
        for _ in range(30):
            p = Pty(argv)
            times.append(p.read_until(ready))
            p.finish()
        return statistics.median(times)
    return median([PROGRAM], "Autor:Equipe Calculadora"), median([FLOOR], "floor ready")


def screen_text_bytes(keys):
    """Bytes of the text on the screens a session shows: its plain pages."""
    out = subprocess.run([PROGRAM], input=keys.encode("utf-8"), stdout=subprocess.PIPE, env=ENV).stdout
    return sum(len(line) for line in out.split(b"\n") if line != b"\f")


def output_bytes(steps):
    """Bytes written to the terminal over steps of (keys, text to wait for)."""
    p = Pty([PROGRAM])
    p.read_until("Autor:Equipe Calculadora")
    for keys, wait in steps:
        p.send(keys)
        if wait:
            p.read_until(wait)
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


def proc_cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def anonymous_kib(pid):
    """Memory backed by no file (heap, stack, data written): what the
    program holds of its own, apart from the code of its libraries."""
    for line in open(f"/proc/{pid}/smaps_rollup"):
        if line.startswith("Anonymous:"):
            return int(line.split()[1])
    return 0


def idle_and_memory():
    p = Pty([PROGRAM])
    p.read_until("Autor:Equipe Calculadora")
    before = proc_cpu_seconds(p.pid)
    time.sleep(2)
    idle = proc_cpu_seconds(p.pid) - before
    ours = peak_rss_kib(p.pid), anonymous_kib(p.pid)
    p.finish()
    f = Pty([FLOOR])
    f.read_until("floor ready")
    floor = peak_rss_kib(f.pid), anonymous_kib(f.pid)
    f.finish()
    return idle, ours, floor


# --- 6. the web page --------------------------------------------------------

PAGE = sys.argv[2] if len(sys.argv) > 2 else "build-web/calculadora.html"


def terminal_echo(count=200):
    """Seconds from a digit typed at a number prompt to its echo on the
    terminal, the median of count."""
    p = Pty([PROGRAM])
    p.read_until("Autor:Equipe Calculadora")
    p.send("1")
    p.read_until("Digite o primeiro numero")
    p.drain()
    times = []
    for i in range(count):
        digit, seen = str(i % 10).encode(), len(p.output)
        start = time.perf_counter()
        p.send(digit.decode())
        while digit not in p.output[seen:]:
            if select.select([p.fd], [], [], 10.0)[0]:
                p.output += os.read(p.fd, 65536)
            else:
                raise RuntimeError("no echo on the terminal")
        times.append(time.perf_counter() - start)
    p.finish()
    return statistics.median(times)


def page_rows():
    """The page's rows of the table: its size, and its timings in headless
    Chromium (bench/page.mjs), with the terminal's echo beside them."""
    if not os.path.exists(PAGE):
        return [("6. Página", f"{PAGE} não construída (./build.sh web)", "")]
    data = open(PAGE, "rb").read()
    packed = len(gzip.compress(data, 9))
    driver = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page.mjs")
    t = json.loads(subprocess.run(["node", driver, PAGE], capture_output=True, text=True, check=True).stdout)
    echo = terminal_echo()
    return [
        ("6. Página: tamanho / com gzip", f"{len(data) / 1024:.0f} / {packed / 1024:.0f} KiB", ""),
        ("   Página: carga até a primeira tela (no terminal: 2.)", f"{t['first']:.0f} ms", "< 1 s"),
        ("   Página: tecla até o eco desenhado, mediana / pior",
         f"{t['echo_drawn']:.1f} / {t['echo_drawn_max']:.1f} ms", "< 16 ms"),
        ("   Página: tecla até o quadro com o eco, mediana / pior",
         f"{t['echo_frame']:.1f} / {t['echo_frame_max']:.1f} ms", "< 16 ms"),
        ("   Terminal: tecla até o eco, mediana", f"{echo * 1e3:.2f} ms", ""),
    ]


def main():
    for path in (PROGRAM, FLOOR):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")
    mixed, per_item, slow, counted = per_operation()
    ours_start, floor_start = startup()
    road, road_text = typical_road()
    matrix, matrix_text = matrix_input()
    idle, ours_rss, floor_rss = idle_and_memory()

    cheapest = min(per_item, key=per_item.get)
    rows = [("1. CPU por operação (sessão de 10.000, todos os itens)", f"{mixed * 1e6:.1f} µs", "< 100 µs")]
    for name, cpu in slow.items():
        rows.append((f"   {name} / {cheapest} (o mais barato, {per_item[cheapest] * 1e6:.1f} µs)",
                     f"{cpu / per_item[cheapest]:.2f}x ({cpu * 1e6:.1f} µs)", "< 2x"))
        if "10 x 10" in name:  # 202 numbers typed against the cheapest item's one
            per_number = cpu / 202
            rows.append(("     o mesmo por número digitado",
                         f"{per_number / per_item[cheapest]:.2f}x ({per_number * 1e6:.2f} µs)", ""))
    if counted:
        items, slow_ins = counted
        cheap = min(items, key=items.get)
        rows.append((f"   em instruções (callgrind): o mais barato, {cheap}", f"{items[cheap]:.0f} por operação", ""))
        for name, ins in slow_ins.items():
            rows.append((f"   {name} / {cheap}", f"{ins / items[cheap]:.2f}x ({ins:.0f})", "< 2x"))
            if "10 x 10" in name:
                rows.append(("     o mesmo por número digitado", f"{ins / 202 / items[cheap]:.2f}x", ""))
    rows.append(("2. Partida até o menu / piso ncursesw",
                 f"{ours_start * 1e3:.1f} / {floor_start * 1e3:.1f} ms = {ours_start / floor_start:.2f}x", "< 1.5x"))
    rows.append(("3. Bytes no terminal / texto: caminho típico",
                 f"{road} / {road_text} = {road / road_text:.2f}x", "< 2x"))
    rows.append(("   Bytes no terminal / texto: entrada de matriz 10 x 10",
                 f"{matrix} / {matrix_text} = {matrix / matrix_text:.2f}x", "< 2x"))
    rows.append(("4. CPU em 2 s de espera no menu", f"{idle * 1e3:.0f} ms", "0"))
    rows.append(("5. Memória residente máxima / piso",
                 f"{ours_rss[0]} / {floor_rss[0]} KiB = {ours_rss[0] / floor_rss[0]:.2f}x", "< 1.2x"))
    rows.append(("   Memória anônima no menu / piso",
                 f"{ours_rss[1]} / {floor_rss[1]} KiB = {ours_rss[1] / floor_rss[1]:.2f}x", ""))
    rows += page_rows()
    width = max(len(r[0]) for r in rows)
    value_width = max(len(r[1]) for r in rows)
    print(f"{'medida':<{width}}  {'resultado':<{value_width}}  meta")
    for name, value, aim in rows:
        print(f"{name:<{width}}  {value:<{value_width}}  {aim}")
    print()
    print("CPU por item (5.000 execuções cada):")
    for name, cpu in sorted(per_item.items(), key=lambda kv: kv[1]):
        print(f"  {name:<22} {cpu * 1e6:7.1f} µs")


if __name__ == "__main__":
    main()
