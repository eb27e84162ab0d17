// The release's page opened from disk in headless Chromium: its first
// screen is the main menu, waiting for a key; it holds the notices of the
// others' code in it; its version is in its <meta> and, after Ctrl+C, in
// its end line.
//   node page.mjs PAGE VERSION
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { ctrlC, launch, newPage, press, settled } from '../tests/web/browser.mjs';

const [file, version] = process.argv.slice(2);
const chromium = await launch();
try {
  const page = await newPage(chromium.browser);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pathToFileURL(path.resolve(file)).href);
  await settled(page);
  const shown = () => page.evaluate(() => ({
    rows: [...document.querySelectorAll('#screen .row')].map((r) => r.textContent.trimEnd()),
    state: document.getElementById('screen').dataset.state,
    version: document.querySelector('meta[name=version]').content,
    line: document.getElementById('status').textContent,
    notices: document.querySelector('#notices pre').textContent,
  }));
  const first = await shown();
  assert.equal(first.state, 'waiting');
  assert.equal(first.rows.length, 25);
  assert.equal(first.rows[0].trim(), 'Escolha a operação');
  assert.equal(first.rows[10], '....... 9- Funções Matemáticas');
  assert.equal(first.rows[23].trim(), 'Autor:Equipe Calculadora');
  console.log('page: its first screen is the main menu, waiting for a key');
  for (const notice of ['The Emscripten Authors', 'Rich Felker', 'LLVM Exceptions']) {
    assert.ok(first.notices.includes(notice), `no ${notice} in its notices`);
  }
  console.log('page: it holds the notices of Emscripten, musl and LLVM\'s libraries');
  assert.equal(first.version, version);
  await press(await page.createCDPSession(), ctrlC);
  await settled(page);
  const end = await shown();
  assert.equal(end.state, 'ended');
  assert.ok(end.line.startsWith(`calculadora ${version}: o programa terminou com status 255.`), end.line);
  assert.deepEqual(errors, []);
  console.log(`page: its <meta> and its end line say calculadora ${version}`);
} finally {
  await chromium.close();
}
