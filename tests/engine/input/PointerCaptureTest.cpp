#include <gtest/gtest.h>

#include <string>

#include "engine/input/PointerCapture.h"

namespace engine {
namespace {

// Steps: S the scene becomes active, U a frame with a panel up, D a frame with none, T Tab, L focus lost.
// `captured` holds the state after each step, 1 captured and 0 free.
struct Case {
    const char* name;
    bool plays;  // the scene is looked around with the pointer
    const char* steps;
    const char* captured;
};

constexpr Case kCases[] = {
    {"play without panels", true, "SDD", "111"},
    {"a panel up on the scene's first frame frees it", true, "SUUD", "1001"},
    {"a panel opened during play frees it until it closes", true, "SDUUDD", "110011"},
    {"the menu never captures", false, "SUDUD", "00000"},
    {"Tab over a panel captures, and its closing keeps it so", true, "SUTD", "1011"},
    {"Tab back to free over a panel stays free after it closes", true, "SUTTD", "10100"},
    {"Tab frees in play; a panel coming and going leaves it free", true, "SDTUD", "11000"},
    {"focus lost over a panel: its closing does not capture", true, "SULD", "1000"},
    {"a new scene forgets the old one's panel", true, "SUSD", "1011"},
};

TEST(PointerCapture, FollowsScenesPanelsTabAndFocus) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PointerCapture pointer;
        std::string seen;
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
                case 'S':
                    pointer.EnterScene(c.plays);
                    break;
                case 'U':
                    pointer.FollowPanels(true);
                    break;
                case 'D':
                    pointer.FollowPanels(false);
                    break;
                case 'T':
                    pointer.Toggle();
                    break;
                case 'L':
                    pointer.Release();
                    break;
            }
            seen += pointer.captured() ? '1' : '0';
        }
        EXPECT_EQ(seen, c.captured);
    }
}

}  // namespace
}  // namespace engine
