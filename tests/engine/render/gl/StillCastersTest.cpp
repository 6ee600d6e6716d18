// Which shadow casters the sun's batch draws: a caster joins after standing still for the settle time,
// and any change to a member (moved, other mesh, gone) rebuilds the batch without it.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/StillCasters.h"

namespace engine::gl {
namespace {

const MeshData kBox, kSphere;
const int kA = 0, kB = 0;  // their addresses are the shapes' keys

glm::mat4 At(float x) {
    return glm::translate(glm::mat4(1), {x, 0, 0});
}

// Offers both casters for `frames` frames (b at `bx`); returns whether the last frame rebuilt.
bool Frames(StillCasters& c, int frames, float bx = 0, const MeshData* bMesh = &kBox, bool offerB = true) {
    bool rebuilt = false;
    for (int i = 0; i < frames; ++i) {
        c.BeginFrame();
        c.Offer({&kA, 0}, &kBox, At(1));
        if (offerB) c.Offer({&kB, 0}, bMesh, At(bx));
        rebuilt = c.EndFrame();
    }
    return rebuilt;
}

TEST(StillCasters, StillCastersJoinOnceAndStay) {
    StillCasters c;
    EXPECT_FALSE(Frames(c, StillCasters::kSettleFrames));
    EXPECT_EQ(c.members(), 0);
    EXPECT_TRUE(Frames(c, 1));  // settled: one rebuild takes both
    EXPECT_EQ(c.members(), 2);
    EXPECT_FALSE(Frames(c, 100));  // nothing changes: no more rebuilds
    c.BeginFrame();
    EXPECT_TRUE(c.Offer({&kA, 0}, &kBox, At(1)));  // the batch draws it
    c.EndFrame();
}

TEST(StillCasters, AChangedOrMissingMemberLeavesTheBatch) {
    struct Case {
        const char* what;
        float bx;
        const MeshData* bMesh;
        bool offerB;
    };
    for (const Case& k : {Case{"moved", 0.5f, &kBox, true}, Case{"other mesh", 0, &kSphere, true},
                          Case{"not offered", 0, &kBox, false}}) {
        SCOPED_TRACE(k.what);
        StillCasters c;
        Frames(c, StillCasters::kSettleFrames + 1);
        ASSERT_EQ(c.members(), 2);
        EXPECT_TRUE(Frames(c, 1, k.bx, k.bMesh, k.offerB));
        EXPECT_EQ(c.members(), 1);
        // Still again in its new place: it joins again after the settle time.
        EXPECT_FALSE(Frames(c, StillCasters::kSettleFrames - 1, k.bx, k.bMesh, k.offerB));
        EXPECT_EQ(Frames(c, 1, k.bx, k.bMesh, k.offerB), k.offerB);
        EXPECT_EQ(c.members(), k.offerB ? 2 : 1);
    }
}

TEST(StillCasters, AMovingCasterIsAlwaysDrawnAlone) {
    StillCasters c;
    for (int i = 0; i < 3 * StillCasters::kSettleFrames; ++i) {
        c.BeginFrame();
        EXPECT_FALSE(c.Offer({&kA, 0}, &kBox, At(float(i) * 0.01f)));
        c.EndFrame();
    }
    EXPECT_EQ(c.members(), 0);
}

}  // namespace
}  // namespace engine::gl

#endif
