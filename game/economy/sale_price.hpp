#pragma once
// The price to pay during a sale, one formula for the tiles' labels and the
// coin purchase: (100 − percent) × price / 100, truncated toward zero.
#include <cstdint>

// The amount to pay for `price` at a sale of `percent` (0: no sale). The
// product is taken in 64 bits, so a large price cannot overflow it.
inline int salePrice(int price, int percent) {
    if (percent == 0) return price;
    return static_cast<int>(static_cast<int64_t>(100 - percent) * price / 100);
}
