#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLoadContext.h"
#include "engine/ui/ModalPanel.h"

namespace engine {

void Image::SetFillAmount(float f) {
    if (!std::isfinite(f)) f = 0;
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("color", &Image::color)
        .Field("sprite", &Image::sprite)
        .Field("raycastTarget", &Image::raycastTarget);
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

namespace {
// Parses a binding and checks it now, so a typo fails the load instead of a later click. The caller
// passes `extraArgs` arguments of its own after the bound ones.
bool ParseCall(const Value& v, UiCall& out, LoadContext& ctx, std::string& error, int extraArgs) {
    if (!v.IsObject())
        return detail::FailType(v, "a call {\"target\", \"component\", \"op\", \"args\"}", error);
    const Value* target = v.Find("target");
    const Value* comp = v.Find("component");
    const Value* op = v.Find("op");
    if (!target || !comp || !op || !comp->IsString() || !op->IsString()) {
        error = "a call needs \"target\" (object path), \"component\" and \"op\"";
        return false;
    }
    out.anyOfType = target->IsString() && target->AsString() == "*";
    if (out.anyOfType)
        out.target.Reset(nullptr);
    else if (!FieldTraits<Ref<GameObject>>::FromValue(*target, out.target, ctx, error))
        return false;
    out.component = comp->AsString();
    out.op = op->AsString();
    out.args.clear();
    if (const Value* args = v.Find("args")) {
        if (!args->IsArray()) return detail::FailType(*args, "a list of arguments", error);
        out.args = args->AsArray();
    }
    GameObject* o = out.target.Get();
    Component* c = o ? o->GetComponent(out.component) : nullptr;
    const TypeInfo* type = c ? &c->type() : TypeRegistry::Find(out.component);
    if (!type) {
        error = "unknown component type \"" + out.component + "\"";
        return false;
    }
    const OpInfo* info = type->FindOp(out.op);
    if (!info) {
        error = type->name + " has no operation \"" + out.op + "\"";
        return false;
    }
    if (info->arity != int(out.args.size()) + extraArgs) {
        error = type->name + "." + out.op + " takes " + std::to_string(info->arity) +
                " argument(s), the call gives " + std::to_string(out.args.size()) +
                (extraArgs ? " and the button's state" : "");
        return false;
    }
    return true;
}
}  // namespace

bool FieldTraits<UiCall>::FromValue(const Value& v, UiCall& out, LoadContext& ctx, std::string& error) {
    return ParseCall(v, out, ctx, error, 0);
}

bool FieldTraits<HoldCall>::FromValue(const Value& v, HoldCall& out, LoadContext& ctx, std::string& error) {
    return ParseCall(v, out, ctx, error, 1);
}

Value FieldTraits<UiCall>::ToValue(const UiCall& c) {
    Value::Object o;
    o["target"] = c.anyOfType ? Value(std::string("*")) : c.target ? Value(c.target->Path()) : Value();
    o["component"] = Value(c.component);
    o["op"] = Value(c.op);
    o["args"] = Value(c.args);
    return Value(std::move(o));
}

namespace {
// Calls each binding on its target; a gone target or a missing component is logged and skipped.
// `kind` and `owner` name the caller in warnings; the name is only built when one is written.
void CallBindings(World& world, const char* kind, const GameObject& owner, const std::vector<UiCall>& calls,
                  const Value* extraArg, std::vector<Value>& args) {
    auto who = [&] { return std::string(kind) + " " + owner.Path(); };
    WorldLoadContext ctx(world);
    for (const UiCall& call : calls) {
        Component* c = nullptr;
        if (call.anyOfType) {
            // Found when pressed: it may live on from an earlier scene, or come and go.
            c = world.FindComponentByTypeName(call.component, true);
            if (!c) {
                // Expected when a scene runs without the start-up scene that makes it.
                Log::InfoOnce("UiCall.any." + call.component,
                              who() + ": no " + call.component + " is alive; its call is skipped");
                continue;
            }
        } else {
            GameObject* target = call.target.Get();
            if (!target) {
                Log::Warning(who() + ": call target is gone");
                continue;
            }
            c = target->GetComponent(call.component);
            if (!c) {
                Log::Warning(who() + ": " + target->Path() + " has no " + call.component);
                continue;
            }
        }
        if (!extraArg) {
            c->CallOp(call.op, call.args, &ctx);
            continue;
        }
        args = call.args;
        args.push_back(*extraArg);
        c->CallOp(call.op, args, &ctx);
    }
}
}  // namespace

bool HoldButton::SetHeld(bool held) {
    if (held && (!isActiveAndEnabled() || !interactable)) {
        Log::Warning("HoldButton " + gameObject().Path() +
                     " is not pressable now (inactive, disabled or not interactable)");
        return false;
    }
    if (held != held_) Report(held);
    return true;
}

void HoldButton::OnDisable() {
    if (held_) Report(false);
}

void HoldButton::Report(bool held) {
    held_ = held;
    // Copy: a bound operation may change the bindings or destroy the button.
    std::vector<UiCall> calls(onHold.begin(), onHold.end());
    const Value state(held);
    std::vector<Value> args;
    CallBindings(world(), "HoldButton", gameObject(), calls, &state, args);
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !interactable) {
        Log::Warning("Button " + gameObject().Path() +
                     " is not pressable now (inactive, disabled or not interactable)");
        return false;
    }
    // Copy: a bound operation may change the bindings or destroy the button. The copies go into
    // buffers the button keeps, so a press allocates nothing once the button was pressed before; a
    // press from inside a bound operation (the same button again) copies into buffers of its own.
    // The buffers are moved out for the press and back after it, only while the button still stands:
    // an operation that destroys it (a scene load) must not leave the press running on freed memory.
    Pressing copy = pressDepth_ == 0 ? std::move(pressing_) : Pressing{};
    copy.calls = onClick;
    copy.listeners = listeners_;
    const Ref<Button> self(this);
    World& w = world();
    GameObject& object = gameObject();
    ++pressDepth_;
    CallBindings(w, "Button", object, copy.calls, nullptr, copy.args);
    for (auto& l : copy.listeners) l();
    if (Button* still = self.Get())
        if (--still->pressDepth_ == 0) still->pressing_ = std::move(copy);
    return true;
}

void RegisterUiComponents() {
    RegisterComponent<Canvas>();
    RegisterComponent<RectTransform>();
    RegisterComponent<Text>();
    RegisterComponent<Image>();
    RegisterComponent<Button>();
    RegisterComponent<HoldButton>();
    RegisterModalPanel();
}

}  // namespace engine
