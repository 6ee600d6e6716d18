// The one translation unit that parses scene, prefab and build-list JSON.
#include "engine/data/SceneBuilder.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/data/JsonValue.h"

namespace engine {

using Json = nlohmann::json;

namespace {

Value ToValue(const Json& j) {
    return JsonToValue(j);
}

// Merges an object entry over a prefab's root: plain keys replace, children append, components of
// the same type merge their fields. False with `error` when either side has the wrong shape.
bool MergeOverPrefab(Json& base, const Json& entry, std::string& error) {
    if (!base.is_object()) {
        error = "the prefab's root must be a JSON object";
        return false;
    }
    // The entry side needs no shape check of its own, because Create has already refused an entry
    // that is not an object. Keys the entry leaves out keep the prefab's value.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "prefab") continue;
        if (key == "children") {
            Json& children = base["children"];
            if (!it.value().is_array() || !(children.is_null() || children.is_array())) {
                error = "\"children\" must be a list";
                return false;
            }
            // The entry's children go after the prefab's own. They are never matched by name, so
            // an entry can add a child but not alter one the prefab already has.
            for (const Json& c : it.value()) children.push_back(c);
        } else if (key == "components") {
            Json& components = base["components"];
            if (!it.value().is_array() || !(components.is_null() || components.is_array())) {
                error = "\"components\" must be a list";
                return false;
            }
            for (const Json& c : it.value()) {
                // The entry's components are checked here because the merge itself needs the type
                // name. The prefab's malformed ones are merely passed over below and stay in the
                // merged result, where Create reports them.
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    error = "every component needs a \"type\" name";
                    return false;
                }
                const std::string& type = c["type"].get_ref<const std::string&>();
                const Json* fields = c.contains("fields") ? &c["fields"] : nullptr;
                if (fields && !fields->is_object()) {
                    error = "component " + type + ": \"fields\" must be an object";
                    return false;
                }
                bool merged = false;
                for (Json& bc : components) {
                    // The first component of the same type takes the merge, and the break below
                    // ends the search there.
                    if (!bc.is_object() || !bc.contains("type") || bc["type"] != c["type"]) continue;
                    if (fields) {
                        Json& baseFields = bc["fields"];
                        if (!(baseFields.is_null() || baseFields.is_object())) {
                            error = "component " + type + ": \"fields\" must be an object";
                            return false;
                        }
                        // The merge is one level deep: prefab fields {"speed": 2, "range": 5}
                        // under an entry with {"speed": 3} give {"speed": 3, "range": 5}, while a
                        // field holding a list or an object is replaced whole.
                        for (auto f = fields->begin(); f != fields->end(); ++f)
                            baseFields[f.key()] = f.value();
                    }
                    // Copied without a look at its kind; Create refuses anything but true or false
                    // when it reads the merged component.
                    if (c.contains("enabled")) bc["enabled"] = c["enabled"];
                    merged = true;
                    break;
                }
                // Appended only after the inner loop has ended, since push_back may move the
                // elements that loop walks over.
                if (!merged) components.push_back(c);
            }
        } else {
            // Name, tag, position and the like replace the prefab's value whole, so an entry that
            // sets "position" gives all of it, not single axes.
            base[key] = it.value();
        }
    }
    return true;
}

// Builds one document's objects in two passes. Create makes an object, its components and its
// children, and queues each component's "fields"; once the whole tree exists, SetFields assigns
// them, so a field may refer to an object that comes later in the file. As the LoadContext handed
// to the field setters, it resolves paths among its own new objects first. The first error stops
// everything, and roots() then holds what was made so that Stage can discard it. The document
// given to Build must outlive the call, as the queue points into it.
class Stager : public LoadContext {
public:
    Stager(World& w, std::filesystem::path file) : world_(w), file_(std::move(file)) {}

    World& world() override { return world_; }

