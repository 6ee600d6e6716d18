// SessionRecorder: what drives a played session (each frame's time and the input the game was given),
// kept so the session can be written out as a scenario that replays it (docs/scenarios.md, "Recorded
// sessions"). The front end tells it everything it hands the game, in the order it does so; the
// recorder never reads a device itself.
//
// Memory is bounded: one ring of entries (`capacity`), allocated when recording begins, so a frame
// costs no allocation once running; the texts the entries name (key names, object paths, whole command
// lines) are kept once each in a table. A session longer than the ring keeps its latest part: the file
// then starts at the oldest scene load still in the ring, from the saved progress, random state, clock
// and held input noted at that load (objects kept across scene loads start fresh there, so such a
// replay can drift; the file says so).
//
// The file: a comment header; the start state (`store memory`, `pref set|setf`, `seed`, `clock utc`,
// the front end's own lines, the remote configuration's `config answer`, `random`, then `scene`);
// the input as scenario commands between `step` lines (one frame each time given, the frame's own
// length); an `expect scene` after each scene change; and at the end an `expect` line for every saved
// preference, the main camera's place and the active scene. A replay that diverges fails at the first
// of those (or at a command that cannot run, such as a press on a button that is not there) and names
// the line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;
class GameObject;

enum class DragPhase : uint8_t { Down, Move, Up };

class SessionRecorder {
public:
    // [Units: entries] A played frame takes one entry for its time and one for each input given
    // before it (mouse look and movement: two or three a frame), so this holds about the last
    // twenty minutes of play at 60 frames a second. 28 bytes an entry.
    static constexpr size_t kDefaultCapacity = size_t(1) << 18;
    static constexpr size_t kMaxCheckpoints = 16;  // scene loads remembered as places to start from

    // Where the text goes: a string (saving), or a file descriptor written without allocating (a
    // crash handler).
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Write(std::string_view text) = 0;
    };

    explicit SessionRecorder(size_t capacity = kDefaultCapacity);

    // Starts recording `world`, which is about to load `scene` (outside a frame). Notes the saved
    // progress, the random source (its `seed`, and its state when draws were made since) and a manual
    // wall clock as they are now. `startLines` are the front end's own start state, written after
    // those and before the scene (`consent region ...`).
    void Begin(World& world, std::string_view scene, uint64_t seed, std::vector<std::string> startLines);
    bool recording() const { return world_ != nullptr; }
    void Stop() { world_ = nullptr; }

    // The frame: records its time, steps the world, then notes a scene change. The same as
    // RecordFrame(dt), world.Step(dt), AfterFrame().
    void Step(float dt);
    void RecordFrame(float dt);
    void AfterFrame();

    // input, as given to the game
    void Key(std::string_view name, bool down);
    void KeyPress(std::string_view name);  // down for one frame, then up
    // The game's pointer (reference pixels) and the screen's size in reference pixels; each is
    // recorded when it changes.
    void Pointer(glm::vec2 position);
    void ScreenSize(glm::vec2 size);
    void Move(float x, float y);
    void Look(float dx, float dy);  // summed with a look given just before it, as the input sums them
    void Press(const GameObject& button);
    void Tap(const GameObject& object);
    void Drag(const GameObject& object, DragPhase phase, glm::vec2 position, glm::vec2 delta);
    // A preference the front end wrote itself (a sound switch): its value now.
    void Pref(std::string_view key);
    // The wall clock moved by more than the frame's time (a stall): whole milliseconds.
    void ClockAdvance(int milliseconds);
    // Any other command line (`focus lost`, `network off`, `ads finish`, `consent answer accept`).
    void Command(std::string_view line);
    // A remote configuration fetch was answered with `json` ("" for no answer): the replay's matching
    // fetch gets the same answer.
    void ConfigAnswer(std::string_view json);

    // writing: the scenario text as of now (with the world's saved progress and scene as the
    // expectations). `sorted` orders the expectations by key (saving); a crash handler passes false
    // and so allocates nothing. Returns false when no part of the ring can be replayed.
    bool Write(Sink& out, bool sorted = true) const;
    std::string Text() const;
    // Writes the file (its folder is made); false with `error` naming the file.
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // For crash handlers: writes to an open descriptor with no allocation.
    bool WriteTo(int fd) const;

    // diagnostics
    size_t entries() const { return count_; }
    size_t capacity() const { return capacity_; }
    uint64_t totalEntries() const { return next_; }

private:
    enum class Kind : uint8_t {
        Step,
        KeyDown,
        KeyUp,
        KeyPress,
        Move,
        Pointer,
        Screen,
        Look,
        Press,
        Tap,
        Drag,
        PrefInt,
        PrefFloat,
        ClockAdvance,
        Command,
        Scene,
    };
    struct Entry {
        Kind kind = Kind::Step;
        uint8_t phase = 0;
        uint32_t text = 0;  // index into texts_
        float a = 0, b = 0, c = 0, d = 0;
        int32_t i = 0;
    };
    // A place the file can start from: the session's start or a scene load.
    struct Checkpoint {
        uint64_t at = 0;     // the first entry after it
        std::string before;  // start lines before the scene: store, prefs, seed, clock, the front end's
        std::string after;   // the scene line and what follows the load (a mid-session random state)
        std::string scene;   // for the header
        double seconds = 0;  // [Units: s] unscaled time into the session
    };
    struct ConfigSlot {
        uint64_t at = 0;  // written before this entry
        uint32_t text = 0;
    };

    void Add(const Entry& e);
    void Put(const Entry& e);
    void NoteScene();
    static constexpr int kNoScene = -1000;  // before the first scene
    uint32_t Intern(std::string_view text);
    const std::string& PathOf(const GameObject& object);
    void StartState(Checkpoint& c, std::string_view scene, bool midSession) const;
    void WriteEntry(Sink& out, const Entry& e) const;
    void WriteEnd(Sink& out, bool sorted) const;

    World* world_ = nullptr;
    size_t capacity_;
    std::vector<Entry> ring_;  // allocated by Begin
    size_t head_ = 0;          // where the next entry goes
    size_t count_ = 0;
    uint64_t next_ = 0;  // entries ever added
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t> textIndex_;
    std::string pathScratch_;
    std::string keyScratch_;
    std::vector<Checkpoint> checkpoints_;
    std::vector<ConfigSlot> configs_;
    uint64_t configAt_ = 0;
    std::vector<std::string> startLines_;
    int lastScene_ = kNoScene;
    glm::vec2 axes_{0.0f};            // held by the last Move
    glm::vec2 pointer_{-1.0f};        // the last pointer position recorded; x < 0: none yet
    glm::vec2 screen_{-1.0f};         // the last screen size recorded
    std::vector<uint32_t> heldKeys_;  // down and not yet up
    uint64_t seed_ = 1;
};

}  // namespace engine
