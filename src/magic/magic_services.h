// What magic needs from the game above it. Each is a thin call into its owner
// in the shell.
#pragma once

#include <cstdint>

namespace varn {

// A thing a detection senses: its square and how it is drawn there.
struct SensedGlyph {
    int16_t x, y;
    char glyph;
    uint8_t colour;
};

// The map display: the map area blanked and the sensed things drawn on it,
// each in its colour. The picture stays until the map is drawn again, which
// the rule that showed it asks for by marking the whole map.
void ShowSensedGlyphs(const SensedGlyph* glyphs, int count);

}  // namespace varn
