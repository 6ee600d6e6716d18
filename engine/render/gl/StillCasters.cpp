/*
 * Counts how long each offered piece stays unchanged and picks the batch's members from that. A
 * frame runs BeginFrame, the Offers, then EndFrame, which alone sets membership, so Offer answers
 * from the last rebuild.
 */
#include "engine/render/gl/StillCasters.h"

namespace engine::gl {

void StillCasters::BeginFrame() {
    ++frame_;
    changed_ = false;
    settled_ = 0;
}

bool StillCasters::Offer(Key key, const MeshData* mesh, const glm::mat4& model, const Look& look) {
    Track& t = tracks_[key];
    if (t.seen != 0 && t.mesh == mesh && t.model == model && t.look == look) {
        if (t.still < kSettleFrames) ++t.still;
    } else {
        t.mesh = mesh;
        t.model = model;
        t.look = look;
        t.still = 0;
        if (t.member) changed_ = true;
    }
    t.seen = frame_;
    // A member that changed this frame has still at 0 and is drawn alone.
    if (t.member && t.still > 0) return true;
    // The first offer leaves still at 0, so the 31st identical one reaches 30 and asks for a
    // rebuild.
    if (!t.member && t.still >= kSettleFrames) ++settled_;
    return false;
}

bool StillCasters::EndFrame() {
    bool rebuild = changed_ || settled_ > 0;
    if (!rebuild)
        for (const auto& [key, t] : tracks_)
            if (t.member && t.seen != frame_) {
                rebuild = true;
                break;
            }
    if (!rebuild) return false;
    members_ = 0;
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen != frame_) {
            it = tracks_.erase(it);
            continue;
        }
        it->second.member = it->second.still >= kSettleFrames;
        members_ += it->second.member ? 1 : 0;
        ++it;
    }
    return true;
}

}  // namespace engine::gl
