/*
 * Picks the panel the player must answer and the button that answers it. Top scans the world's
 * panels for the winner, and MainButton finds its button, either along the `mainButton` path or by
 * searching the panel's tree.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// Depth-first, in child order: a child's own button is tried before its descendants, and these
// before the next sibling. Inactive branches are skipped whole.
Button* FirstPressable(Transform& t) {
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (Button* b = child->gameObject().GetComponent<Button>();
            b && b->isActiveAndEnabled() && b->interactable)
            return b;
        if (Button* b = FirstPressable(*child)) return b;
    }
    return nullptr;
}

}  // namespace

void ModalPanel::Reflect(TypeBuilder<ModalPanel>& t) {
    t.Field("priority", &ModalPanel::priority)
        .Field("takesPointer", &ModalPanel::takesPointer)
        .Field("mainButton", &ModalPanel::mainButton);
}

Button* ModalPanel::MainButton() const {
    if (mainButton.empty()) return FirstPressable(transform());
    Transform* t = &transform();
    size_t start = 0;
    // Walks one name per turn. For "Box/Ok" (size 6), `end` is 3 and then 6; `start` goes 0, 4, 7
    // and the loop stops. A name not found leaves `t` null, which also stops it.
    while (t && start <= mainButton.size()) {
        const size_t end = std::min(mainButton.find('/', start), mainButton.size());
        const std::string_view name = std::string_view(mainButton).substr(start, end - start);
        Transform* next = nullptr;
        for (Transform* child : t->children())
            if (child->gameObject().name() == name) next = child;
        t = next;
        start = end + 1;
    }
    if (!t) return nullptr;
    Button* b = t->gameObject().GetComponent<Button>();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

ModalPanel* ModalPanel::Top(const World& world, std::vector<ModalPanel*>& scratch, bool pointerOnly) {
    scratch.clear();
    world.FindObjectsOfType<ModalPanel>(scratch);
    ModalPanel* top = nullptr;
    for (ModalPanel* m : scratch) {
        if (!m->isActiveAndEnabled() || (pointerOnly && !m->takesPointer)) continue;
        // `>=` lets a later panel of equal priority replace an earlier one, so the result relies
        // on the order in which the world lists them.
        if (!top || m->priority >= top->priority) top = m;
    }
    return top;
}

void RegisterModalPanel() {
    RegisterComponent<ModalPanel>();
}

}  // namespace engine
