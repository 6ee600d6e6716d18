/*
 * Parses animation controllers from strings in memory and checks both outcomes. A faulty text must
 * give a failed result whose message leads to the fault, and a good one must give a controller
 * with its omitted values filled in. No file is needed at the path handed to Parse: it supplies
 * the prefix of the messages and, when the text has no name of its own, the controller's name.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

struct BadFile {
    const char* text;
    const char* message;  // expected part of the error after the file name
};

// Runs every faulty text through the same three checks: parsing fails, the message begins with the
// file name, and the expected words appear somewhere after it. Only a part of the message is
// compared, so the wording around it may change without breaking a case.
TEST(AnimatorControllerParse, RejectsMalformedFilesNamingFileAndFault) {
    const BadFile cases[] = {
        {"{\"layers\": [\n{\"name\": \"Base\",,}]}", "not valid JSON (line 2)"},
        {R"([1, 2])", "top level: expected an object"},
        {R"({"layer": []})", "top level: unknown key \"layer\""},
        {R"({"generated": true})", "top level: \"generated\" must be a string"},
        {R"({"parameters": [{"name": "x", "type": "double"}]})",
         "parameter \"x\": type \"double\" is not one of float, int, bool, trigger"},
        {R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "bool"}]})",
         "parameter \"x\": declared twice"},
        {R"({"parameters": [{"name": "t", "type": "trigger", "default": true}]})",
         "a trigger has no default"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "lenght": 1}]}]})",
         "layer \"L\" state 0: unknown key \"lenght\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})",
         "state \"A\": length must be above 0 seconds"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "op": "X"}]}]}]})",
         "state \"A\" event 0: time 1.500000 is outside the state's length"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"op": "X"}]}]}]})",
         "missing \"time\""},
        {R"({"layers": [{"name": "L", "defaultState": "B", "states": [{"name": "A"}]}]})",
         "defaultState \"B\" is not one of its states"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "transition 0 (A -> A): needs a condition or an exitTime"},
        {R"({"parameters": [{"name": "go", "type": "trigger"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "stop"}]}]}]})",
         "condition 0: unknown parameter \"stop\""},
        {R"({"parameters": [{"name": "s", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "s", "op": "==", "value": 1}]}]}]})",
         "float \"s\" takes op \">\" or \"<\""},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "b", "value": 1}]}]}]})",
         "bool \"b\" needs a \"value\" of true or false"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
            "exitTime": 1}]}]})",
         "an \"Any\" transition needs a condition"},
        {R"({"layers": [{"name": "L", "weight": 2}]})", "layer \"L\": weight must be within 0..1"},
        // Numbers that fit no double, float or 32-bit int end in a message, never in an exception.
        {R"({"layers": [{"name": "L", "weight": 1e400}]})", "number overflow"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1e300}]}]})",
         "state \"A\": \"length\" must be a finite number a 32-bit float can hold"},
        {R"({"parameters": [{"name": "f", "type": "float", "default": -1e39}]})",
         "parameter \"f\": default must be a finite number"},
        {R"({"parameters": [{"name": "i", "type": "int", "default": 4294967297}]})",
         "parameter \"i\": default must be a 32-bit integer"},
        {R"({"parameters": [{"name": "i", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "i", "op": ">", "value": -2147483649}]}]}]})",
         "\"value\" must be a 32-bit integer"},
    };
    for (const BadFile& c : cases) {
        auto controller = AnimatorController::Parse(c.text, "anim/case.anim.json");
        EXPECT_FALSE(controller.ok) << c.text;
        const std::string& error = controller.message;
        // A result of 0 from rfind with start 0 means the message starts with this prefix, not
        // merely that it contains it.
        EXPECT_EQ(error.rfind("anim/case.anim.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "wanted: " << c.message << "\n got: " << error;
    }
}

// Leaves out as much as the format allows, so that the checks below show what the parser fills in.
// The second layer has nothing but a name.
TEST(AnimatorControllerParse, ReadsDefaultsAndOrdersAnyTransitionsFirst) {
    auto parsed = AnimatorController::Parse(R"({
      "generated": "by a tool; the note is accepted and not read",
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "n", "type": "int", "default": 3}],
      "layers": [
        {"name": "Base", "defaultState": "B", "states": [{"name": "A"}, {"name": "B", "loop": true, "speed": 2}],
         "transitions": [{"from": "A", "to": "B", "exitTime": 0.5},
                         {"from": "Any", "to": "A", "conditions": [{"param": "go", "op": "set"}]}]},
        {"name": "Upper"}]})",
                                            "anim/door.anim.json");
    ASSERT_TRUE(parsed.ok) << parsed.message;
    const auto& c = parsed.value;
    // The text gives no name, so it comes from the file name without its folder and ".anim.json".
    EXPECT_EQ(c->name, "door");
    EXPECT_EQ(c->parameters[1].defaultInt, 3);
    // States are referred to by index: "B" is the second in the list, so 1.
    EXPECT_EQ(c->layers[0].defaultState, 1);
    EXPECT_FLOAT_EQ(c->layers[0].states[0].length, 1) << "length defaults to one second";
    EXPECT_FLOAT_EQ(c->layers[0].states[1].speed, 2);
    // The file lists the "Any" transition second, yet it comes out at index 0, with -1 standing
    // for its source.
    EXPECT_EQ(c->layers[0].transitions[0].from, -1) << "\"Any\" transitions are evaluated first";
    EXPECT_FLOAT_EQ(c->layers[0].defaultWeight, 1);
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0) << "layers above the base start at weight 0";
    // A layer without states has no default state, which reads as -1.
    EXPECT_EQ(c->layers[1].defaultState, -1);
}

}  // namespace
}  // namespace engine
