// TrafficManager: brings an outdoor street to life. When it starts it shows the traffic of its two
// lanes one pair at a time, `time` seconds apart; a scene event (EnableCats) starts a row of cats
// that appear one at a time, 2 s apart. Lanes of different lengths stop at the shorter one.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace GrannyCat {

class TrafficManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TrafficManager";
    static void Reflect(engine::TypeBuilder<TrafficManager>& t);

    static constexpr float kCatSeconds = 2;  // [Units: s] between two cats of the row

    std::vector<engine::Ref<engine::GameObject>> TrafficLine1;
    std::vector<engine::Ref<engine::GameObject>> TrafficLine2;  // as long as TrafficLine1
    std::vector<engine::Ref<engine::GameObject>> Cat;
    int count = 0;     // pairs shown
    int catCount = 0;  // cats shown
    float time = 3;    // [Units: s] [Limit: >= 0] between two pairs

    void EnableTraffic();
    void EnableCats();

    void Start() override;
};

}  // namespace GrannyCat
