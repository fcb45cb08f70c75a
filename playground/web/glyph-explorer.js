// The glyph explorer: every glyph of the chosen font as the font module
// draws it, each with its byte and character; a chosen glyph's GlyphCode,
// cell and advance, and its runs stepped through one by one on an enlarged
// cell.
'use strict';

const explorer = { font: null, byte: null, step: 0, runs: [], glyph: null };

// What the module says of one glyph of a font, with its picture (columns by
// every row of the font's cells, 1 for ink).
function glyphOf(font, byte, spacing) {
  module.DescribeGlyph(rowsOfFont(font), isExtended(font) ? 1 : 0, byte, spacing);
  const [hasEntry, columns, topRow, bottomRow, advance, codeLength, pictureRows, firstRow] =
    new Int32Array(module.memory.buffer, module.LastGlyphFacts(), 8);
  return {
    byte, hasEntry: hasEntry === 1, columns, topRow, bottomRow, advance, pictureRows, firstRow,
    code: memoryBytes(module.GlyphCodeBytes(), codeLength).slice(),
    pixels: memoryBytes(module.GlyphPixels(), columns * pictureRows).slice(),
  };
}

// A GlyphCode as the tables write it: printable ASCII as it is, every other
// byte as \xNN.
function glyphCodeText(code) {
  return Array.from(code, (byte) => {
    if (byte === 0x5c) return '\\\\';
    if (byte === 0x22) return '\\"';
    return byte >= 0x20 && byte < 0x7f ? String.fromCharCode(byte) : '\\x' + hex2(byte);
  }).join('');
}

// The runs of a GlyphCode and the cells each covers: runs alternate ink and
// blank from the start state and fill the cell column by column, each column
// from its top row down; a run of 60h or less covers no cell.
function runsOfCode(code) {
  const columns = code[0] - 0x41 + 1;
  const top = code[1] - 0x41;
  const rows = code[2] - 0x41 - top + 1;
  let ink = code[3] === 0x31;
  let cell = 0;
  const runs = [];
  for (let i = 4; i < code.length; ++i) {
    const length = code[i] - 0x60;
    const cells = [];
    for (let k = 0; k < length && cell < columns * rows; ++k, ++cell) {
      cells.push({ column: Math.floor(cell / rows), row: top + (cell % rows) });
    }
    runs.push({ ink, length, cells });
    ink = !ink;
  }
  return runs;
}

const characterOfByte = (byte) => {
  const point = module.CodePointOfFontByte(byte);
  if (point < 0) return '';
  if (point === 0x20) return 'space';
  if (point < 0x20 || point === 0x7f || (point >= 0x80 && point < 0xa0)) return '';
  return String.fromCodePoint(point);
};

const cssColour = (name) => getComputedStyle(document.documentElement).getPropertyValue(name).trim();

// The glyph's picture on a canvas: ink in the page's text colour.
function paintGlyph(canvas, glyph) {
  canvas.width = Math.max(glyph.columns, 1);
  canvas.height = Math.max(glyph.pictureRows, 1);
  const context = canvas.getContext('2d');
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = cssColour('--text');
  for (let y = 0; y < glyph.pictureRows; ++y) {
    for (let x = 0; x < glyph.columns; ++x) {
      if (glyph.pixels[y * glyph.columns + x]) context.fillRect(x, y, 1, 1);
    }
  }
}

// Every glyph of the font, rebuilt when the font or the spacing changes.
function showGlyphs(settings) {
  const key = `${settings.font}/${settings.spacing}`;
  if (explorer.font === key) return;
  explorer.font = key;
  $('glyph-font-name').textContent = fontNameOf(settings.font);
  const scale = rowsOfFont(settings.font) <= 12 ? 3 : 2;
  const cells = [];
  let first = null;
  for (let byte = 0; byte < 256; ++byte) {
    if (module.FontHasEntry(rowsOfFont(settings.font), isExtended(settings.font) ? 1 : 0, byte) !== 1) continue;
    const glyph = glyphOf(settings.font, byte, settings.spacing);
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'glyph-cell';
    button.dataset.byte = String(byte);
    button.setAttribute('aria-pressed', 'false');
    const canvas = document.createElement('canvas');
    paintGlyph(canvas, glyph);
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
    const label = document.createElement('span');
    label.textContent = `${hex2(byte)}h ${characterOfByte(byte)}`;
    button.append(canvas, label);
    button.title = `byte ${hex2(byte)}h`;
    button.addEventListener('click', () => chooseGlyph(byte));
    cells.push(button);
    if (first === null || byte === 0x41) first = byte;
  }
  $('glyph-grid').replaceChildren(...cells);
  const keep = explorer.byte !== null &&
    module.FontHasEntry(rowsOfFont(settings.font), isExtended(settings.font) ? 1 : 0, explorer.byte) === 1;
  chooseGlyph(keep ? explorer.byte : first);
}

