// AIS decoding: the comma fields of an !AIVDM sentence, the six-bit armour of its payload
// and the message layouts of the types this program uses (1-3, 4 and 11, 5). Bits are
// numbered from 1: bit 1 is the top bit of the first six-bit value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ais/ais_target.h"
#include "base/fixed_types.h"

constexpr int kAISBitsValues = 500;
// The converted payload: value k (from 1) carries message bits 6k-5 to 6k.
using TAISBits = FixedArray<std::uint8_t, kAISBitsValues>;

// The six-bit value of an armour character; every byte converts, valid or not.
std::uint8_t SixBitOfChar(char c);
// The text character of a six-bit value: 0-31 are "@" to "_", 32-63 blank to "?".
char CharOfSixBit(std::uint8_t v);
// Converts the payload into the buffer from its first value on. A payload longer than the
// buffer converts its first 500 characters only.
void ArmourToSixBit(std::string_view payload, TAISBits& buffer);
int AISMsgType(const TAISBits& buffer);
// The unsigned number in bits first..last (at most 30 of them), first the most significant.
std::uint32_t GetBits(const TAISBits& buffer, int first, int last);
// The six-bit characters of bits first..last (a multiple of 6 bits), untrimmed.
std::string GetSixBitText(const TAISBits& buffer, int first, int last);
// Decodes the message in the buffer into work. Types other than 1-5 and 11 write nothing.
void DecodeAISMessage(const TAISBits& buffer, TAISTarget& work);
