// Registration of the platform character controller's component types by name.
#pragma once

namespace controller {
void RegisterControllerComponents();
}
