#pragma once

#include <array>

namespace talmira {

/// Seven colours for things drawn in turn, as colours are stored: red + 256 × green + 65536 × blue.
constexpr int xcolor(int index)
{
    constexpr std::array colours{0x00FFFF, 0x4080FF, 0xFFFF00, 0xC0C0C0, 0xB9FFB9, 0xCC9999, 0x0069D2};
    constexpr int count = colours.size();
    return colours[(index % count + count) % count];
}

} // namespace talmira
