/*
 * Moves UI and transform values from where they stand to a wanted end value over game time, and
 * lets Tween handles steer or stop that motion. Start takes a pooled record and lists its slot in
 * active_; OnUpdate walks that list, counts time, reads the start value through Begin once the
 * delay is over, writes through Apply and ends through Finish. Kills share Finish, so both ways of
 * ending treat callbacks alike. Ended records stay listed until CompactIfIdle finds busy_ at 0 and
 * hands their slots to the free ring, which is what lets a callback start or kill tweens in the
 * middle of a walk.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace engine {

// One pool entry. Start resets it, and its final state survives Release, so a handle can still ask
// how the tween ended until the slot is used again.
struct TweenSystem::Record {
    // Goes up by one at each Start and is what a handle is matched against. A record that has
    // never run stays at 0, so the first handle to it carries 1.
    uint32_t generation = 0;
    TweenState state = TweenState::None;
    TweenKind kind = TweenKind::LocalPosition;
    Ease ease = Ease::OutQuad;
    uint8_t axes = kAxesAll;
    // Set by Begin. Until then `from` and the shake fields hold nothing usable.
    bool started = false;
    // Needed beside `link` because an empty weak_ptr reads as expired: without the flag, a tween
    // that was never linked would count as dead.
    bool hasLink = false;
    // Its real type follows from `kind`, and the casts in Begin and Apply rely on that match. It
    // does not own the object, so `life` has to be checked before it is used.
    void* target = nullptr;
    const GameObject* owner = nullptr;
    std::weak_ptr<char> life;
    std::weak_ptr<char> link;
    int64_t skipFrame = -1;  // the frame it was started in: it first moves on the next one
    double elapsed = 0;      // [Units: s] delay included; double like the world clock
    float delay = 0;
    float duration = 0;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};

    // shakes: the offset runs through `points` + 1 way points, the first and last at zero
    glm::vec3 strength{0.0f};
    float randomness = 90;
    int vibrato = 10;
    bool fadeOut = true;
    int points = 2;
    int segment = 0;
    glm::vec3 segmentFrom{0.0f};
    glm::vec3 segmentTo{0.0f};
    // Kept at unit length, before strength and fade, so the next swing can be turned from it.
    glm::vec3 lastDirection{0.0f};
    // The offset that is in the target right now; the next step, or a kill, takes exactly this
    // much back out.
    glm::vec3 applied{0.0f};
    Random random{1};

    std::function<void()> onComplete;

    bool Live() const { return state == TweenState::Waiting || state == TweenState::Running; }
    bool IsShake() const { return kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation; }
};

namespace {

// The vec4 keeps w last while the glm::quat constructor takes it first, so the order changes here
// and back again in FromQuat.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

// `e` is not clamped, so overshooting eases carry past the end: from 0 to 10 with e = 1.1 gives
// 11.
template <int N>
glm::vec<N, float, glm::defaultp> Mix(const glm::vec4& from, const glm::vec4& to, float e) {
    glm::vec<N, float, glm::defaultp> a, b;
    for (int i = 0; i < N; ++i) {
        a[i] = from[i];
        b[i] = to[i];
    }
    return a + (b - a) * e;
}

// Writes the masked axes of `value` into `current`.
glm::vec3 Masked(glm::vec3 current, const glm::vec3& value, uint8_t axes) {
    // Bit i stands for axis i: a mask of 5 (kAxisX | kAxisZ) writes x and z and keeps the current
    // y.
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) current[i] = value[i];
    return current;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : WorldSystem(world) {}
// Defined here because destroying the unique_ptrs in records_ needs the complete Record, which the
// header only declares.
TweenSystem::~TweenSystem() = default;

TweenSystem::Record* TweenSystem::Find(uint32_t slot, uint32_t generation) {
    // A slot that has been reused carries a higher generation, so an old handle gets null instead
    // of another tween's record.
    if (slot >= records_.size() || records_[slot]->generation != generation) return nullptr;
    return records_[slot].get();
}

const TweenSystem::Record* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= records_.size() || records_[slot]->generation != generation) return nullptr;
    return records_[slot].get();
}

void TweenSystem::GrowFreeRing(size_t capacity) {
    if (capacity <= freeRing_.size()) return;
    // At least doubles, so adding records one by one seldom copies the ring: the sizes run 1, 2,
    // 4, 8.
    std::vector<uint32_t> grown(std::max(capacity, freeRing_.size() * 2));
    // Unwraps the queue while copying. With size 4, head 3 and two entries, positions 3 and 0 land
    // at 0 and 1, which keeps the oldest first and lets the head restart at 0.
    for (size_t i = 0; i < freeCount_; ++i) grown[i] = freeRing_[(freeHead_ + i) % freeRing_.size()];
    freeRing_ = std::move(grown);
    freeHead_ = 0;
}

uint32_t TweenSystem::Acquire() {
    if (freeCount_ > 0) {
        uint32_t slot = freeRing_[freeHead_];
        freeHead_ = (freeHead_ + 1) % freeRing_.size();
        --freeCount_;
        return slot;
    }
    records_.push_back(std::make_unique<Record>());
    GrowFreeRing(records_.size());  // every record can be free at once without the ring growing later
    return uint32_t(records_.size() - 1);
}

// The slot must be released once per use; the ring has room because it is never smaller than
// records_. Dropping the callback here also frees whatever it captured, while state and generation
// stay for State to read.
void TweenSystem::Release(uint32_t slot) {
    Record& r = *records_[slot];
    r.life.reset();
    r.link.reset();
    r.onComplete = nullptr;
    freeRing_[(freeHead_ + freeCount_) % freeRing_.size()] = slot;
    ++freeCount_;
}

void TweenSystem::Reserve(size_t count) {
    active_.reserve(count);
    while (records_.size() < count) {
        records_.push_back(std::make_unique<Record>());
        GrowFreeRing(records_.size());
        Release(uint32_t(records_.size() - 1));
    }
}

Tween TweenSystem::Start(const TweenDef& def) {
    float duration = def.duration;
    // An infinite duration would hold progress at 0 forever, and NaN would spoil every value
    // written. Zero is allowed and completes at the first update that counts.
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("TweenSystem::Start: duration " + std::to_string(duration) +
                     " is not a time >= 0; using 0");
        duration = 0;
    }
    uint32_t slot = Acquire();
    Record& r = *records_[slot];
    // Taken before the reset below, which would set it back to 0 and let old handles match again.
    uint32_t generation = r.generation + 1;
    r = Record{};
    r.generation = generation;
    r.state = TweenState::Waiting;
    r.kind = def.kind;
    r.ease = def.ease;
    r.axes = def.axes;
    r.target = def.target;
    r.owner = def.owner;
    // Without a token `life` stays empty, which reads as expired, so such a tween is killed at the
    // next update and its target is never touched.
    if (def.life) r.life = *def.life;
    // Outside a frame no frame number has to be skipped, so the tween moves at the very next
    // update.
    r.skipFrame = world().InFrame() ? world().time().frameCount : -1;
    r.duration = duration;
    r.to = def.to;
    if (r.IsShake()) {
        r.strength = def.strength;
        r.vibrato = std::max(def.vibrato, 1);
        r.randomness = std::clamp(def.randomness, 0.0f, 180.0f);
        r.fadeOut = def.fadeOut;
        // One draw from the world's source at the start; the swings come from the tween's own
        // stream, so they do not depend on frame times or on other draws in between.
        r.random.Seed(world().random().NextU32());
    }
    active_.push_back(slot);
    return Tween(this, slot, generation);
}

bool TweenSystem::TargetAlive(const Record& r) const {
    return !r.life.expired() && (!r.hasLink || !r.link.expired());
}

// Runs once per tween, when the delay is over rather than in Start, so the motion sets out from
// wherever the target is by then. The target must be alive.
void TweenSystem::Begin(Record& r) {
    r.started = true;
    r.state = TweenState::Running;
    switch (r.kind) {
        case TweenKind::FillAmount:
            r.from.x = static_cast<Image*>(r.target)->fillAmount();
            break;
        case TweenKind::ImageAlpha:
            r.from.x = static_cast<Image*>(r.target)->color.a;
            break;
        case TweenKind::TextAlpha:
            r.from.x = static_cast<Text*>(r.target)->color.a;
            break;
        case TweenKind::Position:
            r.from = glm::vec4(static_cast<Transform*>(r.target)->position(), 0);
            break;
        case TweenKind::LocalPosition:
            r.from = glm::vec4(static_cast<Transform*>(r.target)->localPosition(), 0);
            break;
        case TweenKind::LocalRotation:
            r.from = FromQuat(static_cast<Transform*>(r.target)->localRotation());
            break;
        case TweenKind::LocalScale:
            r.from = glm::vec4(static_cast<Transform*>(r.target)->localScale(), 0);
            break;
        case TweenKind::AnchoredPosition:
            r.from = glm::vec4(static_cast<RectTransform*>(r.target)->anchoredPosition, 0, 0);
            break;
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
            // As the usual package: vibrato swings per second, at least two.
            r.points = std::max(2, int(float(r.vibrato) * r.duration));
            r.segment = 0;
            r.applied = glm::vec3(0.0f);
            r.segmentFrom = glm::vec3(0.0f);
            r.segmentTo = NextShakePoint(r, 1);
            break;
    }
}

glm::vec3 TweenSystem::NextShakePoint(Record& r, int index) {
    // The last way point is zero, so the shake ends where it began.
    if (index >= r.points) return glm::vec3(0.0f);
    glm::vec3 direction = r.random.OnUnitSphere();
    if (index > 1) {
        // Swing back the other way, turned by up to `randomness` degrees about a random axis.
        float angle = glm::radians(r.random.Range(-r.randomness, r.randomness));
        // With a randomness of 0 the angle is 0, so the swings run back and forth along a single
        // line.
        direction = glm::angleAxis(angle, direction) * -r.lastDirection;
    }
    r.lastDirection = direction;
    // With 5 points the fade falls from 0.8 at way point 1 to 0.2 at way point 4.
    float fade = r.fadeOut ? float(r.points - index) / float(r.points) : 1.0f;
    return direction * r.strength * fade;
}

void TweenSystem::ApplyShake(Record& r, float progress) {
    glm::vec3 offset(0.0f);
    // From progress 1 on the offset is zero, which is how completion and RemoveShakeOffset take
    // the shake out.
    if (progress < 1.0f) {
        // With 5 points, progress 0.5 gives 2.5: halfway from way point 2 to way point 3. Eases
        // that dip below 0 are held at the start.
        float along = std::max(progress, 0.0f) * float(r.points);
        int segment = std::min(int(along), r.points - 1);
        // Way points are drawn in order, so a long frame that skips some still draws them all.
        while (r.segment < segment) {
            ++r.segment;
            r.segmentFrom = r.segmentTo;
            r.segmentTo = NextShakePoint(r, r.segment + 1);
        }
        // Segments only move forward. If an ease runs back into an earlier one, the clamp holds
        // the offset at segmentFrom.
        float local = std::clamp(along - float(r.segment), 0.0f, 1.0f);
        offset = r.segmentFrom + (r.segmentTo - r.segmentFrom) * local;
    }
    Transform& t = *static_cast<Transform*>(r.target);
    // Offsets are applied as changes, so a shake adds to whatever else moves the target meanwhile.
    if (r.kind == TweenKind::ShakePosition) {
        t.SetLocalPosition(t.localPosition() + (offset - r.applied));
    } else {
        // The old offset was multiplied in on the right, so its inverse must go there too;
        // quaternion products depend on order.
        glm::quat base = t.localRotation() * glm::inverse(Transform::Euler(r.applied));
        t.SetLocalRotation(base * Transform::Euler(offset));
    }
    r.applied = offset;
}

void TweenSystem::RemoveShakeOffset(Record& r) {
    // Before Begin no offset has been applied, and a target that is gone must not be touched.
    if (!r.IsShake() || !r.started || !TargetAlive(r)) return;
    ApplyShake(r, 1.0f);
}

void TweenSystem::Apply(Record& r, float t) {
    // At the end `to` is written as given, since from + (to - from) * e can miss it by a rounding
    // error.
    bool end = t >= 1.0f;
    float e = Evaluate(r.ease, t);
    switch (r.kind) {
        case TweenKind::FillAmount: {
            auto* image = static_cast<Image*>(r.target);
            image->SetFillAmount(end ? r.to.x : r.from.x + (r.to.x - r.from.x) * e);
            break;
        }
        case TweenKind::ImageAlpha: {
            float a = end ? r.to.x : r.from.x + (r.to.x - r.from.x) * e;
            // Back and Elastic overshoot, so alpha is kept within 0 to 1.
            static_cast<Image*>(r.target)->color.a = std::clamp(a, 0.0f, 1.0f);
            break;
        }
        case TweenKind::TextAlpha: {
            float a = end ? r.to.x : r.from.x + (r.to.x - r.from.x) * e;
            static_cast<Text*>(r.target)->color.a = std::clamp(a, 0.0f, 1.0f);
            break;
        }
        case TweenKind::Position: {
            auto* tr = static_cast<Transform*>(r.target);
            glm::vec3 v = end ? glm::vec3(r.to) : Mix<3>(r.from, r.to, e);
            // The current position is read again on each step, so axes outside the mask keep what
            // other code wrote to them.
            tr->SetPosition(Masked(tr->position(), v, r.axes));
            break;
        }
        case TweenKind::LocalPosition: {
            auto* tr = static_cast<Transform*>(r.target);
            glm::vec3 v = end ? glm::vec3(r.to) : Mix<3>(r.from, r.to, e);
            tr->SetLocalPosition(Masked(tr->localPosition(), v, r.axes));
            break;
        }
        case TweenKind::LocalRotation: {
            auto* tr = static_cast<Transform*>(r.target);
            tr->SetLocalRotation(end ? ToQuat(r.to) : glm::slerp(ToQuat(r.from), ToQuat(r.to), e));
            break;
        }
        case TweenKind::LocalScale: {
            auto* tr = static_cast<Transform*>(r.target);
            glm::vec3 v = end ? glm::vec3(r.to) : Mix<3>(r.from, r.to, e);
            tr->SetLocalScale(Masked(tr->localScale(), v, r.axes));
            break;
        }
        case TweenKind::AnchoredPosition: {
            auto* rect = static_cast<RectTransform*>(r.target);
            rect->anchoredPosition = end ? glm::vec2(r.to) : Mix<2>(r.from, r.to, e);
            break;
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
            ApplyShake(r, end ? 1.0f : e);
            break;
    }
}

// The single way to end a tween on purpose, by completion or by a kill. The caller keeps busy_
// above 0 around it, so the record cannot be released and reused while the callback runs.
void TweenSystem::Finish(Record& r, bool complete) {
    if (!r.Live()) return;
    if (!complete || !TargetAlive(r)) {
        // A tween whose target is gone never completes: there is nothing to finish.
        RemoveShakeOffset(r);
        r.state = TweenState::Killed;
        r.onComplete = nullptr;
        return;
    }
    // Completing a tween that is still in its delay skips the wait, but a shake needs its way
    // points set up before Apply.
    if (!r.started) Begin(r);
    Apply(r, 1.0f);
    r.state = TweenState::Completed;
    // Moved out first: the callback may start tweens, and the record must read as done meanwhile.
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::OnUpdate(float dt) {
    if (active_.empty()) return;
    ++busy_;
    const int64_t frame = world().time().frameCount;
    // Tweens started by callbacks during this pass join the list behind `n` and wait for the next frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked up by index on each turn, because a callback that starts tweens may reallocate
        // active_ and records_; the Record itself stays where it is.
        Record& r = *records_[active_[i]];
        if (!r.Live()) continue;
        if (!TargetAlive(r)) {
            // The target (or the linked owner) is gone: no callback, and nothing left to touch.
            r.state = TweenState::Killed;
            r.onComplete = nullptr;
            continue;
        }
        // Comes after the check for a lost target, so tweens whose target is gone are cleared even
        // while time stands still.
        if (dt <= 0 || r.skipFrame == frame) continue;
        r.elapsed += double(dt);
        if (r.elapsed < double(r.delay)) continue;
        if (!r.started) Begin(r);
        // Time beyond the delay counts towards the motion: with delay 0.5 and duration 2, elapsed
        // 1.5 gives t = 0.5.
        float t =
            r.duration > 0 ? float(std::min((r.elapsed - double(r.delay)) / double(r.duration), 1.0)) : 1.0f;
        if (t < 1.0f)
            Apply(r, t);
        else
            Finish(r, true);
    }
    --busy_;
    CompactIfIdle();
}

void TweenSystem::CompactIfIdle() {
    // Never while a pass or a kill loop walks the list (a callback may kill or start tweens).
    if (busy_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t slot = active_[i];
        // Live slots slide forward in order, and ended ones join the ring in list order.
        if (records_[slot]->Live())
            active_[kept++] = slot;
        else
            Release(slot);
    }
    active_.resize(kept);
}

template <class Match>
int TweenSystem::KillWhere(const Match& match, bool complete) {
    int count = 0;
    ++busy_;
    // Tweens that completion callbacks start meanwhile are left alone.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[active_[i]];
        // Tweens that an earlier callback has already ended are skipped here and left out of the
        // count.
        if (r.Live() && match(r)) {
            Finish(r, complete);
            ++count;
        }
    }
    --busy_;
    CompactIfIdle();
    return count;
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    return KillWhere([target](const Record& r) { return r.target == target; }, complete);
}

int TweenSystem::KillObject(const GameObject& owner, bool complete) {
    // Compares addresses only; the stored owner is never dereferenced.
    return KillWhere([&owner](const Record& r) { return r.owner == &owner; }, complete);
}

void TweenSystem::KillAllTweens() {
    KillWhere([](const Record&) { return true; }, false);
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (uint32_t slot : active_)
        if (records_[slot]->Live()) ++count;
    return count;
}

Tween& Tween::SetDelay(float seconds) {
    TweenSystem::Record* r = system_ ? system_->Find(slot_, generation_) : nullptr;
    if (!r || r->state != TweenState::Waiting || r->started) {
        if (system_)
            Log::WarnOnce("Tween::SetDelay",
                          "Tween::SetDelay: the tween has already started or ended; delay ignored");
        return *this;
    }
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("Tween::SetDelay: delay " + std::to_string(seconds) + " is not a time >= 0; using 0");
        seconds = 0;
    }
    // Time already waited is kept: 0.3 s after creation, a delay of 0.5 leaves 0.2 s to go.
    r->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem::Record* r = system_ ? system_->Find(slot_, generation_) : nullptr; r && r->Live())
        r->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenSystem::Record* r = system_ ? system_->Find(slot_, generation_) : nullptr;
    if (r && r->Live())
        r->onComplete = std::move(callback);
    else if (system_)
        Log::WarnOnce("Tween::OnComplete",
                      "Tween::OnComplete: the tween has already ended; callback dropped");
    return *this;
}

Tween& Tween::SetLink(const Lifetime& owner) {
    TweenSystem::Record* r = system_ ? system_->Find(slot_, generation_) : nullptr;
    if (!r || !r->Live()) return *this;
    r->hasLink = true;
    r->link = owner.LifeToken();
    return *this;
}

void Tween::Kill(bool complete) {
    if (!system_) return;
    TweenSystem::Record* r = system_->Find(slot_, generation_);
    if (!r || !r->Live()) return;
    // Holds off compaction while Finish runs the callback; inside an OnUpdate or another kill the
    // count stays above 0 and the outer walk compacts.
    ++system_->busy_;
    system_->Finish(*r, complete);
    --system_->busy_;
    system_->CompactIfIdle();
}

TweenState Tween::State() const {
    if (!system_) return TweenState::None;
    const TweenSystem::Record* r = system_->Find(slot_, generation_);
    if (!r) return TweenState::Expired;
    // A tween whose target has just gone is killed at the next update; it already reads as killed.
    if (r->Live() && !system_->TargetAlive(*r)) return TweenState::Killed;
    return r->state;
}

bool Tween::IsActive() const {
    TweenState s = State();
    return s == TweenState::Waiting || s == TweenState::Running;
}

bool Tween::IsComplete() const {
    return State() == TweenState::Completed;
}

}  // namespace engine
