// Draws docs/tela.svg, the picture of the screen in the README and the guide, from the
// in-memory console's own screen after the quick start's keys, so that the
// picture changes when a screen does.
//   node docs/picture.mjs PAGE_SCREENS > docs/tela.svg
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';

// The quick start: 1, then 2,5 Enter and 4 Enter.
export const keys = '12,5\r4\r';

const cols = 80, cellWidth = 9, rowHeight = 18, margin = 12;

// The screen for the keys: its rows (UTF-8) and the cursor, [row, column] from 0.
export function screen(pageScreens) {
  return JSON.parse(execFileSync(pageScreens, { input: Buffer.from(keys, 'latin1') }).toString());
}

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function svg({ rows, cursor }) {
  const width = cols * cellWidth + 2 * margin, height = rows.length * rowHeight + 2 * margin;
  const out = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`,
    '<title>calculadora: o menu principal depois de 2,5 vezes 4</title>',
    `<rect width="${width}" height="${height}" rx="6" fill="#1c1c1c"/>`,
    `<g font-family="DejaVu Sans Mono, Consolas, monospace" font-size="15" fill="#d8d8d8">`,
  ];
  rows.forEach((row, y) => {
    if (row.trim() === '') return;
    // each run of text at its own column, as wide as its cells whatever
    // the font's own advance; runs of spaces between them are not drawn
    for (const run of row.matchAll(/\S+(?: \S+)*/g)) {
      const column = [...row.slice(0, run.index)].length, length = [...run[0]].length;
      out.push(`<text x="${margin + column * cellWidth}" y="${margin + y * rowHeight + 14}" ` +
        `textLength="${length * cellWidth}" lengthAdjust="spacingAndGlyphs">${escape(run[0])}</text>`);
    }
  });
  out.push('</g>');
  if (cursor) {
    const [y, x] = cursor;
    out.push(`<rect x="${margin + x * cellWidth}" y="${margin + y * rowHeight + 15}" width="${cellWidth}" ` +
      'height="2" fill="#d8d8d8"/>');
  }
  out.push('</svg>', '');
  return out.join('\n');
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  process.stdout.write(svg(screen(process.argv[2])));
}
