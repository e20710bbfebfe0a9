// Fixed-capacity containers of the store: 1-based arrays and short strings.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#ifdef WICK_CHECK_BOUNDS
#include <cstdio>
#include <cstdlib>
#endif

// Array indexed 1..N. Index 0 and anything past N are faults; debug builds stop on them.
template <typename T, std::size_t N>
struct FixedArray {
    // Element i of the 1-based index is kept at Items[i - 1]; the array is value-initialised, so
    // unset slots start as T().
    std::array<T, N> Items{};

    static constexpr std::size_t Capacity = N;

    // Check shifts the index down by one: a[1] is Items[0] and a[N] is Items[N - 1]. Only with
    // WICK_CHECK_BOUNDS defined is the range tested before the shift.
    T& operator[](long i) { return Items[Check(i)]; }
    const T& operator[](long i) const { return Items[Check(i)]; }

    // begin and end cover all N slots, so a range-for visits every item whether or not it was ever
    // assigned.
    T* begin() { return Items.data(); }
    T* end() { return Items.data() + N; }
    const T* begin() const { return Items.data(); }
    const T* end() const { return Items.data() + N; }

    // Equality compares all N items, element by element.
    bool operator==(const FixedArray&) const = default;

private:
    static std::size_t Check(long i) {
#ifdef WICK_CHECK_BOUNDS
        if (i < 1 || i > static_cast<long>(N)) {
            std::fprintf(stderr, "FixedArray index %ld outside 1..%zu\n", i, N);
            std::abort();
        }
#endif
        return static_cast<std::size_t>(i - 1);
    }
};

// Array indexed 0..N-1, for the few members that count from zero (ComField).
template <typename T, std::size_t N>
struct ZeroBasedArray {
    std::array<T, N> Items{};
    // Unlike FixedArray, the index goes to storage unchanged.
    T& operator[](long i) { return Items[Check(i)]; }
    const T& operator[](long i) const { return Items[Check(i)]; }
    bool operator==(const ZeroBasedArray&) const = default;

private:
    static std::size_t Check(long i) {
#ifdef WICK_CHECK_BOUNDS
        if (i < 0 || i >= static_cast<long>(N)) {
            std::fprintf(stderr, "ZeroBasedArray index %ld outside 0..%zu\n", i, N - 1);
            std::abort();
        }
#endif
        return static_cast<std::size_t>(i);
    }
};

// A string of at most N single-byte (code page 1252) characters. Assigning a longer
// text keeps its first N characters: this is the one place that rule lives.
template <std::size_t N>
class ShortString {
public:
    ShortString() = default;
    ShortString(std::string_view s) { Assign(s); }
    // A null pointer assigns as empty text, with Len 0.
    ShortString(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); }
    ShortString(const std::string& s) { Assign(s); }

    ShortString& operator=(std::string_view s) { Assign(s); return *this; }
    ShortString& operator=(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); return *this; }
    ShortString& operator=(const std::string& s) { Assign(s); return *this; }

    static constexpr std::size_t Capacity = N;

    std::size_t size() const { return Len; }
    std::size_t length() const { return Len; }
    bool empty() const { return Len == 0; }
    // data() always ends in a NUL, because Buf has N + 1 bytes and Assign writes one right after
    // the last kept character.
    const char* data() const { return Buf.data(); }
    std::string str() const { return std::string(Buf.data(), Len); }
    std::string_view view() const { return std::string_view(Buf.data(), Len); }
    operator std::string() const { return str(); }
    operator std::string_view() const { return view(); }

    // 1-based character access, as the name-field tables count columns.
    char At(std::size_t pos) const { return (pos >= 1 && pos <= Len) ? Buf[pos - 1] : '\0'; }
    // Positions outside 1..Len are ignored, and Len never changes here; At returns '\0' for the
    // same positions.
    void SetAt(std::size_t pos, char c) { if (pos >= 1 && pos <= Len) Buf[pos - 1] = c; }

    // Only the first Len characters are compared, so two strings of different capacity or
    // different leftover bytes can still be equal.
    bool operator==(const ShortString& o) const { return view() == o.view(); }
    bool operator==(std::string_view o) const { return view() == o; }
    bool operator==(const char* o) const { return view() == std::string_view(o); }

private:
    // Len is min(size, N): with N = 4, "ABCDEF" keeps "ABCD", Len becomes 4 and Buf[4] is '\0'.
    // memmove allows s to point into Buf itself.
    void Assign(std::string_view s) {
        Len = s.size() < N ? s.size() : N;
        if (Len) std::memmove(Buf.data(), s.data(), Len);
        Buf[Len] = '\0';
    }
    // The extra byte holds the terminator that Assign writes.
    std::array<char, N + 1> Buf{};
    std::size_t Len = 0;
};

// Each of these concatenations builds a std::string rather than a ShortString, so the result is
// not cut to N characters.
template <std::size_t N>
std::string operator+(const ShortString<N>& a, std::string_view b) { return a.str() + std::string(b); }
template <std::size_t N>
std::string operator+(std::string_view a, const ShortString<N>& b) { return std::string(a) + b.str(); }
template <std::size_t N>
std::string operator+(const ShortString<N>& a, const char* b) { return a.str() + b; }
template <std::size_t N>
std::string operator+(const char* a, const ShortString<N>& b) { return a + b.str(); }
template <std::size_t N>
std::string operator+(const ShortString<N>& a, const std::string& b) { return a.str() + b; }
template <std::size_t N>
std::string operator+(const std::string& a, const ShortString<N>& b) { return a + b.str(); }
