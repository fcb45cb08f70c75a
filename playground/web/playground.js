// The playground page: reads the settings (from the URL fragment, then from
// the controls), hands the text's bytes to the font module in
// talmirex-playground.wasm, and paints the screen of colour numbers it
// draws through the chosen palette. Every pixel comes from the module; this
// script only moves bytes and shows what the module reports.
'use strict';

const ScreenWidth = 640;
const ScreenHeight = 480;

// The settings a missing fragment key takes: the 16-row font in a gradient,
// fitted to the window; one line (width 0) unless a width is given.
const Defaults = Object.freeze({
  text: Array.from('Hello, world!', (ch) => ch.charCodeAt(0)),
  font: '16',
  colour: 8015,
  spacing: 1,
  at: [16, 16],
  palette: 'grey',
  bg: 'black',
  scale: 'fit',
  width: 0,
  align: 'left',
  gap: 1,
  lines: null,  // no limit
});
// A font is its rows, and "-latin1" for its extended font.
const Fonts = ['8', '12', '16', '24', '8-latin1', '12-latin1', '16-latin1', '24-latin1'];
const rowsOfFont = (font) => parseInt(font, 10);
const isExtended = (font) => font.endsWith('-latin1');
const Scales = [1, 2, 3, 4];
const Aligns = ['left', 'centre', 'right'];
const MaxBlockWidth = 32767;

// The kinds of colour code, in the order of the module's ColourKindOfCode.
const ColourKinds = [
  { name: 'plain', label: 'plain colour 0–255', base: 0, value: 'colour',
    explain: 'every ink pixel takes this colour (the screen keeps it AND 15)' },
  { name: '256', label: '256: lower by 1', code: 256,
    explain: 'every colour on the screen under the ink goes down by 1, except 0' },
  { name: '257', label: '257: raise by 1', code: 257,
    explain: 'colours 0 to 3 under the ink go up by 1; 4 and above are left alone' },
  { name: '258', label: '258: lower by 4', code: 258,
    explain: 'colours 4 and above under the ink go down by 4; 0 to 3 are left alone' },
  { name: '259', label: '259: raise by 4', code: 259,
    explain: 'every colour under the ink goes up by 4; 12 to 15 become 16 to 19, shown as 0 to 3' },
  { name: '1000', label: '1000 + s: rising 1 per row', base: 1000, value: 'start',
    explain: 's + d, d the row counted from the glyph\u2019s own top row' },
  { name: '2000', label: '2000 + s: falling 1 per row', base: 2000, value: 'start',
    explain: 's \u2212 d, d the row counted from the glyph\u2019s own top row' },
  { name: '3000', label: '3000 + s: rising 2 per row', base: 3000, value: 'start',
    explain: 's + 2d, d the row counted from the glyph\u2019s own top row' },
  { name: '4000', label: '4000 + s: falling 2 per row', base: 4000, value: 'start',
    explain: 's \u2212 2d, d the row counted from the glyph\u2019s own top row' },
  { name: '5000', label: '5000 + s: rising 3 every 2 rows', base: 5000, value: 'start',
    explain: 's + 3d div 2, d the row counted from the glyph\u2019s own top row' },
  { name: '6000', label: '6000 + s: falling 3 every 2 rows', base: 6000, value: 'start',
    explain: 's \u2212 3d div 2, d the row counted from the glyph\u2019s own top row' },
  { name: '7000', label: '7000 + s: rising 1 every 2 rows', base: 7000, value: 'start',
    explain: 's + d div 2, d the row counted from the glyph\u2019s own top row' },
  { name: '8000', label: '8000 + s: falling 1 every 2 rows', base: 8000, value: 'start',
    explain: 's \u2212 d div 2, d the row counted from the glyph\u2019s own top row' },
  { name: 'none', label: 'any other code', code: 300,
    explain: 'no rule: below 0, 260 to 999, the gaps between the gradients and above 8255 draw nothing; the pen still moves' },
];
const NoRuleKind = ColourKinds.length - 1;

const $ = (id) => document.getElementById(id);

// ---- text as the fonts' bytes ----

const utf8Encoder = new TextEncoder();

