// Scenario expectations on what the game asked the device to do (docs/scenarios.md, "Device"):
//   expect url "ADDRESS"                        the device opened this web address
//   expect nourl "ADDRESS"                      it did not
//   expect intent email|share|wifi ["TEXT"]     an intent of that kind was handed over (carrying TEXT)
//   expect nointent email|share|wifi ["TEXT"]   none was
//   expect notice "SUBSTRING"                   a notice containing it was shown
//   device opener fail|ok                       the device's opener fails from now on / works again
#pragma once

namespace engine {
void RegisterDeviceScenarioCommands();
}