    GameObject* FindObject(std::string_view path) override {
        std::string_view p = path;
        if (!p.empty() && p[0] == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        // Without a slash, find gives npos and substr takes the whole path as the root name.
        // "/Car/Wheel" becomes root "Car" and the rest "Wheel".
        std::string_view rootName = p.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != rootName) continue;
            if (slash == std::string_view::npos) return r;
            // A miss below this root does not end the search: another root of the same name may
            // hold the rest of the path.
            if (Transform* t = r->transform().Find(p.substr(slash + 1))) return &t->gameObject();
        }
        // Prefabs and late-loaded groups may refer to objects of the running scene.
        return world_.FindPath(path);
    }

    bool Build(const Json& doc, std::vector<GameObject*>& outRoots, std::string& error) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            error = file_.string() + ": expected an object with an \"objects\" list";
            return false;
        }
        for (const Json& entry : doc["objects"]) {
            GameObject* o = nullptr;
            if (!Create(entry, nullptr, o, error, 0)) return false;
            roots_.push_back(o);
        }
        // Runs only after every entry is created. With roots A and B, a field of A that names
        // "B/Gun" finds it here, where it could not have while A was being made.
        for (auto& p : pending_)
            if (!SetFields(p, error)) return false;
        outRoots = roots_;
        return true;
    }

    std::vector<GameObject*>& roots() { return roots_; }

