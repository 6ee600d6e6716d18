// SkinPrices: what every skin and look chooser of both games shares: a price table by look index and
// paging that wraps round. An index with no row has no price (the chooser keeps the price it showed).
#pragma once

#include <span>
#include <string_view>

namespace game {

struct SkinPrice {
    int index;
    int price;             // [Units: coins]
    std::string_view tag;  // the price tag's text
};

// The row of `index`, or null when the table has none.
constexpr const SkinPrice* FindSkinPrice(std::span<const SkinPrice> table, int index) {
    for (const SkinPrice& row : table)
        if (row.index == index) return &row;
    return nullptr;
}

// `index` wrapped into 0..n-1 whatever its sign. [Limit: n > 0]
constexpr int WrapIndex(int index, int n) {
    return ((index % n) + n) % n;
}

}  // namespace game
