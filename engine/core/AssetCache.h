// AssetCache: loaded assets (clips, textures, materials, animation controllers) by type and content
// path, shared by everything that refers to them. Shared assets are shared objects: a material changed
// through one reference changes for every object using it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class AssetCache {
public:
    // The cached asset of type T at `path`, or the result of `load(path)` (cached when not null).
    template <class T>
    std::shared_ptr<T> GetOrLoad(std::string_view path,
                                 const std::function<std::shared_ptr<T>(const std::string&)>& load) {
        Key key{std::type_index(typeid(T)), std::string(path)};
        auto it = assets_.find(key);
        if (it != assets_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset = load(key.path);
        if (asset) assets_.emplace(std::move(key), asset);
        return asset;
    }
    template <class T>
    void Put(std::string_view path, std::shared_ptr<T> asset) {
        assets_[Key{std::type_index(typeid(T)), std::string(path)}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> Find(std::string_view path) const {
        auto it = assets_.find(Key{std::type_index(typeid(T)), std::string(path)});
        return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    void Clear() { assets_.clear(); }

private:
    struct Key {
        std::type_index type;
        std::string path;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
    };
    std::map<Key, std::shared_ptr<void>> assets_;
};

}  // namespace engine