// The fonts' bytes of a text, through the font module's own UTF-8 mapping
// (one byte per character; a character without a byte becomes the
// replacement byte), and how many characters were replaced.
function convertText(text) {
  const capacity = module.Utf8BufferCapacity();
  const utf8 = utf8Encoder.encode(text).subarray(0, capacity);
  memoryBytes(module.Utf8Buffer(), capacity).set(utf8);
  const written = module.FontBytesOfUtf8(utf8.length);
  return { bytes: Array.from(memoryBytes(module.ConvertedBytes(), written)), replaced: module.ReplacedCharacters() };
}

const bytesOfString = (text) => convertText(text).bytes;

// The characters the bytes stand for, one byte at a time (spreading a long
// array into one call would pass the engine's limit on arguments); a byte
// without one shows as U+FFFD.
const stringOfBytes = (bytes) => Array.from(bytes, (byte) => {
  const point = module.CodePointOfFontByte(byte);
  return String.fromCodePoint(point < 0 ? 0xfffd : point);
}).join('');

const hex2 = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');

// The fragment's text: %XX is one byte; any other character is its byte by
// the same UTF-8 mapping as typed text, so a hand-written fragment works too.
// Only the first `kept` bytes are kept (a text procedure draws no more);
// `length` counts them all, for the note.
function bytesOfFragmentText(value, kept) {
  const bytes = [];
  let length = 0;
  for (let i = 0; i < value.length; ++length) {
    let byte;
    const escaped = /^%([0-9A-Fa-f]{2})/.exec(value.slice(i, i + 3));
    if (escaped) {
      byte = parseInt(escaped[1], 16);
      i += 3;
    } else {
      const point = value.codePointAt(i);
      if (bytes.length < kept) byte = bytesOfString(String.fromCodePoint(point))[0];
      i += point > 0xffff ? 2 : 1;
    }
    if (bytes.length < kept) bytes.push(byte);
  }
  return { bytes, length };
}

const fragmentTextOfBytes = (bytes) => bytes.map((byte) => '%' + hex2(byte)).join('');

// ---- settings ----

// One of the choices, written in decimal digits alone ("0x10" and "16.0" are
// not 16), or null.
function decimalChoice(text, choices) {
  if (!/^\d+$/.test(text)) return null;
  const value = Number(text);
  return choices.includes(value) ? value : null;
}

// A whole number from -32768 to 32767, or null.
function parse16(text) {
  if (!/^[+-]?\d+$/.test(String(text).trim())) return null;
  const value = Number(text);
  return value >= -32768 && value <= 32767 ? value : null;
}

// A whole number from `low` to `high`, or null.
function parseWithin(text, low, high) {
  const value = parse16(text);
  return value !== null && value >= low && value <= high ? value : null;
}

// How many bytes of text the settings draw: a line at most 255 (the text
// procedures' cut), a block all that the module's buffer holds.
const textLimitOf = (settings) => (settings.width > 0 ? module.TextBufferCapacity() : module.MaxTextLength());

