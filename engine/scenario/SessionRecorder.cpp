/*
 * Turns the calls made during play into a replayable text. Input methods build an Entry and pass
 * it to Add, which first notes a changed scene and then lets Put store it in the ring; strings are
 * interned, so an entry holds only an index. Begin and NoteScene save checkpoints, whose opening
 * lines StartState composes while that state is still current. Write picks the earliest checkpoint
 * whose following entries are still in the ring, prints its lines, then the entries merged with
 * the configuration answers, and WriteEnd adds the final expectations. Begin must come first:
 * without a world, the recording methods return early and Write returns false.
 */
#include "engine/scenario/SessionRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frame times joined on one `step` line. Ten frames in a row become a line of eight and a line of
// two.
constexpr int kStepsPerLine = 8;

// Appends to a string it only refers to, so the string must outlive the sink.
class StringSink : public SessionRecorder::Sink {
public:
    explicit StringSink(std::string& s) : s_(s) {}
    void Write(std::string_view text) override { s_.append(text); }

private:
    std::string& s_;
};

// Writes straight to a descriptor it does not close. After the first failure `ok` stays false and
// later writes do nothing, so the caller can check once at the end.
class FdSink : public SessionRecorder::Sink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void Write(std::string_view text) override {
        while (!text.empty() && ok) {
            // One call may take only part of the text, so the loop drops what was taken and goes
            // on with the rest. An interrupted call is tried again; a result of zero ends the
            // loop, which would otherwise spin without progress.
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            text.remove_prefix(size_t(n));
        }
    }
    bool ok = true;

private:
    int fd_;
};

// Numbers without allocating: shortest form that reads back as the same value.
template <class T>
void WriteNumber(SessionRecorder::Sink& out, T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // If the number did not fit, `end` marks no usable text, so nothing is written. Example: 0.1f
    // comes out as 0.1, not as a long decimal expansion.
    out.Write(std::string_view(buf, ec == std::errc() ? size_t(end - buf) : 0));
}

// Inside a scenario string: quotes and backslashes escaped.
void WriteEscaped(SessionRecorder::Sink& out, std::string_view text) {
    // Unescaped runs go out whole, and `from` marks where the next run starts. For a"b the writes
    // are a, then \", then b, with `from` at 2 for the last one.
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"' && text[i] != '\\') continue;
        out.Write(text.substr(from, i - from));
        out.Write(text[i] == '"' ? "\\\"" : "\\\\");
        from = i + 1;
    }
    out.Write(text.substr(from));
}

void WriteQuoted(SessionRecorder::Sink& out, std::string_view text) {
    out.Write("\"");
    WriteEscaped(out, text);
    out.Write("\"");
}

void WriteClock(SessionRecorder::Sink& out, const WallClock& clock) {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(clock.UtcNow());
    // Rounding down, not towards zero, keeps the time of day non-negative for a clock set before
    // 1970.
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(now - day);
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "clock utc %04d-%02u-%02uT%02d:%02d:%02d.%03d\n",
                                int(date.year()), unsigned(date.month()), unsigned(date.day()),
                                int(time.hours().count()), int(time.minutes().count()),
                                int(time.seconds().count()), int(time.subseconds().count()));
    // A failed format returns a negative count, which would turn into a huge size without the
    // clamp.
    out.Write(std::string_view(buf, size_t(std::max(n, 0))));
}

// The names on an object's path, root first, each with whether it is the first (no allocation).
template <class Fn>
void ForEachPathName(const GameObject& object, Fn&& fn) {
    // The walk goes from the object up, so the chain is filled leaf first and read backwards: for
    // Door/Handle it holds Handle, Door. The fixed array bounds the walk; deeper than 64 levels,
    // the topmost names are left out and `first` marks the highest name kept.
    constexpr int kMaxDepth = 64;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    for (const Transform* t = &object.transform(); t && depth < kMaxDepth; t = t->parent())
        chain[depth++] = &t->gameObject();
    for (int i = depth - 1; i >= 0; --i) fn(chain[i]->name(), i == depth - 1);
}

void WritePath(SessionRecorder::Sink& out, const GameObject& object) {
    out.Write("\"");
    ForEachPathName(object, [&](const std::string& name, bool first) {
        if (!first) out.Write("/");
        WriteEscaped(out, name);
    });
    out.Write("\"");
}

