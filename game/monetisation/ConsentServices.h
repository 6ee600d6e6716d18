// ConsentServices: the world's consent SDK (engine::ConsentService). It keeps the form's answer in
// the preference store under kConsentFormAnswerPref, tells the service whether the device is online
// and delivers its queued answers at the start of every frame.
//
// The region and the device's hashed id are settings of the platform: the desktop reads the region
// from its settings file (default: outside the EEA); scenarios set it with `consent region`.
#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/services/consent/ConsentService.h"

namespace game {

class ConsentServices : public engine::WorldSystem {
public:
    explicit ConsentServices(engine::World& world);

    engine::ConsentService& service() { return service_; }

    void OnFrameBegin() override;

private:
    engine::ConsentService service_;
};

}  // namespace game
