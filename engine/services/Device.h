// Device: the facts the game asks of the phone it runs on, and what it asks the phone to do: open
// a web address, hand the operating system an intent (send an e-mail, share a text, open the
// network settings), copy to the clipboard, show a short notice, quit.
//
// Headless every request is recorded (`openedUrls`, `intents`, `notices`, `clipboard`) for tests and
// scenarios and succeeds. A front end installs `platform` hooks to do the real thing (the desktop
// opens addresses with the system's opener and copies with the system's clipboard).
//
// Rules:
// - Only safe web addresses open (IsSafeWebAddress: non-empty http/https, sane length, no control
//   characters); anything else is refused, logged and shown, and nothing is recorded as opened.
// - Text placed in a link (mail subject and body) is percent-encoded.
// - Every request returns whether it worked; a failure is logged and shown as a notice, never raised.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

enum class IntentKind { Email, Share, NetworkSettings };
const char* IntentKindName(IntentKind kind);

// One intent handed to the operating system, with what it carried.
struct IntentRecord {
    IntentKind kind = IntentKind::Email;
    std::string action;   // "android.intent.action.SENDTO", ... as the phone names it
    std::string uri;      // e-mail: the mailto: link (encoded)
    std::string address;  // e-mail
    std::string subject;  // e-mail
    std::string text;     // e-mail body, or the shared text
    std::string title;    // share sheet title
    // Whether `needle` is in any of the fields above.
    bool Mentions(const std::string& needle) const;
};

// What a front end does for real. An unset hook means "record only" (headless).
struct DevicePlatform {
    std::function<bool(const std::string& address)> openAddress;  // web pages and mailto: links
    std::function<bool(const std::string& text)> setClipboard;
    // Front ends with a share sheet or network settings of their own; unset, the device copies the
    // shared text and shows a notice instead.
    std::function<bool(const std::string& text, const std::string& title)> share;
    std::function<bool()> openNetworkSettings;
};

class Device {
public:
    // [Units: MB]
    int systemMemoryMB = 4096;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    bool focused = true;
    // The screen may dim and lock while idle; games turn it off during play.
    bool screenSleepAllowed = true;

    bool IsOnline() const { return reachability != NetworkReachability::NotReachable; }
    void Quit() { quitRequested = true; }

    // A web page in the system's browser or store app.
    bool OpenURL(const std::string& url);
    // The mail app with a prepared mail ("mailto:" with the address, subject and body encoded).
    bool SendEmail(const std::string& address, const std::string& subject, const std::string& body);
    // The share sheet with `text`, titled `title`.
    bool ShareText(const std::string& text, const std::string& title);
    // The system's Wi-Fi / network settings.
    bool OpenNetworkSettings();
    bool CopyToClipboard(const std::string& text);
    // A short message on screen (the phone's toast); the front end draws the latest one.
    void ShowNotice(const std::string& text);

    DevicePlatform platform;

    std::vector<std::string> openedUrls;
    std::vector<IntentRecord> intents;
    std::vector<std::string> notices;
    std::string clipboard;
    bool quitRequested = false;

private:
    bool OpenAddress(const std::string& address);
};

// mailto:ADDRESS?subject=SUBJECT&body=BODY with each part percent-encoded ("@" kept in the address).
std::string MailtoLink(const std::string& address, const std::string& subject, const std::string& body);

}  // namespace engine
