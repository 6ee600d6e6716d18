// Scenario commands on what the game asked the device to do (docs/scenarios.md, "Device"): the
// intents handed to the operating system (`expect intent`, `expect nointent`), the notices shown
// (`expect notice`, `expect nonotice`) and a failing system opener (`device opener`). Opened web
// addresses are the core's `expect url` / `expect nourl`.
#pragma once

namespace engine {
void RegisterDeviceScenarioCommands();
}
