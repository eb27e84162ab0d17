// The docs against the program: the README's picture and its menus'
// figures are the in-memory console's screens, the scripts of keys the
// documents give show what they say through the program's pipes, and every
// relative link in README.md and docs/ names a file that exists.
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

// Each menu's figure: the screen the program shows after its keys.
const figures = [
  ['The main menu', ''],
  ['Mathematical functions (9)', '9'],
  ['Conversions (8)', '8'],
  ['Trigonometric functions (7)', '7'],
];

for (const [heading, keys] of figures) {
  test(`the README's figure under "${heading}" is the whole screen, row for row`, () => {
    const readme = readFileSync(path.join(root, 'README.md'), 'utf8');
    const section = readme.split(`\n### ${heading}\n`)[1];
    assert.ok(section, `no heading "### ${heading}" in README.md`);
    const figure = section.split('```\n')[1].split('\n').slice(0, -1);
    const { rows } = JSON.parse(execFileSync(pageScreens, { input: keys }).toString());
    assert.deepEqual(figure, rows.map((r) => r.trimEnd()));
  });
}

// The scripts of keys a document gives, each with the texts it says the
// pages show: in README's and the guide's tables as printf strings, in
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
  ['README.md', tableScripts],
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
