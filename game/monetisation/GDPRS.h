// GDPRS: runs the consent SDK's flow when its scene starts. It asks for the current consent
// information (debug geography the EEA, honoured only for the test devices listed), loads the
// consent form when one is available and shows it while consent is required; after each successful
// dismissal it loads a fresh form, which shows again only if consent is still required. The first
// error (update, load or show) is logged as an error and ends the flow for this run; the game goes on.
//
// The form's answer reaches no ad network: network M is always told the user consented.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/services/consent/ConsentService.h"

namespace game {

class GDPRS : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GDPRS";

    // Hashed ids of the test devices for which the debug geography applies (a setting of the scene).
    std::vector<std::string> TestDeviceHashedIds;

    std::shared_ptr<engine::ConsentForm> _consentForm;  // the last form loaded; none until a load succeeds

    void Start() override;

    void LoadConsentForm();
    void OnConsentInfoUpdated(engine::ConsentError error);
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, engine::ConsentError error);
    void OnShowForm(engine::ConsentError error);

    static void Reflect(engine::TypeBuilder<GDPRS>& t);

private:
    engine::ConsentService& Service();
};

}  // namespace game
