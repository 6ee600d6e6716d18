/*
 * Lets scenarios check which clip an AudioSource holds and whether it is playing. Registration
 * hands ExpectClip and an isPlaying callback to the scenario module, which calls them later.
 */
#include "engine/audio/AudioScenarioCommands.h"

#include "engine/audio/AudioSource.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

namespace {

bool ExpectClip(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const ScenarioToken& want = line.tokens[3];
    AudioSource* source = ResolveComponentOf<AudioSource>(runner, line.tokens[2].text, error);
    if (!source) return false;
    const std::string actual = source->clip ? "\"" + source->clip->name() + "\"" : "none";
    // Only an unquoted none means "no clip"; a quoted "none" expects a clip of that name. Real
    // names carry quotes on both sides, so the two cannot match by accident.
    const std::string expected = !want.quoted && want.text == "none" ? "none" : "\"" + want.text + "\"";
    runner.Expect(line, actual == expected, expected, actual);
    return true;
}
}  // namespace

void RegisterAudioScenarioCommands() {
    // The static initializer runs once, so repeated calls do not register the command twice.
    static const bool once = [] {
        ScenarioCommands::Add({"expect clip", "expect clip PATH \"NAME\"|none",
                               "the clip an AudioSource plays (its file's stem)", 2, 2, ExpectClip,
                               "Expectations"});
        AddScenarioPlayable({std::string(AudioSource::kTypeName), [](const Component& c) {
                                 return static_cast<const AudioSource&>(c).isPlaying();
                             }});
        return true;
    }();
    (void)once;
}

}  // namespace engine
