// The docs against the program: README's first screen holds what a
// newcomer needs, the picture and the reference's menu figures are the
// in-memory console's screens, the scripts of keys the documents give show
// what they say through the program's pipes, every relative link in
// README.md and docs/ names a file that exists, and the changelogs name the
// same versions.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { screen, svg } from '../docs/picture.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageScreens = process.env.CALCULADORA_SCREENS ?? path.join(root, 'build/tests/page_screens');
const program = process.env.CALCULADORA_PROGRAM ?? path.join(root, 'build/calculadora');

// The rows a picture shows: each text at the row and column its place says.
function pictureRows(picture, rowCount) {
  const rows = Array.from({ length: rowCount }, () => []);
  for (const [, x, y, text] of picture.matchAll(/<text x="(\d+)" y="(\d+)"[^>]*>([^<]*)<\/text>/g)) {
    const row = rows[(Number(y) - 26) / 18], column = (Number(x) - 12) / 9;
    const chars = [...text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&')];
    chars.forEach((c, i) => { row[column + i] = c; });
  }
  return rows.map((row) => Array.from(row, (c) => c ?? ' ').join(''));
}

test('the picture is the screen after the quick start, drawn from the program', () => {
  const shown = screen(pageScreens);
  const committed = readFileSync(path.join(root, 'docs/tela.svg'), 'utf8');
  assert.equal(committed, svg(shown), 'docs/tela.svg is out of date: node docs/picture.mjs build/tests/page_screens > docs/tela.svg');
  assert.deepEqual(pictureRows(committed, shown.rows.length), shown.rows.map((r) => r.trimEnd()));
  assert.equal(shown.rows[0].trim(), 'Escolha a operação');
  assert.equal(shown.rows[14].trim(), 'Resultado=     10.00');
});

// README is the front door: its first screen, as a browser or a terminal
// shows about 45 lines of it, says what the program is, shows it, and
// gives the ways to get it, a quick start a newcomer follows key by key,
// how to leave and the two commands, in that order and nothing between.
test("README's first screen: what, the picture, get it, quick start, leaving, the two commands", () => {
  const readme = readFileSync(path.join(root, 'README.md'), 'utf8');
  const firstScreen = readme.split('\n').slice(0, 45).join('\n');
  const sections = firstScreen.split(/^## /m).map((s) => s.split('\n')[0]);
  assert.deepEqual(sections.slice(1, 5), ['Get it', 'Quick start', 'Leaving', 'Two commands']);
  const [what, getIt, quickStart, leaving, commands] = firstScreen.split(/^## .*\n/m);
  const words = (text) => text.replace(/\s+/g, ' ');
  assert.match(what, /^# calculadora\n[^]*Portuguese[^]*!\[[^\]]+\]\(docs\/tela\.svg\)/);
  // the ways to get it are the table alone, its notes elsewhere
  assert.deepEqual(getIt.trim().split('\n').filter((l) => !l.startsWith('|')), []);
  for (const file of ['_amd64.deb', '-windows-x64.zip', '.html', '.tar.gz']) {
    assert.match(getIt, new RegExp(`calculadora[-_][0-9.]+${file.replace('.', '\\.')}`), `Get it names no ${file}`);
  }
  // the keys of the picture's screen, each said as a key
  for (const step of ['`./build.sh run`', 'the key `1`', 'Type `2,5` and press Enter', 'type `4` and press Enter']) {
    assert.ok(words(quickStart).includes(step), `the quick start says no ${step}`);
  }
  assert.ok(quickStart.includes('` Resultado=     10.00`'), 'the quick start shows no result');
  assert.match(words(leaving), /S - nova consulta[^]*first main menu ends the program[^]*Ctrl\+C/);
  assert.equal(words(leaving).trim().split(/(?<=\.) /).length, 2, 'leaving takes more than two sentences');
  assert.match(commands, /\.\/build\.sh run +#[^\n]*\n +\.\/build\.sh test +#/);
});

// Each menu's figure: the screen the program shows after its keys.
const figures = [
  ['The main menu', ''],
  ['Mathematical functions (9)', '9'],
  ['Conversions (8)', '8'],
  ['Trigonometric functions (7)', '7'],
];

for (const [heading, keys] of figures) {
  test(`the reference's figure under "${heading}" is the whole screen, row for row`, () => {
    const reference = readFileSync(path.join(root, 'docs/reference.md'), 'utf8');
    const section = reference.split(`\n## ${heading}\n`)[1];
    assert.ok(section, `no heading "## ${heading}" in docs/reference.md`);
    const figure = section.split('```\n')[1].split('\n').slice(0, -1);
    const { rows } = JSON.parse(execFileSync(pageScreens, { input: keys }).toString());
    assert.deepEqual(figure, rows.map((r) => r.trimEnd()));
  });
}

// The scripts of keys a document gives, each with the texts it says the
// pages show: in the reference's and the guide's tables as printf strings, in
// LEIA-ME as the lines of a file, which Notepad ends in CR LF.
function tableScripts(doc) {
  const text = readFileSync(path.join(root, doc), 'utf8');
  return [...text.matchAll(/^\| [^|]+ \| `([^`]*\\n[^`]*)` \| (.+) \|$/gm)].map(([, keys, shows]) => ({
    keys: keys.replace(/\\n/g, '\n'),
    shows: [...shows.matchAll(/`([^`]+)`/g)].map((m) => m[1]),
  }));
}

function fileScripts(doc) {
  const text = readFileSync(path.join(root, doc), 'utf8').replace(/\r\n/g, '\n');
  return [...text.matchAll(/\(aparece\s+((?:"[^"]+"(?:\s+e\s+)?)+)\):\n\n((?: {4}\S.*\n)+)/g)].map(([, shows, lines]) => ({
    keys: lines.split('\n').slice(0, -1).map((l) => l.slice(4)).join('\r\n') + '\r\n',
    shows: [...shows.matchAll(/"([^"]+)"/g)].map((m) => m[1]),
  }));
}

const menuOf = (keys) => (keys[0] >= '7' ? keys[0] : 'main');

for (const [doc, scripts] of [
  ['docs/reference.md', tableScripts],
  ['docs/guia.md', tableScripts],
  ['windows/LEIA-ME.txt', fileScripts],
]) {
  test(`${doc}: a script of keys for each menu, each ending with status 0 and showing what it says`, () => {
    const found = scripts(doc);
    assert.deepEqual([...new Set(found.map((s) => menuOf(s.keys)))].sort(), ['7', '8', '9', 'main']);
    for (const { keys, shows } of found) {
      // execFileSync throws on any status but 0
      const pages = execFileSync(program, { input: keys, env: { ...process.env, LC_ALL: 'C.UTF-8' } }).toString();
      for (const text of shows) assert.ok(pages.includes(text), `${JSON.stringify(keys)} shows no "${text}" in:\n${pages}`);
    }
  });
}

test('every relative link in README.md and docs/ names a file that exists', () => {
  const docs = ['README.md', ...readdirSync(path.join(root, 'docs')).filter((f) => f.endsWith('.md')).map((f) => `docs/${f}`)];
  const broken = [];
  for (const doc of docs) {
    const text = readFileSync(path.join(root, doc), 'utf8');
    for (const [, target] of text.matchAll(/\]\(([^)\s]+)(?:\s+"[^"]*")?\)/g)) {
      if (/^[a-z]+:/i.test(target) || target.startsWith('#')) continue;
      const file = path.join(root, path.dirname(doc), decodeURIComponent(target.split('#')[0]));
      if (!existsSync(file)) broken.push(`${doc}: ${target}`);
    }
  }
  assert.deepEqual(broken, []);
});

test("the zip's changes in Portuguese have every version of CHANGELOG.md, with its date, and the changelogs agree", () => {
  const versions = (file) => [...readFileSync(path.join(root, file), 'utf8').matchAll(/^## (\S+ \(\d{4}-\d\d-\d\d\))$/gm)]
    .map((m) => m[1]);
  const english = versions('CHANGELOG.md');
  assert.ok(english.length > 0);
  assert.deepEqual(versions('windows/MUDANCAS.txt'), english);
  const debian = readFileSync(path.join(root, 'debian/changelog'), 'utf8');
  const packaged = [...debian.matchAll(/^calculadora \(([^)]+)\)/gm)].map((m) => m[1]);
  assert.deepEqual(packaged, english.map((v) => v.split(' ')[0]));
});
