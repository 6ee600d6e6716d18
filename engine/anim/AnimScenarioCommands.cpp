/*
 * Checks an animator's state or triggers for a scenario line. Registration hands the handler to
 * the scenario command table; the handler resolves the path to an animator, gathers what it finds
 * and gives the runner both the verdict and the actual values. False is returned for a line that
 * cannot be checked, while an unmet expectation still returns true because the runner has been
 * told.
 */
#include "engine/anim/AnimScenarioCommands.h"

#include "engine/anim/Animator.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

namespace {

// The path, kind and name are tokens 2 to 4, read without a length check, so the argument counts
// given at registration must stay in step.
bool ExpectAnim(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    const std::string& what = t[3].text;
    const std::string& name = t[4].text;
    if (what != "state" && what != "trigger")
        return CommandFail(error, "usage: expect anim PATH state|trigger \"NAME\"");
    Animator* animator = ResolveComponentOf<Animator>(runner, t[2].text, error);
    if (!animator) return false;
    if (what == "state") {
        // Any layer's current state; the actual lists every layer's.
        std::string states;
        bool found = false;
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
            found |= info.IsName(name);
            states += (layer ? ", \"" : "\"") + std::string(info.name) + "\"";
        }
        runner.Expect(line, found, "state \"" + name + "\"",
                      states.empty() ? "no layers" : "state " + states);
        return true;
    }
    std::string triggers;
    bool found = false;
    for (const AnimTimelineEntry& e : animator->timeline()) {
        // Triggers from before the scenario's start do not count, even if still set; one already
        // consumed by a transition does.
        if (e.kind != AnimTimelineKind::TriggerSet || e.time < runner.startTime()) continue;
        found |= e.name == name;
        triggers += (triggers.empty() ? "\"" : ", \"") + std::string(e.name) + "\"";
    }
    runner.Expect(line, found, "trigger \"" + name + "\" set",
                  triggers.empty() ? "no trigger set" : "triggers set: " + triggers);
    return true;
}
}  // namespace

void RegisterAnimScenarioCommands() {
    // The static's initializer runs once per process, so repeated calls add no duplicate command.
    static const bool once = [] {
        ScenarioCommands::Add({"expect anim", "expect anim PATH state|trigger \"NAME\"",
                               "an animator's current state (any layer), or a trigger set since the scenario "
                               "started",
                               3, 3, ExpectAnim, "Expectations"});
        return true;
    }();
    (void)once;
}

}  // namespace engine
