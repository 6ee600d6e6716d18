// PoseRig: names the pose file (content/anim/*.pose.json) that turns a character's parts by the state
// of the Animator on the same object. Only the desktop renderer reads it: each descendant object whose
// name has a track in the current state's pose is drawn turned (and moved) about its own origin, its
// joint, by that track at the state's normalised time. Headless it is data and changes nothing; the
// transforms of the parts are never written.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace engine {

class PoseRig : public Component {
public:
    static constexpr std::string_view kTypeName = "PoseRig";

    std::string poses;  // content path of the pose file

    static void Reflect(TypeBuilder<PoseRig>& t) { t.Field("poses", &PoseRig::poses); }

    void OnEnable() override;   // joins the world's Drawables
    void OnDisable() override;  // leaves them

private:
    friend class Drawables;
    int drawableSlot_ = -1;
};

}  // namespace engine
