// The stock of charges shared by the poop and pee buttons: read from the store with its guards,
// written and flushed at once, and the swap between the action button and the watch-a-video button.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace ChefMouse {

// A full stock of 0 or less would leave the bar dividing by zero: taken as 1, and logged.
int SaneMaximum(int maximum, const engine::Component& owner, std::string_view field);

// The stored charges under `key`, or `maximum` when none is stored; a stored value outside
// 0..maximum (an older build's larger stock, a damaged store) is clamped and logged.
int ReadStock(engine::Component& owner, std::string_view key, int maximum);

// Stores the charges and flushes the store, so a crash right after loses nothing.
void StoreStock(engine::Component& owner, std::string_view key, int charges);

// Shows the video button and hides the action button when `empty`, the other way round otherwise.
void ShowStockButtons(const engine::Ref<engine::Button>& action, const engine::Ref<engine::Button>& video,
                      const engine::Component& owner, std::string_view actionField, bool empty);

}  // namespace ChefMouse