function chooseGlyph(byte) {
  if (byte === null) return;
  const { font, spacing } = state.settings;
  const glyph = glyphOf(font, byte, spacing);
  explorer.byte = byte;
  explorer.glyph = glyph;
  explorer.runs = runsOfCode(glyph.code);
  explorer.step = explorer.runs.length;
  for (const cell of $('glyph-grid').children) {
    cell.setAttribute('aria-pressed', String(Number(cell.dataset.byte) === byte));
  }
  const character = characterOfByte(byte);
  $('glyph-title').textContent = `Byte ${hex2(byte)}h${character ? ` (${character})` : ''} of the ${fontNameOf(font)}`;
  $('glyph-code').textContent = glyphCodeText(glyph.code);
  $('glyph-cell').textContent = `${glyph.columns} column(s) by rows ${glyph.topRow} to ${glyph.bottomRow}`;
  $('glyph-advance').textContent =
    `${glyph.advance} column(s): W + 1 = ${glyph.columns}, and spacing ${spacing}`;
  showRunStep();
}

// The enlarged cell: the runs up to the step drawn, the step's own marked,
// cells not reached yet greyed.
function showRunStep() {
  const glyph = explorer.glyph;
  const rows = glyph.bottomRow - glyph.topRow + 1;
  const zoom = Math.max(4, Math.min(24, Math.floor(260 / Math.max(glyph.columns, rows))));
  const canvas = $('glyph-zoom');
  canvas.width = glyph.columns * zoom + 1;
  canvas.height = rows * zoom + 1;
  const context = canvas.getContext('2d');
  context.fillStyle = cssColour('--unreached');
  context.fillRect(0, 0, canvas.width, canvas.height);
  const fill = (cell, colour) => {
    context.fillStyle = colour;
    context.fillRect(cell.column * zoom + 1, (cell.row - glyph.topRow) * zoom + 1, zoom - 1, zoom - 1);
  };
  explorer.runs.forEach((run, index) => {
    if (index >= explorer.step) return;
    const current = index === explorer.step - 1 && explorer.step < explorer.runs.length;
    for (const cell of run.cells) {
      fill(cell, run.ink ? cssColour(current ? '--run-now' : '--run-ink')
                         : cssColour(current ? '--run-now-blank' : '--run-blank'));
    }
  });
  if (explorer.step === explorer.runs.length) {
    // Every run: the cell as the module drew it.
    for (let column = 0; column < glyph.columns; ++column) {
      for (let row = glyph.topRow; row <= glyph.bottomRow; ++row) {
        const ink = glyph.pixels[(row - glyph.firstRow) * glyph.columns + column] === 1;
        fill({ column, row }, cssColour(ink ? '--run-ink' : '--run-blank'));
      }
    }
  }
  $('glyph-run').textContent = runText();
}

function runText() {
  const total = explorer.runs.length;
  if (explorer.step === 0) return `${total} run(s); none drawn yet.`;
  if (explorer.step === total) return `All ${total} run(s): the cell as the font module draws it.`;
  const run = explorer.runs[explorer.step - 1];
  const where = run.cells.length > 0
    ? `, from column ${run.cells[0].column} row ${run.cells[0].row} to column ` +
      `${run.cells[run.cells.length - 1].column} row ${run.cells[run.cells.length - 1].row}`
    : '';
  return `Run ${explorer.step} of ${total}: ${run.cells.length} pixel(s) of ${run.ink ? 'ink' : 'blank'}${where}.`;
}

function stepRuns(to) {
  explorer.step = Math.max(0, Math.min(explorer.runs.length, to));
  showRunStep();
}

function startGlyphExplorer() {
  $('run-first').addEventListener('click', () => stepRuns(0));
  $('run-back').addEventListener('click', () => stepRuns(explorer.step - 1));
  $('run-next').addEventListener('click', () => stepRuns(explorer.step + 1));
  $('run-all').addEventListener('click', () => stepRuns(explorer.runs.length));
}