// A saved preference as passed by ForEach. The key is a view, not a copy, so a line must be used
// before the store changes. Only the number matching `type` is read.
struct PrefLine {
    std::string_view key;
    PrefType type;
    int32_t i;
    float f;
};

// Writes either a command or a check from the same parts. Key k with Int 3 gives `pref set "k" 3`,
// or with `expect` and its prefix `expect pref "k" == 3`; a float uses `setf` in the first form
// and the same `==` in the second.
void WritePref(SessionRecorder::Sink& out, const char* prefix, std::string_view key, PrefType type, int32_t i,
               float f, bool expect) {
    out.Write(prefix);
    if (!expect) out.Write(type == PrefType::Int ? "set " : "setf ");
    WriteQuoted(out, key);
    out.Write(expect ? " == " : " ");
    if (type == PrefType::Int)
        WriteNumber(out, i);
    else
        WriteNumber(out, f);
    out.Write("\n");
}

// Collects before writing so that the order does not depend on how the store walks its keys. The
// vector allocates, which is why WriteEnd has a second way without it.
void WriteSortedPrefs(SessionRecorder::Sink& out, PrefStore& prefs, const char* prefix, bool expect) {
    std::vector<PrefLine> lines;
    prefs.ForEach([&](std::string_view key, PrefType type, int32_t i, float f) {
        lines.push_back({key, type, i, f});
    });
    std::sort(lines.begin(), lines.end(), [](const PrefLine& a, const PrefLine& b) { return a.key < b.key; });
    for (const PrefLine& l : lines) WritePref(out, prefix, l.key, l.type, l.i, l.f, expect);
}

}  // namespace

// The minimum of 16 keeps the ring's modulo from ever dividing by zero. The reserve covers the
// session's start plus kMaxCheckpoints scene loads, so adding a checkpoint never moves the list.
SessionRecorder::SessionRecorder(size_t capacity) : capacity_(std::max<size_t>(capacity, 16)) {
    checkpoints_.reserve(kMaxCheckpoints + 1);
}

void SessionRecorder::Begin(World& world, std::string_view scene, uint64_t seed,
                            std::vector<std::string> startLines) {
    world_ = &world;
    ring_.assign(capacity_, Entry{});  // the one allocation of the ring, before play
    // Positions restart at zero for each session. The interned texts are kept, since their indexes
    // stay valid and can be used again.
    head_ = count_ = 0;
    next_ = 0;
    configs_.clear();
    configAt_ = 0;
    checkpoints_.clear();
    startLines_ = std::move(startLines);
    seed_ = seed;
    axes_ = glm::vec2(0.0f);
    pointer_ = screen_ = glm::vec2(-1.0f);
    heldKeys_.clear();
    heldKeys_.reserve(16);
    lastScene_ = kNoScene;
    Checkpoint start;
    start.scene = std::string(scene);
    // Reads seed_, startLines_ and the world as they are now, so it must follow the assignments
    // above.
    StartState(start, scene, false);
    checkpoints_.push_back(std::move(start));
}

// Fills the two halves of a checkpoint: `before` is what must be set ahead of the scene line,
// `after` is the scene line and what follows it. They are apart because Write puts configuration
// answers between them. The text is made now, as the world will have moved on by the time a file
// is written.
void SessionRecorder::StartState(Checkpoint& c, std::string_view scene, bool midSession) const {
    StringSink out(c.before);
    out.Write("store memory\n");
    WriteSortedPrefs(out, world_->prefs(), "pref ", false);
    const Random::State r = world_->random().GetState();
    const auto writeRandom = [&](Sink& to) {
        to.Write("random ");
        WriteNumber(to, r.state);
        to.Write(" ");
        WriteNumber(to, r.inc);
        to.Write("\n");
    };
    // Mid-session the seed would be of no use: the exact random state is written after the load
    // instead.
    if (!midSession) {
        out.Write("seed ");
        WriteNumber(out, seed_);
        out.Write("\n");
    }
    if (world_->clock().manual()) WriteClock(out, world_->clock());
    if (midSession) out.Write(world_->device().IsOnline() ? "network on\n" : "network off\n");
    for (const std::string& line : startLines_) {
        out.Write(line);
        out.Write("\n");
    }
    StringSink after(c.after);
    // Something drew from the source before the session started: its state goes back last before the
    // load, after the lines above (which may start services that draw too).
    const Random::State fresh = Random(seed_).GetState();
    // When both numbers match a fresh source, the seed line alone already gives this state.
    if (!midSession && (fresh.state != r.state || fresh.inc != r.inc)) writeRandom(after);
    after.Write("scene ");
    WriteQuoted(after, scene);
    after.Write("\n");
    // Mid-session the state is the one after the load: set it after the replay's own load, with the
    // input held across it (a held key there reads as pressed again on the next frame).
    if (!midSession) return;
    writeRandom(after);
    // Only input that differs from the resting state is written: zero axes are the default, and a
    // negative x means no value was recorded. Axes of (0, 1) give `move 0 1`.
    if (axes_ != glm::vec2(0.0f)) WriteEntry(after, Entry{Kind::Move, 0, 0, axes_.x, axes_.y});
    if (screen_.x >= 0) WriteEntry(after, Entry{Kind::Screen, 0, 0, screen_.x, screen_.y});
    if (pointer_.x >= 0) WriteEntry(after, Entry{Kind::Pointer, 0, 0, pointer_.x, pointer_.y});
    for (uint32_t key : heldKeys_) WriteEntry(after, Entry{Kind::KeyDown, 0, key});
}

