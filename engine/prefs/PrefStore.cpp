#include "engine/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/PrefDatabase.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "prank-game";
constexpr const char* kFileName = "prefs.sqlite";

const char* TypeName(PrefType type) {
    return type == PrefType::Int ? "int" : "float";
}

}  // namespace

const char* PrefOpenStatusName(PrefOpenStatus status) {
    switch (status) {
        case PrefOpenStatus::Opened:
            return "opened";
        case PrefOpenStatus::Created:
            return "created";
        case PrefOpenStatus::ReplacedDamaged:
            return "replaced damaged file";
        case PrefOpenStatus::MemoryOnly:
            return "memory only";
    }
    return "?";
}

std::unique_ptr<PrefStore> PrefStore::OpenMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr));
}

PrefStore::OpenResult PrefStore::OpenFile(const fs::path& path) {
    OpenResult result;
    const std::string name = path.string();
    auto memoryOnly = [&](std::string message) {
        result.store = OpenMemory();
        result.status = PrefOpenStatus::MemoryOnly;
        result.message = std::move(message) + "; preferences will not be saved this session";
        Log::Error(result.message);
        return std::move(result);
    };

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    PrefDatabase::Inspection inspection = PrefDatabase::Inspect(path);
    switch (inspection.state) {
        case PrefDatabase::FileState::Unavailable:
            return memoryOnly("Preference store " + name + " cannot be opened (" + inspection.reason +
                              "); the file was left untouched");
        case PrefDatabase::FileState::Damaged: {
            Result<fs::path> aside = PrefDatabase::MoveAside(path);
            if (!aside.ok)
                return memoryOnly("Preference store " + name + " is damaged (" + inspection.reason +
                                  ") and could not be moved aside (" + aside.message + ")");
            result.asidePath = *aside;
            result.status = PrefOpenStatus::ReplacedDamaged;
            result.message = "Preference store " + name + " is damaged (" + inspection.reason +
                             "); kept it as " + aside->string() + " and started an empty store";
            Log::Error(result.message);
            break;
        }
        case PrefDatabase::FileState::Missing:
        case PrefDatabase::FileState::Empty:
            result.status = PrefOpenStatus::Created;
            result.message = "Preference store " + name + " created";
            break;
        case PrefDatabase::FileState::Ours:
            result.status = PrefOpenStatus::Opened;
            result.message = "Preference store " + name + " opened";
            break;
    }

    Result<std::unique_ptr<PrefDatabase>> db = PrefDatabase::Open(path);
    if (!db.ok) {
        std::string kept =
            result.asidePath.empty() ? "" : "; the damaged file is kept as " + result.asidePath.string();
        return memoryOnly("Preference store " + name + " cannot be opened (" + db.message + ")" + kept);
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(std::move(db.value)));
    Status loaded =
        store->db->Load([&](std::string_view key, PrefType type, std::int32_t intValue, float floatValue) {
            Entry& e = store->entries[std::string(key)];
            e.type = type;
            e.intValue = intValue;
            e.floatValue = floatValue;
        });
    if (!loaded.ok) {
        // Running on with half the values would let the next writes bury the saved ones.
        store->db.reset();
        return memoryOnly("Preference store " + name + " cannot be read (" + loaded.message +
                          "); the file was left untouched");
    }
    result.store = std::move(store);
    if (result.status != PrefOpenStatus::ReplacedDamaged)
        Log::Info(result.message + " (" + std::to_string(result.store->entries.size()) + " keys)");
    return result;
}

fs::path PrefStore::DefaultPath() {
    fs::path base;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = home && *home ? fs::path(home) / ".local" / "share" : fs::current_path();
    }
    fs::path folder = base / kAppFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Preference folder " + folder.string() + " cannot be created: " + ec.message());
    return folder / kFileName;
}

PrefStore::PrefStore(std::unique_ptr<PrefDatabase> database) : db(std::move(database)) {}

PrefStore::~PrefStore() {
    CommitFrame();
    if (!dirty.empty())
        Log::Error("Preference store " + db->Path().string() + ": " + std::to_string(dirty.size()) +
                   " changed keys could not be saved before closing");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (it->second.type != PrefType::Int) {
        WarnTypeMismatch(*it, PrefType::Int);
        return defaultValue;
    }
    return it->second.intValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (it->second.type != PrefType::Float) {
        WarnTypeMismatch(*it, PrefType::Float);
        return defaultValue;
    }
    return it->second.floatValue;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Write(key, PrefType::Int).intValue = value;
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Write(key, PrefType::Float).floatValue = value;
}

bool PrefStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

PrefStore::Entry& PrefStore::Write(std::string_view key, PrefType type) {
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::string(key), Entry{}).first;
    Entry& e = it->second;
    e.type = type;
    if (db && !e.dirty) {
        e.dirty = true;
        dirty.push_back(&*it);
    }
    return e;
}

void PrefStore::WarnTypeMismatch(Map::value_type& item, PrefType requested) {
    if (item.second.typeWarned) return;
    item.second.typeWarned = true;
    Log::Warning("Preference \"" + item.first + "\" holds " + TypeName(item.second.type) + ", read as " +
                 TypeName(requested) + ": returning the default");
}

void PrefStore::CommitFrame() {
    if (dirty.empty()) return;
    Status saved = db->Begin();
    for (std::size_t i = 0; saved.ok && i < dirty.size(); ++i) {
        const Entry& e = dirty[i]->second;
        saved = db->Put(dirty[i]->first, e.type, e.intValue, e.floatValue);
    }
    if (saved.ok) saved = db->Commit();
    if (!saved.ok) {
        db->Rollback();
        if (!commitFailing)
            Log::Error("Preference store " + db->Path().string() + ": could not save " +
                       std::to_string(dirty.size()) + " changed keys (" + saved.message +
                       "); keeping them in memory and retrying every frame");
        commitFailing = true;
        return;
    }
    for (Map::value_type* item : dirty) item->second.dirty = false;
    dirty.clear();
    if (commitFailing) Log::Info("Preference store " + db->Path().string() + ": saving again");
    commitFailing = false;
}

void PrefStore::Flush() {
    CommitFrame();
    if (!db) return;
    if (Status flushed = db->Checkpoint(); !flushed.ok)
        Log::Error("Preference store flush: " + flushed.message);
}

}  // namespace engine
