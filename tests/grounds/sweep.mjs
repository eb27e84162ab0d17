// The same scripted sessions through the Linux program, the Windows one
// under wine and the page's build under node, and their pages compared
// byte for byte: every item over the inputs where the systems' libraries
// part ways. The six trigonometric functions of all 65,536 angles, the
// conversions, factorial and Fibonacci of every 16-bit integer, the
// logarithm over floats of every exponent (subnormals and the largest
// among them), the power of hard bases to every exponent from -1100 to
// 1100 with its ties and random pairs, the four operations on hard pairs
// (ties of rounding, the largest floats, signed zeros), numbers typed that
// lie on or next to halfway between two floats, and the progressions and
// matrix products on random operands. Each session is one run of each
// program, many items long.
//   node sweep.mjs LINUX_PROGRAM CALCULADORA_EXE PAGE_BUILD_JS WINE_COMMAND...
import { spawn } from "node:child_process";
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [linux, exe, page, ...wine] = process.argv.slice(2);
if (!linux || !exe || !page || wine.length === 0) {
  console.error("usage: node sweep.mjs LINUX_PROGRAM CALCULADORA_EXE PAGE_BUILD_JS WINE_COMMAND...");
  process.exit(2);
}
// a system's program not built is a sweep not run: 77, skipped
for (const program of [linux, exe, page])
  if (!existsSync(program)) {
    console.log(`${program} is not built (./build.sh test builds all three)`);
    process.exit(77);
  }
const grounds = [
  { name: "Linux", argv: [linux], env: { ...process.env, LC_ALL: "C.UTF-8" } },
  { name: "Windows", argv: [...wine, exe], env: process.env },
  { name: "page", argv: [process.execPath, page], env: process.env },
];

// --- the inputs ----------------------------------------------------------

// xorshift32: the same inputs on every run
let seed = 2463534242;
function random() {
  seed ^= seed << 13;
  seed ^= seed >>> 17;
  seed ^= seed << 5;
  return seed >>> 0;
}
const randomShort = () => (random() & 0xffff) - 0x8000;

const f32 = new Float32Array(1);
const u32 = new Uint32Array(f32.buffer);
function floatOf(bits) {
  u32[0] = bits >>> 0;
  return f32[0];
}
// A float as typed: nine digits give it back exactly.
const typed = (x) => (Object.is(x, -0) ? "-0" : x.toPrecision(9));
// a random finite float, of any sign and exponent
function randomFloat() {
  for (;;) {
    const x = floatOf(random());
    if (Number.isFinite(x)) return x;
  }
}

const FLT_MAX = floatOf(0x7f7fffff), FLT_MIN = floatOf(0x00800000), FLT_TRUE_MIN = floatOf(1);
const hardBases = [10, 2, 3, 5, 7, 0.1, 0.3, 1.1, 1.0001, 9.99, 123.456, -3, -0.1, -7, 0.5, 1, -1, FLT_MAX,
  -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, floatOf(3), floatOf(0x7fffff), floatOf(0x400001), floatOf(0x3f7fffff),
  floatOf(0x3f800001), floatOf(0xbf7fffff), 16777215, 0.999, 1.5, 25, 1e-38].map(Math.fround);

// The sessions: a menu, its items' keys, and the ops they run.
const sessions = [];
function main(name, items) {
  // the last item's prompt ends the program
  sessions.push({ name, keys: items.join("s") + "x", ops: items.length });
}
function submenu(name, menu, items) {
  // the last item's prompt leaves the submenu, the main menu's ends the program
  sessions.push({ name, keys: menu + items.join("s") + "xx", ops: items.length });
}
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

