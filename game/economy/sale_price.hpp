#pragma once
// Coin arithmetic that cannot overflow. The wallet and the prices are 32-bit
// signed numbers (C++ signed overflow is undefined), so every sum, difference
// and product is taken in 64 bits and saturates at the 32-bit bounds.
#include <cstdint>
#include <limits>

inline int clampCoins(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

inline int addCoins(int a, int b) { return clampCoins(int64_t{a} + b); }
inline int subtractCoins(int a, int b) { return clampCoins(int64_t{a} - b); }
inline int multiplyCoins(int a, int b) { return clampCoins(int64_t{a} * b); }

// The price to pay during a sale, one formula for the tiles' labels and the
// coin purchase: (100 − percent) × price / 100, truncated toward zero.
inline int salePrice(int price, int percent) {
    if (percent == 0) return price;
    return clampCoins((int64_t{100} - percent) * price / 100);
}
