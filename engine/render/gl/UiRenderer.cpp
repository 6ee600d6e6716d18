#include "engine/render/gl/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Ui.h"

namespace engine::gl {

namespace {

ImU32 ToImColor(const glm::vec4& c) {
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Buttons that cannot be pressed are drawn dimmed, like the usual engine's disabled tint.
constexpr glm::vec4 kDisabledTint{0.6f, 0.6f, 0.6f, 0.8f};
constexpr glm::vec4 kPlainButton{0.85f, 0.85f, 0.85f, 1.0f};

}  // namespace

void UiRenderer::Draw(World& world, glm::ivec2 viewport, GlTextures& textures, ImDrawList& drawList,
                      ImFont* font, const UiPointer& pointer, std::span<const UiPointer> touches) {
    textures_ = &textures;
    drawList_ = &drawList;
    font_ = font ? font : ImGui::GetFont();
    window_ = glm::vec2(viewport);
    area_ = {{0.0f, 0.0f}, {window_.x, std::max(window_.y - bottomInset_, std::min(window_.y, 1.0f))}};
    const glm::vec2 areaSize = area_.max - area_.min;
    scale_ = std::max(std::min(areaSize.x / kReferenceSize.x, areaSize.y / kReferenceSize.y), 1e-3f);
    if (targets_.capacity() < kReservedTargets) {
        // Made once at their working size, so frames whose UI grows do not allocate.
        targets_.reserve(kReservedTargets);
        lastTargets_.reserve(kReservedTargets);
        drawn_.reserve(kReservedTargets);
    }
    lastTargets_.clear();
    for (const Target& t : targets_) lastTargets_.push_back(t.object);
    targets_.clear();
    drawn_.clear();
    modals_.clear();
    textsDrawn_ = 0;
    topModal_ = ModalPanel::Top(world, modalScratch_);

    canvases_.clear();
    for (GameObject* root : world.roots())
        if (root->activeSelf()) FindCanvases(*root, false);
    // Ties fall back on the order found, so a plain sort keeps it stable without the temporary buffer
    // std::stable_sort takes every frame.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas& a, const Canvas& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    });
    // The canvas is the whole area: anchors follow its edges at any shape, sizes scale so the
    // reference screen fits.
    for (const Canvas& canvas : canvases_) DrawElement(*canvas.root, area_, true);
    std::sort(modals_.begin(), modals_.end(), [](const Deferred& a, const Deferred& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    drawingModals_ = true;
    for (size_t i = 0; i < modals_.size(); ++i) {  // by index: a modal inside a modal is added meanwhile
        const Deferred d = modals_[i];
        DrawElement(*d.object, d.parent, d.interactable);
    }
    drawingModals_ = false;
    pointerOverUi_ = false;
    HandlePointer(pointer, mouse_);
    // Each finger keeps its own contact; a finger that lifted (or is no longer reported) ends it.
    for (Contact& c : fingers_) {
        const bool reported =
            std::any_of(touches.begin(), touches.end(), [&](const UiPointer& t) { return t.id == c.id; });
        if (!reported) EndContact(c);
    }
    std::erase_if(fingers_, [&](const Contact& c) {
        return std::none_of(touches.begin(), touches.end(), [&](const UiPointer& t) { return t.id == c.id; });
    });
    for (const UiPointer& touch : touches) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Contact& c) { return c.id == touch.id; });
        if (it == fingers_.end()) {
            fingers_.push_back({});
            it = fingers_.end() - 1;
            it->id = touch.id;
        }
        if (!HandlePointer(touch, *it)) {
            EndContact(*it);
            fingers_.erase(it);
        }
    }
}

void UiRenderer::FindCanvases(GameObject& object, bool underCanvas) {
    const bool isCanvas = !underCanvas && object.GetComponent<engine::Canvas>() != nullptr;
    if (isCanvas) {
        const auto* c = object.GetComponent<engine::Canvas>();
        canvases_.push_back({c->isActiveAndEnabled() ? c->sortOrder : 0, int(canvases_.size()), &object});
        return;  // its subtree is drawn with it
    }
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) FindCanvases(child->gameObject(), underCanvas);
}

