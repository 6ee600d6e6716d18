// StillCasters: which drawn pieces stand still, so the sun's depth pass and the opaque pass can draw them
// as a few batches instead of a draw each (on the software rasteriser every draw costs the frame's
// serial part).
//
// A caster is a piece of a shape (a capsule is three) offered every frame with its mesh, model matrix
// and look (colour, texture, lit). One that keeps all of them for kSettleFrames frames joins the batch
// at its next rebuild; one that moves or changes mesh or look leaves it, and so does one not offered in
// a frame (hidden, destroyed, outlined); each asks for a rebuild. Members are drawn by the batch, everything
// else alone, so the picture is the same either way. Steady state allocates nothing: tracks are kept by key,
// and dropped only when a rebuild finds them gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine::gl {

struct MeshData;

class StillCasters {
public:
    static constexpr int kSettleFrames = 30;  // [Units: frames] still this long before joining the batch

    struct Look {
        glm::vec4 color{1.0f};
        uint32_t texture = 0;
        bool lit = true;
        bool operator==(const Look& o) const {
            return color == o.color && texture == o.texture && lit == o.lit;
        }
    };

    struct Key {
        const void* shape = nullptr;
        int piece = 0;
        bool operator==(const Key&) const = default;
    };

    void BeginFrame();
    // True when the batch draws this caster this frame; false: draw it alone.
    bool Offer(Key key, const MeshData* mesh, const glm::mat4& model, const Look& look);
    bool Offer(Key key, const MeshData* mesh, const glm::mat4& model) {
        return Offer(key, mesh, model, Look());
    }
    // After the frame's offers: true when the batch must be rebuilt from ForEachMember (a member moved
    // or vanished, or a caster settled). Membership is updated when it returns true.
    bool EndFrame();
    // Each member's mesh, model matrix and look.
    template <class F>
    void ForEachMember(F&& f) const {
        for (const auto& [key, track] : tracks_)
            if (track.member) f(*track.mesh, track.model, track.look);
    }
    int members() const { return members_; }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.shape) ^ (std::hash<int>()(k.piece) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Track {
        const MeshData* mesh = nullptr;
        glm::mat4 model{1.0f};
        Look look;
        int still = 0;  // frames since it last changed
        uint32_t seen = 0;
        bool member = false;
    };
    std::unordered_map<Key, Track, KeyHash> tracks_;
    uint32_t frame_ = 0;
    bool changed_ = false;  // a member moved this frame
    int settled_ = 0;       // offered this frame, still long enough, not yet a member
    int members_ = 0;
};

}  // namespace engine::gl
