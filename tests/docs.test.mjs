// The docs against the program: the README's picture and its menus'
// figures are the in-memory console's screens, and every relative link in
// README.md and docs/ names a file that exists.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { screen, svg } from '../docs/picture.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageScreens = process.env.CALCULADORA_SCREENS ?? path.join(root, 'build/tests/page_screens');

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
