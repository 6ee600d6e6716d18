/*
 * Traces a shape while the pointer is held, by filling an image and easing a marker along a list
 * of points. Update works in a fixed order: read the pointer, fill the picture, move the marker,
 * then advance currPoint on arrival. currPoint is both the target's index and the measure of
 * progress, and reaching the size of the list sets drawComplete.
 */
#include "game/chef_extras/DrawShapes.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void DrawShapes::Reflect(engine::TypeBuilder<DrawShapes>& t) {
    using C = DrawShapes;
    t.Field("linkedPoints", &C::linkedPoints)
        .Field("currPoint", &C::currPoint)
        .Field("moveSpeed", &C::moveSpeed)
        .Field("Marker", &C::Marker)
        .Field("ShapeDraw", &C::ShapeDraw)
        .Field("draw", &C::draw)
        .Field("drawComplete", &C::drawComplete)
        .Field("add", &C::add);
    t.Op("AddValue", &C::AddValue).Op("ResetValue", &C::ResetValue);
}

engine::RectTransform* DrawShapes::Point(int index) const {
    // An index past either end gives null, so callers need just one null check for a bad index and
    // an empty entry.
    if (index < 0 || index >= int(linkedPoints.size())) return nullptr;
    return linkedPoints[size_t(index)].Get();
}

void DrawShapes::Start() {
    engine::RectTransform* marker = game::Required(Marker, *this, "Marker", "the marker stays put");
    if (engine::RectTransform* point = Point(currPoint); marker && point)
        marker->anchoredPosition = point->anchoredPosition;
}

void DrawShapes::Update() {
    const auto& input = world().GetSystem<engine::InputSystem>();
    if (input.GetPointerUp()) {
        draw = false;
        return;
    }
    if (input.GetPointer()) draw = true;
    if (!draw || drawComplete || linkedPoints.empty()) return;

    if (engine::Image* picture = ShapeDraw.Get())
        picture->SetFillAmount(picture->fillAmount() + world().time().deltaTime * moveSpeed);
    const int count = int(linkedPoints.size());
    if (currPoint >= count) return;

    engine::RectTransform* marker = Marker.Get();
    engine::RectTransform* target = Point(currPoint);
    if (!marker || !target) {
        game::ReportMissing(*this, target ? "Marker" : "linkedPoints", "the marker stays put");
        return;
    }
    const glm::vec2 from = marker->anchoredPosition;
    const glm::vec2 to = target->anchoredPosition;
    // Each frame covers a share of what is left: with moveSpeed at 0.2, a gap of 100 shrinks to
    // 80, then to 64.
    glm::vec2 moved = from + (to - from) * std::clamp(moveSpeed, 0.0f, 1.0f);
    // Float steps can leave the marker one step short of a far corner for ever: that is there.
    if (moved == from) moved = to;
    marker->anchoredPosition = moved;

    // Once per trace: the marker starts on the first corner, so it heads for the next.
    if (!add && !IsInvoking("ResetValue")) AddValue();

    // Looked up again because AddValue may just have moved currPoint on. Past the last corner this
    // is null, and only the completion check below applies.
    if (engine::RectTransform* now = Point(currPoint)) {
        const glm::vec2 d = marker->anchoredPosition - now->anchoredPosition;
        // The squared distance is compared, so 1e-10 stands for a gap of 0.00001.
        if (glm::dot(d, d) < 1e-10f) ++currPoint;
    }
    // With three separate points, currPoint goes from 0 to 1 on the first frame, then to 2 and 3
    // on arrival, and 3 ends the drawing.
    if (currPoint >= count) {
        draw = false;
        drawComplete = true;
    }
}

// add stays false until ResetValue runs. Until then the pending call is what stops Update from
// stepping again; afterwards add does.
void DrawShapes::AddValue() {
    ++currPoint;
    add = false;
    Invoke("ResetValue", kResetDelay);
}

void DrawShapes::ResetValue() {
    add = true;
    CancelInvoke("ResetValue");
}

}  // namespace ChefMouse