{
  const items = [];
  for (let f = 1; f <= 6; ++f) for (let n = -32768; n <= 32767; ++n) items.push(`${f}${n}\n`);
  submenu("trigonometric functions", "7", items);
}
{
  const items = [];
  for (const i of [1, 2, 3]) for (let n = -32768; n <= 32767; ++n) items.push(`${i}${n}\n`);
  for (let length = 1; length <= 10; ++length)
    for (let v = 0; v < 1 << length; ++v) items.push(`4${v.toString(2).padStart(length, "0")}\n`);
  for (let i = 0; i < 200; ++i) {
    let word = "";
    for (let n = 11 + (random() % 60); n > 0; --n) word += random() & 1;
    items.push(`4${word}\n`);
  }
  submenu("conversions", "8", items);
}
{
  const items = [];
  for (const i of [1, 2]) for (let n = -32768; n <= 32767; ++n) items.push(`${i}${n}\n`);
  for (let i = 0; i < 2000; ++i) items.push(`4${randomShort()}\n${randomShort()}\n${randomShort()}\n`);
  // ratios and term numbers small and large, zero among them
  const small = () => (random() % 9) - 4;
  for (let i = 0; i < 2000; ++i) {
    const q = i % 2 ? small() : randomShort(), np = i % 3 ? small() : randomShort();
    items.push(`5${randomShort()}\n${q}\n${np}\n`);
  }
  for (let i = 0; i < 20; ++i) {
    const rows = 1 + (random() % 10), inner = 1 + (random() % 10), cols = 1 + (random() % 10);
    const elements = (n) => range(1, n).map(() => `${randomShort()}\n`).join("");
    items.push(`3${rows} ${inner}\n${elements(rows * inner)}${inner} ${cols}\n${elements(inner * cols)}`);
  }
  submenu("mathematical functions", "9", items);
}
{
  const items = [];
  for (const base of hardBases) for (let n = -1100; n <= 1100; ++n) items.push(`5${typed(base)}\n${n}\n`);
  // ties between two doubles, the least subnormal's half, zero's powers
  for (const [base, n] of [[10, 23], [5, 23], [3, 34], [7, 19], [0.5, 1075], [-0.5, 1075], [0.5, 1074], [2, 1023],
    [2, 1024], [-2, 1023], [0, 0], [0, 5], [-0, 3], [0, -1], [2, -2]])
    items.push(`5${typed(Math.fround(base))}\n${n}\n`);
  for (let i = 0; i < 4000; ++i) items.push(`5${typed(randomFloat())}\n${randomShort()}\n`);
  // near 1, where the largest exponents stay in range
  for (let i = 0; i < 2000; ++i) {
    const base = floatOf(0x3f800000 + (random() % 0x20000) - 0x10000);
    const n = i % 10 ? randomShort() : i % 20 ? 32767 : -32768;
    items.push(`5${typed(base)}\n${n}\n`);
  }
  main("power", items);
}
{
  const items = [];
  const significands = [0, 1, 2, 3, 0x7fffff, 0x7ffffe, 0x400000, 0x3fffff, 0x400001, 0x555555, 0x2aaaaa];
  for (let e = 0; e <= 254; ++e) {
    for (const m of significands) if (e || m) items.push(`6${typed(floatOf((e << 23) | m))}\n`);
    for (let i = 0; i < 16; ++i) items.push(`6${typed(floatOf((e << 23) | (random() & 0x7fffff)))}\n`);
  }
  for (let i = -1000; i <= 1000; ++i) items.push(`6${typed(floatOf(0x3f800000 + i))}\n`);
  for (let i = 0, p = 1; i <= 38; ++i, p *= 10) items.push(`6${typed(Math.fround(p))}\n`);
  for (const x of ["0", "-0", "-1", "-3e38"]) items.push(`6${x}\n`);
  main("logarithm", items);
}
{
  const items = [];
  const hard = [0, -0, 1, -1, 2.5, 4, 7, 10, 3, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 16777216,
    16777218, 0.1, 0.125, 0.375, 2 ** -24, 1 + 2 ** -23, 2 ** 100, -(2 ** 100), 2 ** -100, 1 / 3].map(Math.fround);
  for (const a of hard) for (const b of hard) for (const op of [1, 2, 3, 4]) items.push(`${op}${typed(a)}\n${typed(b)}\n`);
  // sums and differences that lie halfway between two doubles, and next to it
  for (let k = 60; k <= 127; ++k)
    for (const j of [53, 54, 60]) {
      const a = Math.fround(2 ** k * (1 + (random() % 0x7fffff) * 2 ** -23)), b = Math.fround(2 ** (k - j) * 3);
      for (const op of [3, 4]) items.push(`${op}${typed(a)}\n${typed(b)}\n`, `${op}${typed(a)}\n${typed(-b)}\n`);
    }
  for (let i = 0; i < 5000; ++i) items.push(`${1 + (i % 4)}${typed(randomFloat())}\n${typed(randomFloat())}\n`);
  // two decimals of a value that ends in 5 just there: ties to even
  for (const [a, b] of [[1, 8], [3, 8], [5, 8], [7, 8], [9, 8], [-1, 8], [-3, 8], [1, 16], [1, 32]])
    items.push(`2${a}\n${b}\n`);
  // numbers typed on, beside and just past halfway between two floats,
  // shown whole as the power 1 of a large one or -1 of a small one
  for (const k of [24, 30, 60, 100, 127]) {
    const half = 2n ** BigInt(k) + 2n ** BigInt(k - 24), odd = half + 2n ** BigInt(k - 23);
    for (const v of [half, half - 1n, half + 1n, odd, odd - 1n, odd + 1n]) items.push(`5${v}\n1\n`);
    items.push(`5${half}.00000000000000000001\n1\n`, `5${half - 1n}.99999999999999999999\n1\n`);
  }
  for (const v of ["16777217", "16777217.00000000001", "16777216,99999999999", "1e-46", "7.0064923e-46",
    "7.00649232e-46", "1.40129846e-45", "2.1019477e-45", "1.17549429e-38", "1.1754942e-38", "0.1", "0,3"])
    items.push(`5${v}\n-1\n`);
  // out of the floats' range: asked again
  items.push("33.5e38\n1\n0\n", "3-1e39\n2,5\n1e-50\n");
  main("four operations and numbers typed", items);
}

