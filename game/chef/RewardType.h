// RewardType: the chef game's prank items, numbered as their objects stand in the mouse's
// `ActionItems`. The eight with a reaction row (the table below) are the prank types; the chef's
// angry reaction asks for them in the table's order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ChefMouse {

enum class RewardType : std::int32_t {
    paper = 0,
    pencil = 1,
    ruler = 2,
    mouse = 3,
    cockroach = 4,
    alarm = 5,
    airhorn = 6,
    sling = 7,
    discoBall = 8,
    gasscan = 9,
    lasergun = 10,
    tornado = 11,
    mosquito = 12,
    fireworks = 13,
};

inline constexpr int kRewardTypeCount = 14;

// The chef's reaction to a hit while a prank type is the player's current item.
struct PrankReaction {
    RewardType type;
    std::string_view log;
    std::string_view trigger;
};

inline constexpr std::array<PrankReaction, 8> kPrankReactions{{
    {RewardType::mouse, "Mouse", "ScaredByAnimal"},
    {RewardType::cockroach, "Cockroach", "ScaredByAnimal"},
    {RewardType::lasergun, "Electric", "Electric"},
    {RewardType::discoBall, "Music", "IdleMusic"},
    {RewardType::tornado, "Tornado", "Tornado"},
    {RewardType::mosquito, "Mosquito", "ScaredByAnimal"},
    {RewardType::fireworks, "FireWorks", "ScaredByAnimal"},
    {RewardType::gasscan, "gasscan", "FireAttack"},
}};

constexpr bool IsPrankType(RewardType type) {
    for (const PrankReaction& r : kPrankReactions)
        if (r.type == type) return true;
    return false;
}

}  // namespace ChefMouse