private:
    // A component waiting for its field values. The fields pointer owns nothing: it points into
    // the document given to Build or into a merged prefab held by keep_. The path is stored for
    // error messages.
    struct PendingComponent {
        Component* component;
        const Json* fields;
        std::string objectPath;
    };

    std::string Where(const std::string& objectPath) const {
        return file_.string() + ": object \"" + objectPath + "\"";
    }

    // A missing key counts as success and leaves `out` as it was, so the caller's initial values
    // serve as the defaults.
    bool Vec3(const Json& j, const char* key, glm::vec3& out, const std::string& path, std::string& error) {
        if (!j.contains(key)) return true;
        Value v = ToValue(j[key]);
        std::string why;
        if (!FieldTraits<glm::vec3>::FromValue(v, out, *this, why)) {
            error = Where(path) + ": \"" + key + "\": " + why;
            return false;
        }
        return true;
    }

    // Makes the object for one entry and, by recursion, its subtree, expanding a prefab reference
    // first. `out` is meaningful only when it returns true. After a failure nothing is undone
    // here: the unfinished root stays in roots_ with its children below it, for Stage to discard.
    bool Create(const Json& rawEntry, Transform* parent, GameObject*& out, std::string& error, int depth) {
        // Roots start at depth 0 and each child adds one. A prefab with a child that names the
        // same prefab would otherwise recurse without end, reading the file again at every level.
        if (depth > 64) {
            error = file_.string() + ": objects nested deeper than 64 levels (a prefab including itself?)";
            return false;
        }
        Json merged;
        const Json* entryPtr = &rawEntry;
        if (!rawEntry.is_object()) {
            error = file_.string() + ": every object entry must be a JSON object";
            return false;
        }
        if (rawEntry.contains("prefab")) {
            if (!rawEntry["prefab"].is_string()) {
                error = file_.string() + ": \"prefab\" must be a resource path string";
                return false;
            }
            const std::string& prefab = rawEntry["prefab"].get_ref<const std::string&>();
            if (Status inside = CheckContentPath(prefab); !inside.ok) {
                error = file_.string() + ": prefab " + inside.message;
                return false;
            }
            std::filesystem::path pf = world_.contentDir() / "prefabs" / (prefab + ".json");
            Result<Json> read = ReadJsonFile(pf);
            if (!read.ok) {
                error = std::move(read.message);
                return false;
            }
            Json& pdoc = read.value;
            // The entry stands for a single object and is merged over a single root, so a prefab
            // with none or several cannot be used.
            if (!pdoc.contains("objects") || !pdoc["objects"].is_array() || pdoc["objects"].size() != 1) {
                error = pf.string() + ": a prefab file must have exactly one root in \"objects\"";
                return false;
            }
            merged = std::move(pdoc["objects"][0]);
            if (std::string why; !MergeOverPrefab(merged, rawEntry, why)) {
                error = file_.string() + ": over prefab \"" + prefab + "\": " + why;
                return false;
            }
            // From here on a plain entry and an expanded one are read alike; comparing this
            // pointer near the end tells which it was.
            entryPtr = &merged;
        }
        const Json& entry = *entryPtr;
        std::string name = "GameObject";
        // Checked by hand rather than left to the try below, because no object exists yet whose
        // path the message could name.
        if (auto n = entry.find("name"); n != entry.end()) {
            if (!n->is_string()) {
                error = file_.string() + ": " +
                        (parent ? "a child of \"" + parent->gameObject().Path() + "\""
                                : std::string("an object")) +
                        ": \"name\" must be a string, not " + n->dump();
                return false;
            }
            name = n->get<std::string>();
        }
        GameObject* o = SceneBuilder::CreateStaged(world_, name, parent);
        out = o;
        // It also lets Stage find the unfinished root if a later step fails. Children are not
        // added, since they go with their root.
        if (!parent) roots_.push_back(o);  // found by references while building
        std::string path = o->Path();
        // get<> throws when a value has the wrong kind, such as "tag": 5. Catching it here adds
        // the object's path to the message; the catch in Stage knows only the file.
        try {
            if (entry.contains("tag")) o->SetTag(entry["tag"].get<std::string>());
            if (entry.contains("layer")) {
                const Json& l = entry["layer"];
                // Read as 64 bits so that the range check sees the real number: 4294967304 cut to
                // 32 bits would be 8 and pass. A value that is not an integer is taken as a layer
                // name, and 8.0, being neither, throws into the catch below.
                int64_t layer =
                    l.is_number_integer() ? l.get<int64_t>() : Layers::NameToLayer(l.get<std::string>());
                if (layer < 0 || layer > 31) {
                    error = Where(path) + ": \"layer\": no such layer " + l.dump();
                    return false;
                }
                o->SetLayer(layer);
            }
            if (entry.contains("active")) SceneBuilder::SetActiveSelf(*o, entry["active"].get<bool>());
        } catch (const Json::exception& e) {
            error = Where(path) + ": " + e.what();
            return false;
        }
        // These are the values an object gets for the keys it leaves out: no offset, no rotation
        // and unit scale.
        glm::vec3 pos(0), euler(0), scale(1);
        if (!Vec3(entry, "position", pos, path, error) || !Vec3(entry, "rotation", euler, path, error) ||
            !Vec3(entry, "scale", scale, path, error))
            return false;
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalRotation(Transform::Euler(euler));
        o->transform().SetLocalScale(scale);

        if (entry.contains("components")) {
            if (!entry["components"].is_array()) {
                error = Where(path) + ": \"components\" must be a list";
                return false;
            }
            for (const Json& ce : entry["components"]) {
                if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string()) {
                    error = Where(path) + ": every component needs a \"type\" name";
                    return false;
                }
                std::string typeName = ce["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (!type) {
                    error = Where(path) + ": unknown component type \"" + typeName + "\"";
                    return false;
                }
                if (!type->create) {
                    error = Where(path) + ": component type \"" + typeName + "\" is abstract";
                    return false;
                }
                Component* c = SceneBuilder::Attach(*o, *type);
                if (ce.contains("enabled")) {
                    if (!ce["enabled"].is_boolean()) {
                        error =
                            Where(path) + ": component " + typeName + ": \"enabled\" must be true or false";
                        return false;
                    }
                    SceneBuilder::SetEnabledFlag(*c, ce["enabled"].get<bool>());
                }
                if (ce.contains("fields")) {
                    if (!ce["fields"].is_object()) {
                        error = Where(path) + ": component " + typeName + ": \"fields\" must be an object";
                        return false;
                    }
                    // Only queued, since the objects these fields refer to may not exist yet. The
                    // address is stored, not a copy, so the document must stay in place until
                    // SetFields has run.
                    pending_.push_back({c, &ce["fields"], path});
                }
            }
        }
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) {
                error = Where(path) + ": \"children\" must be a list";
                return false;
            }
            for (const Json& child : entry["children"]) {
                GameObject* co = nullptr;
                if (!Create(child, &o->transform(), co, error, depth + 1)) return false;
            }
        }
        // A failure return above skips this step and lets the merged document go while the queue
        // still points into it. That does no harm, as Build then stops before the field pass.
        if (entryPtr == &merged) {
            // Keep the merged document alive for the field pass; moving a document keeps its nodes
            // where they are, so the pending field pointers into it stay valid.
            keep_.push_back(std::make_unique<Json>(std::move(merged)));
        }
        // The last element is this very root, because nested calls have a parent and push nothing.
        if (!parent) roots_.pop_back();  // re-added by Build in order
        return true;
    }

    // Assigns one component's queued fields and stops at the first unknown name or refused value.
    // Fields already set stay set, which does not matter because Stage then discards every object.
    bool SetFields(const PendingComponent& p, std::string& error) {
        const TypeInfo& type = p.component->type();
        // nlohmann::json keeps object keys sorted, so fields are set in order of name, not in the
        // order of the file.
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldInfo* f = type.FindField(it.key());
            if (!f) {
                error =
                    Where(p.objectPath) + ": component " + type.name + ": unknown field \"" + it.key() + "\"";
                return false;
            }
            std::string why;
            // Passing this Stager as the context is what lets a setter turn an object path into an
            // object through FindObject.
            if (!f->set(*p.component, ToValue(it.value()), *this, why)) {
                error =
                    Where(p.objectPath) + ": component " + type.name + ": field \"" + it.key() + "\": " + why;
                return false;
            }
        }
        return true;
    }

    World& world_;
    std::filesystem::path file_;
    std::vector<GameObject*> roots_;
    std::vector<PendingComponent> pending_;
    // Owns the merged prefab entries for as long as the Stager lives, because pending_ points into
    // them.
    std::vector<std::unique_ptr<Json>> keep_;
};

}  // namespace

