// The code that draws the page's current view, for a program of one's own:
// on the emulated screen (the text procedures, or DrawTextWith and
// DrawTextBlock onto GraphicsScreenTarget) or onto an IndexedSurface over
// the program's own 640 x 480 pixels. Kept in step with every setting.
'use strict';

// The C++ name of a font's table.
const tableNameOf = (font) => `talmirex::Font${rowsOfFont(font)}${isExtended(font) ? 'Latin1' : ''}`;

const isHexDigit = (byte) => /[0-9A-Fa-f]/.test(String.fromCharCode(byte));

// Bytes as a C++ string literal: printable ASCII as it is, the rest as
// escapes. A hex escape runs on over hex digits, so a literal that would go
// on with one is closed and a new one opened ("\xE9" "c").
function cppStringOf(bytes) {
  const Named = { 0x09: '\\t', 0x0a: '\\n', 0x0d: '\\r', 0x22: '\\"', 0x5c: '\\\\' };
  let literal = '"';
  let afterHex = false;
  for (const byte of bytes) {
    if (afterHex && isHexDigit(byte)) literal += '" "';
    afterHex = false;
    if (Named[byte] !== undefined) {
      literal += Named[byte];
    } else if (byte >= 0x20 && byte < 0x7f) {
      literal += String.fromCharCode(byte);
    } else {
      literal += '\\x' + hex2(byte);
      afterHex = true;
    }
  }
  return literal + '"';
}

const AlignNames = { left: 'talmirex::TextAlign::Left', centre: 'talmirex::TextAlign::Centre',
                     right: 'talmirex::TextAlign::Right' };

// The TextBlock of the settings, one field a line.
function blockLinesOf(settings) {
  return [
    'talmirex::TextBlock block;',
    `block.x = ${settings.at[0]};`,
    `block.y = ${settings.at[1]};`,
    `block.width = ${settings.width};`,
    `block.align = ${AlignNames[settings.align]};`,
    `block.spacing = ${settings.spacing};`,
    `block.lineGap = ${settings.gap};`,
    ...(settings.lines === null ? [] : [`block.maxLines = ${settings.lines};`]),
  ];
}

// The text the view draws: a line's first 255 bytes, or the block's text.
const drawnTextOf = (settings) => settings.text.slice(0, textLimitOf(settings));

function screenSnippet(settings) {
  const text = cppStringOf(drawnTextOf(settings));
  const lines = ['// On the emulated screen, once it is open (talmirex::screen and talmirex::platform).'];
  const block = settings.width > 0;
  const procedure = !block && !isExtended(settings.font);
  lines.push(procedure ? '#include "talmirex/font/DrawText.h"' : '#include "talmirex/font/Fonts.h"');
  if (!procedure) lines.push('#include "talmirex/font/GraphicsSurface.h"');
  if (block) lines.push('#include "talmirex/font/TextBlock.h"');
  else if (!procedure) lines.push('#include "talmirex/font/DrawCore.h"');
  lines.push('');
  if (settings.bg === 'pattern') {
    lines.push('// The pattern background: colour (x div 8 + y div 8) mod 16.',
               'for (std::int16_t y = 0; y < 480; ++y) {',
               '    for (std::int16_t x = 0; x < 640; ++x) talmirex::graph::PutPixel(x, y, static_cast<std::int16_t>((x / 8 + y / 8) % 16));',
               '}');
  }
  if (block) {
    lines.push(...blockLinesOf(settings),
               `talmirex::DrawTextBlock(${tableNameOf(settings.font)}, ${text}, block, ${settings.colour}, ` +
               'talmirex::GraphicsScreenTarget{});');
  } else if (procedure) {
    lines.push(`talmirex::DrawText${rowsOfFont(settings.font)}(${text}, ${settings.at[0]}, ${settings.at[1]}, ` +
               `${settings.colour}, ${settings.spacing});`);
  } else {
    lines.push(`talmirex::DrawTextWith(${tableNameOf(settings.font)}, ${text}, ${settings.at[0]}, ${settings.at[1]}, ` +
               `${settings.colour}, ${settings.spacing}, talmirex::GraphicsScreenTarget{});`);
  }
  return lines.join('\n') + '\n';
}

function surfaceSnippet(settings) {
  const text = cppStringOf(drawnTextOf(settings));
  const block = settings.width > 0;
  const lines = [
    '// Onto 640 x 480 colour numbers of your own (talmirex::font alone).',
    '#include <cstdint>',
    '#include <vector>',
    '',
    block ? '#include "talmirex/font/TextBlock.h"' : '#include "talmirex/font/DrawCore.h"',
    '#include "talmirex/font/Fonts.h"',
    '#include "talmirex/font/IndexedSurface.h"',
    '',
    'std::vector<std::uint8_t> pixels(640 * 480);  // colour 0, black',
  ];
  if (settings.bg === 'pattern') {
    lines.push('// The pattern background: colour (x div 8 + y div 8) mod 16.',
               'for (int y = 0; y < 480; ++y) {',
               '    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<std::uint8_t>((x / 8 + y / 8) % 16);',
               '}');
  }
  lines.push('talmirex::IndexedSurface surface(pixels.data(), 640, 480, 640);  // keeps colour AND 15');
  if (block) {
    lines.push(...blockLinesOf(settings),
               `talmirex::DrawTextBlock(${tableNameOf(settings.font)}, ${text}, block, ${settings.colour}, surface);`);
  } else {
    lines.push(`talmirex::DrawTextWith(${tableNameOf(settings.font)}, ${text}, ${settings.at[0]}, ${settings.at[1]}, ` +
               `${settings.colour}, ${settings.spacing}, surface);`);
  }
  lines.push(`// Shown through the ${settings.palette === 'vga' ? 'vga palette' : 'grey ramp: colour i is the grey 4i of 63'}.`);
  return lines.join('\n') + '\n';
}

function snippetOf(settings, kind) {
  return kind === 'surface' ? surfaceSnippet(settings) : screenSnippet(settings);
}

function showSnippet() {
  $('snippet').textContent = snippetOf(state.settings, $('snippet-kind').value);
  $('copy-done').textContent = '';
}

async function copySnippet() {
  try {
    await navigator.clipboard.writeText($('snippet').textContent);
    $('copy-done').textContent = 'copied';
  } catch (error) {
    // Without clipboard access (a page not served securely): select it to copy by hand.
    getSelection().selectAllChildren($('snippet'));
    $('copy-done').textContent = 'selected: press Ctrl+C to copy';
  }
}

function startSnippet() {
  $('snippet-kind').addEventListener('change', showSnippet);
  $('copy-snippet').addEventListener('click', copySnippet);
}