// The way in for everything except scene changes. Callers update their held state (keys, axes,
// pointer, screen) after this call, because it may save a checkpoint: that must hold the input as
// it was before `e`, or a replay from there would apply `e` twice.
void SessionRecorder::Add(const Entry& e) {
    // A load done between frames (a press that changes scene) is noted before what follows it.
    if (world_->activeSceneIndex() != lastScene_) NoteScene();
    Put(e);
}

// Overwrites the oldest entry once the ring is full. `count_` stops at the ring's size while
// `next_` keeps growing, so `next_ - count_` is the position of the oldest entry left.
void SessionRecorder::Put(const Entry& e) {
    ring_[head_] = e;
    head_ = (head_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
    ++next_;
}

// Gives equal texts the same index. Texts are only appended, so an index held by an entry, a held
// key or a configuration slot stays valid. The scratch string keeps its buffer, so looking up a
// known text normally needs no allocation.
uint32_t SessionRecorder::Intern(std::string_view text) {
    keyScratch_.assign(text);
    auto it = textIndex_.find(keyScratch_);
    if (it != textIndex_.end()) return it->second;
    texts_.emplace_back(text);
    const uint32_t index = uint32_t(texts_.size() - 1);
    textIndex_.emplace(texts_.back(), index);
    return index;
}

// The returned reference is to a shared scratch string that the next call overwrites; callers
// intern it at once. The path is looked up again because a replay finds objects by path, and
// siblings may share a name.
const std::string& SessionRecorder::PathOf(const GameObject& object) {
    pathScratch_.clear();
    ForEachPathName(object, [&](const std::string& name, bool first) {
        if (!first) pathScratch_ += '/';
        pathScratch_ += name;
    });
    if (world_ && world_->FindPath(pathScratch_) != &object)
        Log::WarnOnce("SessionRecorder.path." + pathScratch_,
                      "SessionRecorder: \"" + pathScratch_ +
                          "\" names another object first; a replay reaches that one");
    return pathScratch_;
}

void SessionRecorder::Step(float dt) {
    // With no recording there is no world here to step, so the caller has to step it itself.
    if (!world_) return;
    RecordFrame(dt);
    world_->Step(dt);
    AfterFrame();
}

void SessionRecorder::RecordFrame(float dt) {
    // Recorded before the world steps, so a frame that never finishes is still the last entry in
    // the text.
    if (world_) Add(Entry{Kind::Step, 0, 0, dt});
}

void SessionRecorder::AfterFrame() {
    if (world_ && world_->activeSceneIndex() != lastScene_) NoteScene();
}

void SessionRecorder::NoteScene() {
    const bool first = lastScene_ == kNoScene;
    // Set before anything is stored, so that the change is noted once. The session's first scene
    // adds no entry, since the checkpoint made by Begin already stands for it.
    lastScene_ = world_->activeSceneIndex();
    if (first) return;  // the session's own start
    Entry s;
    s.kind = Kind::Scene;
    s.text = Intern(world_->activeSceneName());
    Put(s);
    // A place a file can start from once the session's start has left the ring.
    Checkpoint c;
    // Taken after Put, so a file starting here begins with the entry after the scene check; its
    // own `scene` line does the load.
    c.at = next_;
    c.scene = world_->activeSceneName();
    c.seconds = world_->time().unscaledTime;
    StartState(c, c.scene, true);
    // Index 0 is the session's start and is kept; the oldest scene load goes instead. With 17 in
    // the list, the second is dropped before the new one is added.
    if (checkpoints_.size() > kMaxCheckpoints) checkpoints_.erase(checkpoints_.begin() + 1);
    checkpoints_.push_back(std::move(c));
}

void SessionRecorder::Key(std::string_view name, bool down) {
    if (!world_) return;
    Entry e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.text = Intern(name);
    Add(e);
    // Removing first keeps a key in the list once, even when two downs come without an up between
    // them.
    std::erase(heldKeys_, e.text);
    if (down) heldKeys_.push_back(e.text);
}

void SessionRecorder::KeyPress(std::string_view name) {
    // Not added to heldKeys_, because the press releases itself.
    if (world_) Add(Entry{Kind::KeyPress, 0, Intern(name)});
}

void SessionRecorder::Pointer(glm::vec2 position) {
    if (!world_ || position == pointer_) return;
    Add(Entry{Kind::Pointer, 0, 0, position.x, position.y});
    pointer_ = position;
}

void SessionRecorder::ScreenSize(glm::vec2 size) {
    if (!world_ || size == screen_) return;
    Add(Entry{Kind::Screen, 0, 0, size.x, size.y});
    screen_ = size;
}

void SessionRecorder::Move(float x, float y) {
    if (!world_) return;
    Add(Entry{Kind::Move, 0, 0, x, y});
    axes_ = {x, y};
}

void SessionRecorder::Look(float dx, float dy) {
    if (!world_) return;
    if (count_ > 0) {
        // The newest entry sits just behind `head_`; adding the size first avoids going below
        // zero. With `head_` 0 and 16 slots this is slot 15. A Step entry between two looks ends
        // the run, so sums never cross a frame.
        Entry& last = ring_[(head_ + ring_.size() - 1) % ring_.size()];
        if (last.kind == Kind::Look) {
            // The input adds deltas given between two frames in order; summing here is the same sum.
            last.a += dx;
            last.b += dy;
            return;
        }
    }
    Add(Entry{Kind::Look, 0, 0, dx, dy});
}

void SessionRecorder::Press(const GameObject& button) {
    if (world_) Add(Entry{Kind::Press, 0, Intern(PathOf(button))});
}

void SessionRecorder::Tap(const GameObject& object) {
    if (world_) Add(Entry{Kind::Tap, 0, Intern(PathOf(object))});
}

void SessionRecorder::Drag(const GameObject& object, DragPhase phase, glm::vec2 position, glm::vec2 delta) {
    if (world_)
        Add(Entry{Kind::Drag, uint8_t(phase), Intern(PathOf(object)), position.x, position.y, delta.x,
                  delta.y});
}

void SessionRecorder::Pref(std::string_view key) {
    if (!world_) return;
    const std::optional<PrefType> type = world_->prefs().KeyType(key);
    // A key that is not in the store has no value to replay, so nothing is recorded.
    if (!type) return;
    Entry e;
    e.text = Intern(key);
    if (*type == PrefType::Int) {
        e.kind = Kind::PrefInt;
        e.i = world_->prefs().GetInt(key);
    } else {
        e.kind = Kind::PrefFloat;
        e.a = world_->prefs().GetFloat(key);
    }
    Add(e);
}

void SessionRecorder::ClockAdvance(int milliseconds) {
    // Zero and negative amounts are dropped, which also lets WriteEntry split the value into
    // seconds and a padded remainder.
    if (world_ && milliseconds > 0) Add(Entry{Kind::ClockAdvance, 0, 0, 0, 0, 0, 0, milliseconds});
}

void SessionRecorder::Command(std::string_view line) {
    if (world_) Add(Entry{Kind::Command, 0, Intern(line)});
}

// Answers are kept outside the ring, each with the position it must be written at. That position
// is earlier than its arrival, as the replay needs the answer ready before it fetches.
void SessionRecorder::ConfigAnswer(std::string_view json) {
    if (!world_) return;
    std::string line;
    StringSink out(line);
    if (json.empty()) {
        out.Write("config fail \"no answer when this session was recorded\"");
    } else {
        out.Write("config answer ");
        WriteQuoted(out, json);
    }
    // The answer belongs to the fetch that was asked for after the previous answer came.
    configs_.push_back({configAt_, Intern(line)});
    configAt_ = next_;
}

// Writes one entry as its command line. StartState uses it too, so restored input has the same
// form as recorded input.
void SessionRecorder::WriteEntry(Sink& out, const Entry& e) const {
    const std::string& text = texts_[e.text];
    switch (e.kind) {
        case Kind::Step:
            break;  // written by Write, several to a line
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::KeyPress:
            out.Write("key ");
            WriteQuoted(out, text);
            out.Write(e.kind == Kind::KeyDown ? " down\n" : e.kind == Kind::KeyUp ? " up\n" : " press\n");
            break;
        case Kind::Move:
        case Kind::Look:
        case Kind::Pointer:
        case Kind::Screen:
            out.Write(e.kind == Kind::Move     ? "move "
                      : e.kind == Kind::Look   ? "look "
                      : e.kind == Kind::Screen ? "screen "
                                               : "pointer move ");
            WriteNumber(out, e.a);
            out.Write(" ");
            WriteNumber(out, e.b);
            out.Write("\n");
            break;
        case Kind::Press:
        case Kind::Tap:
            out.Write(e.kind == Kind::Press ? "press " : "tap ");
            WriteQuoted(out, text);
            out.Write("\n");
            break;
        case Kind::Drag: {
            static constexpr const char* kPhase[] = {" down ", " move ", " up "};
            out.Write("deliver ");
            WriteQuoted(out, text);
            // The clamp keeps the index inside the three phase words.
            out.Write(kPhase[std::min<int>(e.phase, 2)]);
            const float v[] = {e.a, e.b, e.c, e.d};
            for (int i = 0; i < 4; ++i) {
                if (i) out.Write(" ");
                WriteNumber(out, v[i]);
            }
            out.Write("\n");
            break;
        }
        case Kind::PrefInt:
            WritePref(out, "pref ", text, PrefType::Int, e.i, 0, false);
            break;
        case Kind::PrefFloat:
            WritePref(out, "pref ", text, PrefType::Float, 0, e.a, false);
            break;
        case Kind::ClockAdvance: {
            char buf[32];
            // 1250 becomes 1.250 and 5 becomes 0.005.
            const int n = std::snprintf(buf, sizeof buf, "clock advance %d.%03d\n", e.i / 1000, e.i % 1000);
            out.Write(std::string_view(buf, size_t(std::max(n, 0))));
            break;
        }
        case Kind::Command:
            out.Write(text);
            out.Write("\n");
            break;
        // A check, not a load: the replayed input is expected to have changed the scene by itself.
        case Kind::Scene:
            out.Write("expect scene ");
            WriteQuoted(out, text);
            out.Write("\n");
            break;
    }
}

// Reads the world as it is at the time of writing, not as it was at the last entry.
void SessionRecorder::WriteEnd(Sink& out, bool sorted) const {
    if (world_->InFrame()) {
        // The frame above did not finish here: a replay of it is the place to look.
        out.Write("# the session stopped inside the frame above; its state there is not known\n");
        return;
    }
    out.Write("# the state when recording stopped\n");
    if (sorted)
        WriteSortedPrefs(out, world_->prefs(), "expect pref ", true);
    else
        world_->prefs().ForEach([&](std::string_view key, PrefType type, int32_t i, float f) {
            WritePref(out, "expect pref ", key, type, i, f, true);
        });
    // Where the view was: walking and looking replayed to the same place, to a millimetre.
    if (const GameObject* camera = world_->FindWithTag("MainCamera")) {
        const glm::vec3 p = camera->transform().position();
        const glm::vec3 f = camera->transform().forward();
        out.Write("expect position ");
        WritePath(out, *camera);
        for (float v : {p.x, p.y, p.z}) {
            out.Write(" ");
            WriteNumber(out, v);
        }
        out.Write(" within 0.001\nexpect rotation ");
        WritePath(out, *camera);
        out.Write(" ");
        // The heading only, in degrees from the z axis towards x: a forward of (0, 0, 1) gives 0
        // and (1, 0, 0) gives 90. Looking up or down is not part of this check.
        WriteNumber(out, float(std::atan2(double(f.x), double(f.z)) * 180.0 / 3.14159265358979323846));
        out.Write(" within 0.01\n");
    }
    out.Write("expect scene ");
    WriteQuoted(out, world_->activeSceneName());
    out.Write("\n");
}

// Needs the world, so the text has to be taken before Stop. On false the sink may already hold
// comment lines, when no checkpoint is usable.
bool SessionRecorder::Write(Sink& out, bool sorted) const {
    if (!world_) return false;
    // With 16 slots and 20 entries added, the oldest left is 4: the start at 0 no longer
    // qualifies, while a scene load at 4 or later does. Checkpoints are in order, so the first
    // match gives the longest replay.
    const uint64_t oldest = next_ - count_;
    const Checkpoint* from = nullptr;
    for (const Checkpoint& c : checkpoints_)
        if (c.at >= oldest) {
            from = &c;
            break;
        }
    out.Write("# A recorded session of the game. Replay it with\n");
    out.Write("#   prank --headless --scenario FILE\n");
    if (!from) {
        out.Write("# No scene load is left in the recording's memory: nothing here can be replayed.\n");
        return false;
    }
    if (from != &checkpoints_.front() || from->at != 0) {
        out.Write("# It starts at a load of scene ");
        WriteQuoted(out, from->scene);
        out.Write(", ");
        WriteNumber(out, int64_t(from->seconds));
        out.Write(
            " s into the session (the earlier part no longer fits); objects kept across scene\n"
            "# loads start fresh here, so the replay can drift from what was played.\n");
    }
    out.Write(from->before);
    // The configuration answers due before the scene loads (its start-up may fetch), or mid-session
    // the latest one, for the next fetch.
    size_t config = 0;
    const ConfigSlot* pending = nullptr;
    // From the session's start, the answers placed at 0 are written here. From a later load, all
    // answers up to it are passed over and only the last is kept, to be written once below. With
    // slots 0, 40 and 90 and a load at 60, that is the one at 40.
    while (config < configs_.size() && configs_[config].at <= from->at &&
           (from->at != 0 || configs_[config].at == 0)) {
        pending = &configs_[config++];
        if (from->at == 0) {
            out.Write(texts_[pending->text]);
            out.Write("\n");
        }
    }
    if (pending && from->at != 0) {
        out.Write(texts_[pending->text]);
        out.Write("\n");
    }
    out.Write(from->after);
    int stepsOnLine = 0;
    // Runs one past the last entry, because an answer may be placed at `next_` itself; the break
    // then comes before the ring is read.
    for (uint64_t at = from->at; at <= next_; ++at) {
        while (config < configs_.size() && configs_[config].at == at) {
            if (stepsOnLine) out.Write("\n");
            stepsOnLine = 0;
            out.Write(texts_[configs_[config++].text]);
            out.Write("\n");
        }
        if (at == next_) break;
        // Counts back from `head_`. With 16 slots, `next_` 20 and `head_` 4, position 4 is in slot
        // 4 and position 19 in slot 3.
        const Entry& e = ring_[(head_ + ring_.size() - size_t(next_ - at)) % ring_.size()];
        if (e.kind == Kind::Step) {
            out.Write(stepsOnLine ? " " : "step ");
            WriteNumber(out, e.a);
            if (++stepsOnLine == kStepsPerLine) {
                out.Write("\n");
                stepsOnLine = 0;
            }
            continue;
        }
        // Any other command must start on its own line, so an unfinished `step` line is closed
        // first.
        if (stepsOnLine) out.Write("\n");
        stepsOnLine = 0;
        WriteEntry(out, e);
    }
    if (stepsOnLine) out.Write("\n");
    WriteEnd(out, sorted);
    return true;
}

std::string SessionRecorder::Text() const {
    std::string text;
    StringSink out(text);
    // The result is not checked: the text is empty when nothing is being recorded, and only
    // comments when no checkpoint is usable.
    Write(out);
    return text;
}

bool SessionRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::string text;
    StringSink sink(text);
    // The whole text is made before the file is opened, so a recording that cannot be replayed
    // leaves an existing file as it was.
    if (!Write(sink)) {
        error = "nothing in the recording can be replayed (no scene load in the last " +
                std::to_string(capacity_) + " entries)";
        return false;
    }
    std::error_code ec;
    // The error code is not looked at; a folder that could not be made shows up when the file
    // fails to open.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then is still caught by the test
    // below.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool SessionRecorder::WriteTo(int fd) const {
    FdSink sink(fd);
    // Unsorted, to skip the vector that sorting needs. True means both that there was something to
    // replay and that the descriptor took all of it.
    const bool written = Write(sink, false);
    return written && sink.ok;
}

}  // namespace engine