// Reads the fragment; returns the settings and notes on keys that were not
// understood (they keep their defaults) or given more than once (the first
// counts). The text keeps its first `keptText` bytes, then as many as the
// settings draw; settings.textLength is its whole length.
function settingsOfFragment(fragment, keptText) {
  const settings = { ...Defaults, at: [...Defaults.at], text: [...Defaults.text] };
  settings.textLength = settings.text.length;
  const notes = [];
  const seen = new Set();
  let exportPng = false;
  for (const part of fragment.replace(/^#/, '').split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    const raw = equals < 0 ? '' : part.slice(equals + 1);
    if (seen.has(key)) {
      notes.push(`The link gives the key "${key}" more than once; the page uses the first and ignores the others.`);
      continue;
    }
    seen.add(key);
    let value = raw;
    try {
      if (key !== 'text') value = decodeURIComponent(raw);
    } catch (error) {
      // A stray % in a hand-written link: the value as it stands.
    }
    const bad = (what) => notes.push(`The link's ${key}=${value} is not ${what}; the page uses its default.`);
    switch (key) {
      case 'text': {
        const { bytes, length } = bytesOfFragmentText(raw, keptText);
        settings.text = bytes;
        settings.textLength = length;
        break;
      }
      case 'font': Fonts.includes(value) ? settings.font = value : bad('8, 12, 16 or 24, or one of them with -latin1'); break;
      case 'colour': parse16(value) !== null ? settings.colour = parse16(value) : bad('a code from -32768 to 32767'); break;
      case 'spacing': parse16(value) !== null ? settings.spacing = parse16(value) : bad('a number from -32768 to 32767'); break;
      case 'at': {
        const xy = value.split(',');
        if (xy.length === 2 && parse16(xy[0]) !== null && parse16(xy[1]) !== null) {
          settings.at = [parse16(xy[0]), parse16(xy[1])];
        } else {
          bad('X,Y');
        }
        break;
      }
      case 'palette': ['grey', 'vga'].includes(value) ? settings.palette = value : bad('grey or vga'); break;
      case 'bg': ['black', 'pattern'].includes(value) ? settings.bg = value : bad('black or pattern'); break;
      case 'scale':
        if (value === 'fit') settings.scale = 'fit';
        else if (decimalChoice(value, Scales) !== null) settings.scale = Number(value);
        else bad('fit, 1, 2, 3 or 4');
        break;
      case 'width': parseWithin(value, 0, MaxBlockWidth) !== null ? settings.width = parseWithin(value, 0, MaxBlockWidth) : bad('a width from 0 to 32767'); break;
      case 'align': Aligns.includes(value) ? settings.align = value : bad('left, centre or right'); break;
      case 'gap': parse16(value) !== null ? settings.gap = parse16(value) : bad('a line gap from -32768 to 32767'); break;
      case 'lines': parseWithin(value, 1, 32767) !== null ? settings.lines = parseWithin(value, 1, 32767) : bad('a number of lines from 1 to 32767'); break;
      case 'export': exportPng = true; break;
      default: notes.push(`The link's key "${key}" is not one the page knows; it is left alone.`);
    }
  }
  settings.text = settings.text.slice(0, textLimitOf(settings));
  return { settings, notes, exportPng };
}

// Every setting; the block's only where it is a block.
function fragmentOfSettings(settings) {
  const block = settings.width > 0
    ? ['width=' + settings.width, 'align=' + settings.align, 'gap=' + settings.gap,
       ...(settings.lines === null ? [] : ['lines=' + settings.lines])]
    : [];
  return '#' + [
    'text=' + fragmentTextOfBytes(settings.text),
    'font=' + settings.font,
    'colour=' + settings.colour,
    'spacing=' + settings.spacing,
    'at=' + settings.at.join(','),
    'palette=' + settings.palette,
    'bg=' + settings.bg,
    'scale=' + settings.scale,
    ...block,
  ].join('&');
}

// ---- the module ----

let module = null;  // the instance's exports

// The three system calls of WASI that the module's C++ library reaches: an
// empty environment, and an exit (only ever an abort) as an error.
function systemImports() {
  const words = (pointer, count) => new Uint32Array(module.memory.buffer, pointer, count);
  return {
    wasi_snapshot_preview1: {
      environ_sizes_get: (countPointer, sizePointer) => {
        words(countPointer, 1)[0] = 0;
        words(sizePointer, 1)[0] = 0;
        return 0;
      },
      environ_get: () => 0,
      proc_exit: (code) => {
        throw new Error(`the font module stopped (exit ${code})`);
      },
    },
  };
}

async function loadModule() {
  const response = fetch('talmirex-playground.wasm');
  let instance;
  try {
    ({ instance } = await WebAssembly.instantiateStreaming(response, systemImports()));
  } catch (error) {
    // A server that does not call .wasm application/wasm: take the bytes.
    const bytes = await (await fetch('talmirex-playground.wasm')).arrayBuffer();
    ({ instance } = await WebAssembly.instantiate(bytes, systemImports()));
  }
  module = instance.exports;
  if (module._initialize) module._initialize();
  return module;
}

const memoryBytes = (pointer, length) => new Uint8Array(module.memory.buffer, pointer, length);

function paletteColours(name) {
  return memoryBytes(module.Palette(name === 'vga' ? 1 : 0), 16 * 3).slice();
}

// Paints 640 x 480 colour numbers onto a canvas through a palette.
function paintScreen(canvas, pixels, palette) {
  const context = canvas.getContext('2d');
  const image = context.createImageData(ScreenWidth, ScreenHeight);
  for (let i = 0; i < pixels.length; ++i) {
    const colour = pixels[i] * 3;
    image.data[4 * i] = palette[colour];
    image.data[4 * i + 1] = palette[colour + 1];
    image.data[4 * i + 2] = palette[colour + 2];
    image.data[4 * i + 3] = 255;
  }
  context.putImageData(image, 0, 0);
}

const alignNumber = (align) => Aligns.indexOf(align);

// The lines of the block just drawn that the module lists.
function blockLines(count) {
  const listed = Math.min(count, module.BlockLineCapacity());
  const fields = new Int32Array(module.memory.buffer, module.BlockLines(), 6 * listed);
  const lines = [];
  for (let i = 0; i < listed; ++i) {
    const [start, end, x, y, width, elided] = fields.subarray(6 * i, 6 * i + 6);
    lines.push({ start, end, x, y, width, elided: elided === 1 });
  }
  return lines;
}

// Draws the settings' text, as one line or as a block; returns what the
// module found.
function drawText(settings) {
  const capacity = module.TextBufferCapacity();
  const handed = settings.text.slice(0, capacity);
  memoryBytes(module.TextBuffer(), capacity).set(handed);
  const font = [rowsOfFont(settings.font), isExtended(settings.font) ? 1 : 0];
  const common = [handed.length, settings.at[0], settings.at[1], settings.colour, settings.spacing,
                  settings.bg === 'pattern' ? 1 : 0];
  if (settings.width > 0) {
    module.DrawPlaygroundBlock(...font, ...common, settings.width, alignNumber(settings.align), settings.gap,
                               settings.lines === null ? -1 : settings.lines);
  } else {
    module.DrawPlaygroundText(...font, ...common);
  }
  const facts = new Int32Array(module.memory.buffer, module.LastDrawFacts(), 12);
  // The ink box is half-open: right and bottom lie just past the ink.
  const [drawnLength, penAdvance, penAfter, inkLeft, inkTop, inkRight, inkBottom, changedPixels, colourKind,
         bytesWithoutEntry, lineCount, blockHeight] = facts;
  paintScreen($('screen'), memoryBytes(module.ScreenPixels(), ScreenWidth * ScreenHeight),
              paletteColours(settings.palette));
  return { drawnLength, penAdvance, penAfter, inkAny: inkRight > inkLeft, inkLeft, inkTop, inkRight, inkBottom,
           changedPixels, colourKind, bytesWithoutEntry, lineCount, blockHeight,
           lines: settings.width > 0 ? blockLines(lineCount) : [] };
}

// The rows every cell of the font takes: its first row and how many.
function fontRows(font) {
  module.DescribeGlyph(rowsOfFont(font), isExtended(font) ? 1 : 0, 0x20, 1);
  const facts = new Int32Array(module.memory.buffer, module.LastGlyphFacts(), 8);
  return { firstRow: facts[7], rows: facts[6] };
}

// ---- the page ----

const state = { settings: null, exportPng: false, fragmentNotes: [], replacedCharacters: 0, facts: null };

function fillColourKinds() {
  const select = $('colour-kind');
  ColourKinds.forEach((kind, index) => {
    const option = document.createElement('option');
    option.value = String(index);
    option.textContent = kind.label;
    option.title = kind.explain;
    select.append(option);
  });
}

// Shows a settings object in the controls.
function showSettings(settings) {
  const textField = $('text');
  if (bytesOfString(textField.value).join() !== settings.text.join()) textField.value = stringOfBytes(settings.text);
  $('font').value = String(settings.font);
  $('spacing').value = String(settings.spacing);
  $('at-x').value = String(settings.at[0]);
  $('at-y').value = String(settings.at[1]);
  $('bg').value = settings.bg;
  $('palette').value = settings.palette;
  $('scale').value = String(settings.scale);
  $('width').value = String(settings.width);
  $('align').value = settings.align;
  $('line-gap').value = String(settings.gap);
  $('max-lines').value = settings.lines === null ? '' : String(settings.lines);
  showColourCode(settings.colour);
  showBlockControls(settings);
}

// The block's own controls take part only where the text is a block.
function showBlockControls(settings) {
  for (const id of ['align', 'line-gap', 'max-lines']) $(id).disabled = !(settings.width > 0);
}

// The kind of a code and its one parameter (the colour, or the start colour
// of a gradient; none for the fixed codes).
function kindAndParameterOf(code) {
  const kindIndex = module.ColourKindOfCode(code);
  const kind = ColourKinds[kindIndex];
  return { kindIndex, kind, parameter: kind.value === undefined ? null : code - kind.base };
}

// Shows a colour code in its control: the kind, its parameter and the code;
// the field being typed in (`editing`) is left as the person typed it.
function showColourCode(code, editing = null) {
  const { kindIndex, kind, parameter } = kindAndParameterOf(code);
  $('colour-kind').value = String(kindIndex);
  if (editing !== 'colour') $('colour').value = String(code);
  $('colour-explain').textContent = kind.explain;
  const valueField = $('colour-value');
  valueField.disabled = parameter === null;
  $('colour-value-label').textContent = kind.value === 'start' ? 'start s' : 'colour';
  if (editing !== 'colour-value') valueField.value = parameter === null ? '' : String(parameter);
}

// The code a kind and a parameter make; an out-of-range parameter takes 15.
function codeOfKind(kindIndex, parameter) {
  const kind = ColourKinds[kindIndex];
  if (kind.code !== undefined) return kind.code;
  const value = parameter !== null && parameter >= 0 && parameter <= 255 ? parameter : 15;
  return kind.base + value;
}

// The controls' settings; a field that holds no valid number keeps the last
// good value and gets a note.
function settingsOfControls(previous, notes) {
  const number = (id, what, fallback, low = -32768, high = 32767) => {
    const value = parseWithin($(id).value, low, high);
    if (value === null) {
      notes.push(`${what} must be a whole number from ${low} to ${high}; the page keeps ${fallback}.`);
      return fallback;
    }
    return value;
  };
  const linesText = $('max-lines').value.trim();
  const lines = linesText === '' ? null : number('max-lines', 'The number of lines', previous.lines, 1, 32767);
  const width = $('width').value.trim() === '' ? 0 : number('width', 'The width', previous.width, 0, MaxBlockWidth);
  const text = bytesOfString($('text').value);
  const settings = {
    textLength: text.length,
    font: $('font').value,
    colour: number('colour', 'The colour code', previous.colour),
    spacing: number('spacing', 'The spacing', previous.spacing),
    at: [number('at-x', 'The x position', previous.at[0]), number('at-y', 'The y position', previous.at[1])],
    palette: $('palette').value,
    bg: $('bg').value,
    scale: $('scale').value === 'fit' ? 'fit' : Number($('scale').value),
    width,
    align: $('align').value,
    gap: number('line-gap', 'The line gap', previous.gap),
    lines,
  };
  settings.text = text.slice(0, textLimitOf(settings));
  return settings;
}

const fontNameOf = (font) => `${isExtended(font) ? 'extended ' : ''}${rowsOfFont(font)}-row font`;

function notesOfDraw(settings, facts) {
  const notes = [];
  const hasEntry = (byte) => module.FontHasEntry(rowsOfFont(settings.font), isExtended(settings.font) ? 1 : 0, byte);
  if (settings.textLength > facts.drawnLength) {
    notes.push(settings.width > 0
      ? `The text is ${settings.textLength} bytes; the page lays out the first ${facts.drawnLength} as a block ` +
        `and drops the other ${settings.textLength - facts.drawnLength}.`
      : `The text is ${settings.textLength} bytes; a text holds at most ${module.MaxTextLength()}, so the ` +
        `text procedure draws the first ${facts.drawnLength} and drops the other ` +
        `${settings.textLength - facts.drawnLength}. A block of lines (a width above 0) takes more.`);
  }
  if (state.replacedCharacters > 0) {
    const replacement = module.ReplacementByteOfText();
    notes.push(`${state.replacedCharacters} character(s) have no byte in the fonts (ASCII, ISO 8859-1 and ` +
               `Windows-1252's marks): each became "${String.fromCharCode(replacement)}" ` +
               `(${hex2(replacement)}h).`);
  }
  if (facts.bytesWithoutEntry > 0) {
    const missing = [...new Set(settings.text.slice(0, facts.drawnLength))]
      .filter((byte) => hasEntry(byte) === 0 && !(settings.width > 0 && [0x09, 0x0a, 0x0d].includes(byte)));
    if (missing.length > 0) {
      notes.push(`Bytes without a glyph in the ${fontNameOf(settings.font)} draw its default glyph ` +
                 `(6 columns, no ink): ${missing.map((byte) => hex2(byte) + 'h').join(', ')}.`);
    }
  }
  if (facts.colourKind === NoRuleKind) {
    notes.push(`Colour code ${settings.colour} has no rule: it draws nothing; the pen still advances.`);
  } else if (facts.inkAny && facts.changedPixels === 0) {
    notes.push(`Colour code ${settings.colour} changed no pixel of this background.`);
  }
  if (facts.inkAny && (facts.inkLeft < 0 || facts.inkTop < 0 || facts.inkRight > ScreenWidth ||
                       facts.inkBottom > ScreenHeight)) {
    notes.push('Part of the ink lies off the 640 × 480 screen; the screen drops those pixels.');
  }
  if (settings.width > 0 && facts.lines.length < facts.lineCount) {
    notes.push(`The block has ${facts.lineCount} lines; the page marks the first ${facts.lines.length}.`);
  }
  return notes;
}

// Places a mark over the screen, in screen pixels: the frame scales with the
// canvas, so positions are fractions of the 640 x 480 screen.
function place(element, left, top, width, height) {
  element.style.left = `${(100 * left) / ScreenWidth}%`;
  element.style.top = `${(100 * top) / ScreenHeight}%`;
  if (width !== null) element.style.width = `${(100 * width) / ScreenWidth}%`;
  element.style.height = `${(100 * height) / ScreenHeight}%`;
}

// The screen at its scale: fitted to its column, or 640 x 480 times a whole
// scale, scrolled inside its own box where that is wider than the column.
function showScale(settings) {
  const frame = $('screen-frame');
  const fit = settings.scale === 'fit';
  frame.classList.toggle('fit', fit);
  frame.style.width = fit ? '' : `${ScreenWidth * settings.scale + 2}px`;
}

function showMarks(settings, facts) {
  const show = $('show-marks').checked;
  const box = $('ink-box');
  box.hidden = !(show && facts.inkAny);
  if (facts.inkAny) {
    place(box, facts.inkLeft, facts.inkTop, facts.inkRight - facts.inkLeft, facts.inkBottom - facts.inkTop);
  }
  const { firstRow, rows } = fontRows(settings.font);
  const block = settings.width > 0;
  // The pen's start and end columns, over the font's rows: one line's only.
  for (const [id, x] of [['pen-start', settings.at[0]], ['pen-end', facts.penAfter]]) {
    const mark = $(id);
    mark.hidden = !show || block;
    place(mark, x, settings.at[1] - 1 + firstRow, null, rows);
  }
  // A block's box, and each line's: its width by the font's rows.
  const blockBox = $('block-box');
  blockBox.hidden = !show || !block;
  if (block) place(blockBox, settings.at[0], settings.at[1] - 1 + firstRow, settings.width, facts.blockHeight);
  $('line-boxes').replaceChildren(...(show ? facts.lines : []).map((line) => {
    const mark = document.createElement('div');
    mark.className = 'mark line-box';
    place(mark, line.x, line.y - 1 + firstRow, line.width, rows);
    return mark;
  }));
  showScale(settings);
}

function showFacts(settings, facts) {
  if (settings.width > 0) {
    $('pen-label').textContent = 'Block';
    $('pen-advance').textContent =
      `${facts.lineCount} line(s), the widest ${facts.penAdvance} column(s), ${facts.blockHeight} row(s) high`;
  } else {
    $('pen-label').textContent = 'Pen advance';
    $('pen-advance').textContent =
      `${facts.penAdvance} column(s): the pen moves from x ${settings.at[0]} to x ${facts.penAfter}`;
  }
  $('ink-box-text').textContent = facts.inkAny
    ? `x ${facts.inkLeft} to ${facts.inkRight - 1}, y ${facts.inkTop} to ${facts.inkBottom - 1} ` +
      `(${facts.inkRight - facts.inkLeft} × ${facts.inkBottom - facts.inkTop})`
    : 'no ink';
}

function showNotes(notes) {
  const list = $('notes');
  list.replaceChildren(...notes.map((note) => {
    const item = document.createElement('li');
    item.textContent = note;
    return item;
  }));
}

// Every draw starts from a fresh background.
function redraw(extraNotes = []) {
  const settings = state.settings;
  const facts = drawText(settings);
  state.facts = facts;
  showFacts(settings, facts);
  showMarks(settings, facts);
  showBlockControls(settings);
  showNotes([...state.fragmentNotes, ...extraNotes, ...notesOfDraw(settings, facts)]);
  showSnippet();
  showGlyphs(settings);
  const fragment = fragmentOfSettings(settings);
  $('share').href = fragment;
  history.replaceState(null, '', fragment + (state.exportPng ? '&export' : ''));
  if (state.exportPng) $('png-data').textContent = $('screen').toDataURL('image/png');
}

function onControlsChanged(event) {
  const notes = [];
  const changed = event ? event.target.id : null;
  if (changed === 'colour-kind' || changed === 'colour-value') {
    const kindIndex = Number($('colour-kind').value);
    const parameter = parse16($('colour-value').value);
    if (changed === 'colour-value' && (parameter === null || parameter < 0 || parameter > 255)) {
      notes.push('The colour or start colour must be 0 to 255.');
    } else {
      $('colour').value = String(codeOfKind(kindIndex, parameter));
    }
  }
  state.fragmentNotes = [];
  state.replacedCharacters = convertText($('text').value).replaced;
  state.settings = settingsOfControls(state.settings, notes);
  showColourCode(state.settings.colour, changed);
  redraw(notes);
}

function applyFragment() {
  const { settings, notes, exportPng } = settingsOfFragment(location.hash, module.TextBufferCapacity());
  state.settings = settings;
  state.fragmentNotes = notes;
  state.exportPng = exportPng;
  state.replacedCharacters = 0;
  $('png-data').hidden = !exportPng;
  showSettings(settings);
  redraw();
}

function downloadFile(name, blob) {
  const link = document.createElement('a');
  link.download = name;
  link.href = URL.createObjectURL(blob);
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function downloadPng() {
  $('screen').toBlob((blob) => downloadFile('talmirex.png', blob), 'image/png');
}

// The font as BDF, written by the module with the current spacing, as
// talmirex-render --bdf ROWS [--latin1] --spacing N writes it; null where
// the spacing makes an advance negative.
function bdfOfFont(font, spacing) {
  const length = module.WriteFontBdf(rowsOfFont(font), isExtended(font) ? 1 : 0, spacing);
  return length < 0 ? null : memoryBytes(module.BdfBytes(), length).slice();
}

function downloadBdf() {
  const { font, spacing } = state.settings;
  const bytes = bdfOfFont(font, spacing);
  if (bytes === null) {
    showNotes([`With spacing ${spacing} a glyph of the ${fontNameOf(font)} would move the pen back; a BDF ` +
               'font\'s advances are 0 or more. Choose a larger spacing to download it.']);
    return;
  }
  downloadFile(`talmirex${rowsOfFont(font)}${isExtended(font) ? '-latin1' : ''}.bdf`,
               new Blob([bytes], { type: 'application/x-font-bdf' }));
}

function drawSampleScreen() {
  module.DrawPlaygroundSampleScreen();
  const canvas = $('sample');
  paintScreen(canvas, memoryBytes(module.SamplePixels(), ScreenWidth * ScreenHeight), paletteColours('grey'));
  if (state.exportPng) $('sample-png-data').textContent = canvas.toDataURL('image/png');
}

async function start() {
  module = await loadModule();
  fillColourKinds();
  for (const id of ['text', 'colour-value', 'colour', 'spacing', 'at-x', 'at-y', 'width', 'line-gap', 'max-lines']) {
    $(id).addEventListener('input', onControlsChanged);
  }
  for (const id of ['font', 'colour-kind', 'bg', 'palette', 'scale', 'show-marks', 'align']) {
    $(id).addEventListener('change', onControlsChanged);
  }
  $('download').addEventListener('click', downloadPng);
  $('download-bdf').addEventListener('click', downloadBdf);
  startSnippet();
  startGlyphExplorer();
  window.addEventListener('hashchange', () => {
    if (location.hash !== fragmentOfSettings(state.settings) + (state.exportPng ? '&export' : '')) applyFragment();
  });
  applyFragment();
  drawSampleScreen();
  document.body.dataset.ready = 'true';
}

// Opened as a file, the page may not fetch its module: browsers allow that to
// pages served over HTTP only.
function startFailure(error) {
  if (location.protocol === 'file:') {
    return 'The page could not load its font module: opened as a file (file://), a browser does not let a page ' +
           'fetch files. Serve its folder and open it over HTTP: ./run-playground.sh builds and serves it at ' +
           'http://127.0.0.1:8000/, or run python3 -m http.server in build/playground.';
  }
  return `The page could not start the font module: ${error}`;
}

start().catch((error) => {
  showNotes([startFailure(error)]);
  document.body.dataset.ready = 'failed';
});
