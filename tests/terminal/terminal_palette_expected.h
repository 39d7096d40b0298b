// The 256-colour entries each PC colour must be shown in, worked out by
// hand from xterm's palette (cube levels 0, 95, 135, 175, 215, 255; greys
// 8 + 10n): 0xAA is nearest 175, 0x55 nearest 95, and light and dark grey
// are nearer a grey of the ramp than of the cube.
#pragma once

inline constexpr int EXPECTED_256_FOR_PC[16] = {
    16,   // black        000000 -> 000000
    19,   // blue         0000AA -> 0000AF
    34,   // green        00AA00 -> 00AF00
    37,   // cyan         00AAAA -> 00AFAF
    124,  // red          AA0000 -> AF0000
    127,  // magenta      AA00AA -> AF00AF
    130,  // brown        AA5500 -> AF5F00
    248,  // light grey   AAAAAA -> A8A8A8
    240,  // dark grey    555555 -> 585858
    63,   // light blue   5555FF -> 5F5FFF
    83,   // light green  55FF55 -> 5FFF5F
    87,   // light cyan   55FFFF -> 5FFFFF
    203,  // light red    FF5555 -> FF5F5F
    207,  // light magenta FF55FF -> FF5FFF
    227,  // yellow       FFFF55 -> FFFF5F
    231,  // white        FFFFFF -> FFFFFF
};