UiRect UiRenderer::Place(GameObject& object, const UiRect& parent) const {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return parent;
    // A centred element of the reference screen's size is a full-screen layer: it fills its parent.
    if (rt->size == kReferenceSize && rt->anchor == glm::vec2(0.5f) &&
        rt->anchoredPosition == glm::vec2(0.0f))
        return parent;
    // Window y grows downwards; reference y grows upwards.
    const glm::vec2 parentBottomLeft(parent.min.x, parent.max.y);
    const glm::vec2 parentSize = parent.max - parent.min;
    const glm::vec2 anchor =
        parentBottomLeft + glm::vec2(rt->anchor.x * parentSize.x, -rt->anchor.y * parentSize.y);
    const glm::vec2 pivot = anchor + glm::vec2(rt->anchoredPosition.x, -rt->anchoredPosition.y) * scale_;
    const glm::vec2 size = rt->size * scale_;
    const glm::vec2 bottomLeft = pivot - glm::vec2(rt->pivot.x * size.x, -rt->pivot.y * size.y);
    return {{bottomLeft.x, bottomLeft.y - size.y}, {bottomLeft.x + size.x, bottomLeft.y}};
}

void UiRenderer::DrawElement(GameObject& object, const UiRect& parent, bool interactableParent) {
    if (const ModalPanel* modal = object.GetComponent<ModalPanel>(); modal && modal->isActiveAndEnabled()) {
        if (modal != topModal_) return;  // one at a time: the others wait for it to close
        const bool queued = std::any_of(modals_.begin(), modals_.end(),
                                        [&](const Deferred& d) { return d.object == &object; });
        if (!queued) {
            modals_.push_back({&object, parent, interactableParent, modal->priority, int(modals_.size())});
            return;
        }
        if (!drawingModals_) return;
    }
    const UiRect rect = Place(object, parent);
    if (const ModalPanel* modal = object.GetComponent<ModalPanel>(); modal && modal->isActiveAndEnabled())
        targets_.push_back({&object, rect, true});  // the background takes the clicks that land on it
    const Image* image = object.GetComponent<Image>();
    const Button* button = object.GetComponent<Button>();
    const Text* text = object.GetComponent<Text>();
    bool drawn = false;
    const bool buttonLive = button && button->isActiveAndEnabled();
    // A button's own state greys it and the labels under it; a button under it (a buy overlay on a
    // locked row) shows its own state.
    const bool interactable = buttonLive ? button->interactable : interactableParent;

    if (image && image->isActiveAndEnabled()) {
        glm::vec4 color = image->color;
        if (buttonLive && !button->interactable) color *= kDisabledTint;
        const float fill = image->fillAmount();
        const ImVec2 a(rect.min.x, rect.min.y);
        const ImVec2 b(rect.min.x + (rect.max.x - rect.min.x) * fill, rect.max.y);
        if (fill > 0 && color.a > 0) {
            if (image->sprite.empty()) {
                drawList_->AddRectFilled(a, b, ToImColor(color));
            } else {
                // Textures are stored bottom row first: v runs up the image.
                const ImTextureID id =
                    reinterpret_cast<ImTextureID>(uintptr_t(textures_->Get(image->sprite)));
                drawList_->AddImage(id, a, b, ImVec2(0, 1), ImVec2(fill, 0), ToImColor(color));
            }
        }
        if (image->raycastTarget) targets_.push_back({&object, rect, true});
        drawn = true;
    } else if (buttonLive) {
        // A button with no picture still shows where it is.
        drawList_->AddRectFilled(
            ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y),
            ToImColor(button->interactable ? kPlainButton : kPlainButton * kDisabledTint), 6.0f);
        targets_.push_back({&object, rect, true});
        drawn = true;
    } else {
        // Joysticks and look pads take drags without drawing anything themselves.
        for (const auto& c : object.components())
            if (dynamic_cast<DragReceiver*>(c.get()) && c->isActiveAndEnabled()) {
                targets_.push_back({&object, rect, true});
                break;
            }
    }
    if (text && text->isActiveAndEnabled() && !text->text.empty()) {
        glm::vec4 color = text->color;
        if (!interactable) color *= kDisabledTint;
        DrawText(text->text, float(text->fontSize) * scale_, color, rect);
        drawn = true;
    }
    if (drawn) drawn_.push_back({&object, rect});
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) DrawElement(child->gameObject(), rect, interactable);
}

