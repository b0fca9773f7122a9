// A set of flags of one enumeration, each flag a bit of its own.
#pragma once

#include <initializer_list>

template <class Flag>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(std::initializer_list<Flag> flags) {
        for (const Flag flag : flags) bits_ |= int(flag);
    }
    static constexpr Flags FromBits(int bits) {
        Flags flags;
        flags.bits_ = bits;
        return flags;
    }

    constexpr int Bits() const { return bits_; }
    constexpr bool Contains(Flag flag) const { return (bits_ & int(flag)) == int(flag); }
    constexpr bool operator==(const Flags&) const = default;

private:
    int bits_ = 0;
};
