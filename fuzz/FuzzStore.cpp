// The preference store's file: the input is the database file (a damaged one goes aside, so the
// folder is emptied after each input). The store is opened, read, written and closed.
#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = fuzz::ScratchDir() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    fuzz::WriteFile(dir / "prefs.sqlite", data, size);
    {
        engine::PrefStore::OpenResult r = engine::PrefStore::OpenFile(dir / "prefs.sqlite");
        engine::PrefStore& store = *r.store;
        store.SetInt("CatCoins", store.GetInt("CatCoins") + 1);
        store.SetFloat("TeacherHit", store.GetFloat("TeacherHit") * 0.7f);
        store.CommitFrame();
        store.Flush();
    }
    engine::Log::Clear();
    return 0;
}
