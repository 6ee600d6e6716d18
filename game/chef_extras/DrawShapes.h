// DrawShapes: trace a shape by holding the pointer. While the primary pointer is held the shape's
// picture (`ShapeDraw`) fills with time and the `Marker` glides from corner to corner of
// `linkedPoints` (anchored positions, in order); letting go stops both where they are. When the marker
// has reached the last corner the drawing is complete and stops.
//
// A shape with no points does nothing. The first frame of a trace moves the target one corner on,
// once (the marker starts on the first corner). A marker within a float step of its corner counts as
// there, so a far corner is reached too.
#pragma once

#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class DrawShapes : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DrawShapes";
    static void Reflect(engine::TypeBuilder<DrawShapes>& t);

    static constexpr float kResetDelay = 0.02f;  // [Units: s] AddValue's rest before the next

    // scene
    std::vector<engine::Ref<engine::RectTransform>> linkedPoints;  // the shape's corners in order
    int currPoint = 0;                                             // the corner the marker heads for
    float moveSpeed = 0.2f;  // [Units: fill per s; share of the way per frame, 0..1]
    engine::Ref<engine::RectTransform> Marker;
    engine::Ref<engine::Image> ShapeDraw;

    // state
    bool draw = false;
    bool drawComplete = false;
    bool add = false;

    void Start() override;
    void Update() override;

    void AddValue();
    void ResetValue();

private:
    engine::RectTransform* Point(int index) const;
};

}  // namespace ChefMouse