// --- the runs ------------------------------------------------------------

const work = mkdtempSync(join(tmpdir(), "sweep-"));
process.on("exit", () => rmSync(work, { recursive: true, force: true }));

function run(ground, input, output) {
  return new Promise((resolve) => {
    const stdin = openSync(input, "r"), stdout = openSync(output, "w");
    const child = spawn(ground.argv[0], ground.argv.slice(1), { stdio: [stdin, stdout, "pipe"], env: ground.env });
    let error = "";
    child.stderr.on("data", (d) => (error += d));
    child.on("error", (e) => (error += e.message));
    child.on("close", (status) => {
      closeSync(stdin);
      closeSync(stdout);
      resolve({ status, error, pages: readFileSync(output) });
    });
  });
}

// Lines of the first pages that differ between two outputs.
function firstDifferences(a, b, most = 5) {
  const pa = a.toString("utf8").split("\f\n"), pb = b.toString("utf8").split("\f\n");
  const told = [];
  for (let i = 0; i < Math.max(pa.length, pb.length) && told.length < most; ++i) {
    if (pa[i] === pb[i]) continue;
    const la = (pa[i] ?? "").split("\n"), lb = (pb[i] ?? "").split("\n");
    const lines = [];
    for (let j = 0; j < Math.max(la.length, lb.length); ++j)
      if (la[j] !== lb[j]) lines.push(`    row ${j + 1}: ${JSON.stringify(la[j] ?? null)}\n      vs: ${JSON.stringify(lb[j] ?? null)}`);
    told.push(`  page ${i + 1}:\n${lines.join("\n")}`);
  }
  return told.join("\n");
}

const results = /Resultado|O n[uú]mero|O fatorial de|^ Fibonacci -?\d|A matriz resultante/gm;
let failed = 0;
for (const s of sessions) {
  const started = Date.now();
  const input = join(work, "keys");
  writeFileSync(input, s.keys);
  const outs = await Promise.all(grounds.map((g, i) => run(g, input, join(work, `pages${i}`))));
  const [reference, ...others] = outs;
  const shown = (reference.pages.toString("utf8").match(results) ?? []).length;
  const problems = [];
  if (reference.status !== 0) problems.push(`Linux ended with status ${reference.status}: ${reference.error}`);
  if (shown !== s.ops) problems.push(`Linux showed ${shown} results for ${s.ops} items: the keys are out of step`);
  others.forEach((o, i) => {
    const name = grounds[i + 1].name;
    if (o.status !== reference.status) problems.push(`${name} ended with status ${o.status}: ${o.error}`);
    if (!o.pages.equals(reference.pages))
      problems.push(`${name}'s pages differ from Linux's:\n${firstDifferences(reference.pages, o.pages)}`);
  });
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  if (problems.length) {
    ++failed;
    console.log(`FAIL ${s.name}: ${s.ops} items (${seconds} s)\n${problems.join("\n")}`);
  } else {
    console.log(`ok ${s.name}: ${s.ops} items, the same pages on ${grounds.map((g) => g.name).join(", ")} (${seconds} s)`);
  }
}
process.exit(failed ? 1 : 0);
