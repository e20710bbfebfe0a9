// Colours as the program keeps them: 0x00BBGGRR values, converted only where they are drawn.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;