// All or nothing: on success `roots` receives the new roots in file order, and on failure every
// object made so far is discarded and `roots` is left untouched.
LoadStatus SceneBuilder::Stage(World& world, const std::filesystem::path& file,
                               std::vector<GameObject*>& roots) {
    Result<Json> doc = ReadJsonFile(file);
    if (!doc.ok) return Status::Fail(std::move(doc.message));
    Stager stager(world, file);
    std::vector<GameObject*> built;
    std::string error;
    bool ok = false;
    try {
        ok = stager.Build(doc.value, built, error);
    } catch (const Json::exception& e) {
        // A shape no check above foresaw: still the file's fault, reported like the others.
        error = file.string() + ": " + e.what();
    }
    if (!ok) {
        // Walks the Stager's own list, because `built` is filled only at the very end of a
        // successful Build. That list also holds a root whose creation was cut short.
        for (GameObject* r : stager.roots()) world.DiscardStaged(r);
        return LoadStatus::Fail(error);
    }
    roots = std::move(built);
    return {};
}

// Stager has no access to World's private members, but SceneBuilder is a friend, so this and the
// small functions below act for it.
GameObject* SceneBuilder::CreateStaged(World& world, std::string name, Transform* parent) {
    return world.CreateStaged(std::move(name), parent);
}
// Writes the flag and nothing more, so no hooks run while the tree is still being built.
void SceneBuilder::SetActiveSelf(GameObject& object, bool active) {
    object.activeSelf_ = active;
}
// `type.create` must be set; Create refuses an abstract type before it calls this.
Component* SceneBuilder::Attach(GameObject& object, const TypeInfo& type) {
    return object.AttachComponent(type.create(), type);
}
void SceneBuilder::SetEnabledFlag(Component& component, bool enabled) {
    component.enabled_ = enabled;
}

// For roots that a successful Stage handed out and that are not wanted after all. The list is
// emptied so that the caller keeps no pointers to discarded objects, and a second call does
// nothing.
void SceneBuilder::Discard(World& world, std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) world.DiscardStaged(r);
    roots.clear();
}

// Use `out` only when the result is ok: a file that cannot be read or has no "scenes" list leaves
// it unchanged, but a bad entry leaves the scenes listed before it.
LoadStatus SceneBuilder::ReadBuildList(const std::filesystem::path& file, std::vector<SceneEntry>& out) {
    Result<Json> read = ReadJsonFile(file);
    if (!read.ok) return Status::Fail(std::move(read.message));
    const Json& doc = read.value;
    if (!doc.contains("scenes") || !doc["scenes"].is_array())
        return LoadStatus::Fail(file.string() + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}]}");
    out.clear();
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& e = doc["scenes"][i];
        // The kinds are tested before get_ref and get<> are used, as those throw on a mismatch and
        // nothing here catches it. The number in the message counts from 0.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string())
            return LoadStatus::Fail(file.string() + ": scene " + std::to_string(i) +
                                    " needs a \"name\" and a \"file\"");
        if (Status inside = CheckContentPath(e["file"].get_ref<const std::string&>()); !inside.ok)
            return LoadStatus::Fail(file.string() + ": scene " + std::to_string(i) + ": " + inside.message);
        out.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return {};
}

}  // namespace engine
