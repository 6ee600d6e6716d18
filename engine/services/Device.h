// Device: the facts the game asks of the phone it runs on, and the two things it asks the phone to do
// (open an address, quit). Headless it is a plain record that tests and scenarios set.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Device {
public:
    // [Units: MB]
    int systemMemoryMB = 4096;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    bool focused = true;
    // The screen may dim and lock while idle; games turn it off during play.
    bool screenSleepAllowed = true;

    bool IsOnline() const { return reachability != NetworkReachability::NotReachable; }
    void OpenURL(const std::string& url);
    void Quit() { quitRequested = true; }

    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

}  // namespace engine