void UiRenderer::DrawText(const std::string& text, float fontSize, const glm::vec4& color,
                          const UiRect& rect) {
    if (fontSize <= 0.5f) return;
    const float width = std::max(rect.max.x - rect.min.x, fontSize);
    const float glyphScale = fontSize / font_->FontSize;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Lines first (to centre the block), then each line centred on its own.
    int lines = 0;
    for (const char* s = begin; s < end; ++lines) {
        const char* e = font_->CalcWordWrapPositionA(glyphScale, s, end, width);
        if (e == s) e = s + 1;  // a glyph wider than the box still advances
        s = e;
        while (s < end && (*s == ' ' || *s == '\n')) ++s;
    }
    const float lineHeight = fontSize * 1.1f;
    float y = (rect.min.y + rect.max.y) * 0.5f - lineHeight * float(lines) * 0.5f;
    const ImU32 col = ToImColor(color);
    for (const char* s = begin; s < end;) {
        const char* e = font_->CalcWordWrapPositionA(glyphScale, s, end, width);
        if (e == s) e = s + 1;
        const char* lineEnd = e;
        while (lineEnd > s && (lineEnd[-1] == ' ' || lineEnd[-1] == '\n')) --lineEnd;
        const ImVec2 size = font_->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, s, lineEnd);
        const float x = (rect.min.x + rect.max.x) * 0.5f - size.x * 0.5f;
        drawList_->AddText(font_, fontSize, ImVec2(std::round(x), std::round(y)), col, s, lineEnd);
        y += lineHeight;
        s = e;
        while (s < end && (*s == ' ' || *s == '\n')) ++s;
    }
    ++textsDrawn_;
}

const UiRenderer::Target* UiRenderer::TopmostAt(glm::vec2 point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
        if (it->blocks && it->rect.Contains(point)) return &*it;
    return nullptr;
}

void UiRenderer::EndContact(Contact& contact) {
    if (Component* drag = contact.dragTarget.Get())
        if (auto* receiver = dynamic_cast<DragReceiver*>(drag)) {
            const glm::vec2 at = ToReference(contact.lastDragPoint);
            if (listener_) listener_->OnDrag(*drag, 2, at, {});
            receiver->OnEndDrag({at, {}});
        }
    contact.dragTarget.Reset();
    contact.pressedButton.Reset();
}

bool UiRenderer::HandlePointer(const UiPointer& pointer, Contact& contact) {
    if (!pointer.available) {
        EndContact(contact);
        return false;
    }
    const Target* hit = TopmostAt(pointer.position);
    if (pointer.id == -1) pointerOverUi_ = hit != nullptr;
    const glm::vec2 ref = ToReference(pointer.position);

    // Not on screen the frame before: the player could not have meant it.
    if (pointer.pressed && hit && WasOnScreen(hit->object)) {
        // The handler is on the hit element or the nearest ancestor that has one.
        for (Transform* t = &hit->object->transform(); t; t = t->parent()) {
            GameObject& o = t->gameObject();
            if (Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) {
                contact.pressedButton.Reset(b);
                break;
            }
            DragReceiver* receiver = nullptr;
            Component* owner = nullptr;
            for (const auto& c : o.components())
                if ((receiver = dynamic_cast<DragReceiver*>(c.get())) && c->isActiveAndEnabled()) {
                    owner = c.get();
                    break;
                }
            if (owner) {
                contact.dragTarget.Reset(owner);
                contact.lastDragPoint = pointer.position;
                if (listener_) listener_->OnDrag(*owner, 0, ref, {});
                receiver->OnPointerDown({ref, {}});
                break;
            }
        }
    }
    if (Component* drag = contact.dragTarget.Get()) {
        auto* receiver = dynamic_cast<DragReceiver*>(drag);
        if (pointer.held && pointer.position != contact.lastDragPoint) {
            const glm::vec2 delta = ref - ToReference(contact.lastDragPoint);
            contact.lastDragPoint = pointer.position;
            if (listener_) listener_->OnDrag(*drag, 1, ref, delta);
            receiver->OnDrag({ref, delta});
        }
        if (pointer.released || !pointer.held) {
            if (listener_) listener_->OnDrag(*drag, 2, ref, {});
            receiver->OnEndDrag({ref, {}});
            contact.dragTarget.Reset();
        }
    }
    if (pointer.released) {
        Ref<Button> button = contact.pressedButton;
        contact.pressedButton.Reset();
        if (Button* b = button.Get()) {
            UiRect rect;
            // Released off the button: no click, as on a phone.
            if (RectOf(b->gameObject(), rect) && rect.Contains(pointer.position) && b->interactable) {
                if (listener_ && b->isActiveAndEnabled()) listener_->OnPress(*b);
                b->Press();
            }
        }
    }
    return pointer.held && !pointer.released;
}

bool UiRenderer::WasOnScreen(const GameObject* object) const {
    return std::find(lastTargets_.begin(), lastTargets_.end(), object) != lastTargets_.end();
}

bool UiRenderer::RectOf(const GameObject& object, UiRect& out) const {
    for (const auto& [o, rect] : drawn_)
        if (o == &object) {
            out = rect;
            return true;
        }
    return false;
}

void UiRenderer::SetBottomInset(float pixels) {
    bottomInset_ = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0.0f;
}

glm::vec2 UiRenderer::ToReference(glm::vec2 windowPoint) const {
    return {windowPoint.x / scale_, (area_.max.y - windowPoint.y) / scale_};
}

}  // namespace engine::gl
