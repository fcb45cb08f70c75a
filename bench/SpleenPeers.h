#pragma once
// The peers: the Spleen bitmap fonts 5x8, 6x12, 8x16 and 12x24 drawn onto the
// same kind of 640 x 480 framebuffer of one byte per pixel, with the same
// texts, by FreeType through its small-bitmap cache and by a straightforward
// walk of the same shapes encoded as glyph codes.
//
//   Floor/Spleen/ROWS/TEXT     the floor of the peers' own ink pixels
//   FreeType/ROWS/TEXT         x_floor against that floor
//   RunLengthWalk/ROWS/TEXT    x_floor against that floor
//
// Built only where FreeType and the Spleen fonts are there; otherwise the
// benchmark registers none of these.

namespace talmirex::bench {

void RegisterSpleenPeers();

}  // namespace talmirex::bench
