/*
 * Reveals scene objects step by step using timers that call the same method again. Each step
 * checks its counter, shows the objects at that index, advances the counter and schedules the next
 * step only while something is left, so both chains end by themselves. The traffic chain begins in
 * Start; the cat chain waits for its first EnableCats call.
 */
#include "game/cat/TrafficManager.h"

#include <algorithm>
#include <string>

#include "game/cat/CatExtras.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void TrafficManager::Reflect(engine::TypeBuilder<TrafficManager>& t) {
    t.Field("TrafficLine1", &TrafficManager::TrafficLine1)
        .Field("TrafficLine2", &TrafficManager::TrafficLine2)
        .Field("Cat", &TrafficManager::Cat)
        .Field("count", &TrafficManager::count)
        .Field("catCount", &TrafficManager::catCount)
        .Field("time", &TrafficManager::time);
    // These names match the strings passed to Invoke and CancelInvoke below, so a rename has to
    // change both.
    t.Op("EnableTraffic", &TrafficManager::EnableTraffic).Op("EnableCats", &TrafficManager::EnableCats);
}

void TrafficManager::Start() {
    EnableTraffic();
}

void TrafficManager::EnableTraffic() {
    // Lanes of 5 and 3 objects give 3 pairs, so indices 0 to 2 are used and the last two objects
    // of the longer lane are left alone.
    const int pairs = int(std::min(TrafficLine1.size(), TrafficLine2.size()));
    if (TrafficLine1.size() != TrafficLine2.size())
        extras::WarnOnce(kTypeName, "Lanes",
                         "the lanes hold " + std::to_string(TrafficLine1.size()) + " and " +
                             std::to_string(TrafficLine2.size()) +
                             " objects; the traffic stops at the shorter");
    // Empty lanes end here too: pairs is then 0 and a count of 0 already fails the test.
    if (count < 0 || count >= pairs) {
        extras::WarnOnce(kTypeName, "NoPair",
                         "no traffic pair " + std::to_string(count) + " to show; step skipped");
        return;
    }
    game::SetShown(TrafficLine1[size_t(count)], *this, "TrafficLine1", true);
    game::SetShown(TrafficLine2[size_t(count)], *this, "TrafficLine2", true);
    ++count;
    // With 3 pairs and a time of 3 s, the pairs appear 0, 3 and 6 s after the start.
    if (count < pairs) Invoke("EnableTraffic", time);
}

void TrafficManager::EnableCats() {
    // The row is complete (or empty): nothing more to show.
    if (catCount < 0 || catCount >= int(Cat.size())) return;
    game::SetShown(Cat[size_t(catCount)], *this, "Cat", true);
    ++catCount;
    // One row at a time: a second start while the row runs carries on from here.
    CancelInvoke("EnableCats");
    if (catCount < int(Cat.size())) Invoke("EnableCats", kCatSeconds);
}

}  // namespace GrannyCat
