/*
 * Plays the state named by "Cat_" plus the field each time the component is enabled. Awake runs
 * before OnEnable, so an unset animator is already looked up by then.
 */
#include "game/cat/CatAnim.h"

#include "engine/anim/Animator.h"
#include "game/cat/CatExtras.h"

namespace GrannyCat {

void CatAnim::Reflect(engine::TypeBuilder<CatAnim>& t) {
    t.Field("anim", &CatAnim::anim).Field("state", &CatAnim::state);
}

void CatAnim::Awake() {
    if (!anim) anim.Reset(gameObject().GetComponent<engine::Animator>());
}

void CatAnim::OnEnable() {
    // The object's path is part of the key, so each cat without an animator gets its own single
    // warning.
    if (engine::Animator* a = anim.Get())
        a->Play("Cat_" + state);
    else
        extras::WarnOnce(kTypeName, "anim." + gameObject().Path(),
                         "\"" + gameObject().Path() + "\" has no animator; it keeps its pose");
}

}  // namespace GrannyCat
