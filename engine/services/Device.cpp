/*
 * Carries out what the game asks of the phone and records each request that worked. A request goes
 * through its platform hook if one is set; without a hook it is only recorded, or replaced by a
 * clipboard copy or a notice. Records are appended after the hook has succeeded, so openedUrls and
 * intents hold no failed request. Web pages and mail share OpenAddress, but only OpenURL checks
 * the address first.
 */
#include "engine/services/Device.h"

#include "engine/core/Log.h"
#include "engine/services/WebAddress.h"

namespace engine {

namespace {
constexpr const char* kActionSendTo = "android.intent.action.SENDTO";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionWifiSettings = "android.settings.WIFI_SETTINGS";
}  // namespace

const char* IntentKindName(IntentKind kind) {
    switch (kind) {
        case IntentKind::Email:
            return "email";
        case IntentKind::Share:
            return "share";
        case IntentKind::NetworkSettings:
            return "wifi";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

// Case-sensitive substring search over the text fields; kind is not searched. An empty needle
// matches at once, since find returns 0 for it.
bool IntentRecord::Mentions(const std::string& needle) const {
    for (const std::string* field : {&action, &uri, &address, &subject, &text, &title})
        if (field->find(needle) != std::string::npos) return true;
    return false;
}

// Encoding keeps the parts from running into each other: subject "Hi there" and body "1&2" give
// ?subject=Hi%20there&body=1%262, so the ampersand in the body does not start another parameter.
std::string MailtoLink(const std::string& address, const std::string& subject, const std::string& body) {
    return "mailto:" + PercentEncode(address, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

// Does no checking of its own, so callers must pass an address they have checked or built
// themselves.
bool Device::OpenAddress(const std::string& address) {
    if (!platform.openAddress) return true;
    return platform.openAddress(address);
}

bool Device::OpenURL(const std::string& url) {
    std::string why;
    if (!IsSafeWebAddress(url, &why)) {
        // Logged with the reason, never passed on; the address itself may be anything, so it is
        // quoted only after its control characters are gone.
        std::string shown;
        // At most the first 120 bytes are quoted, which bounds the log line however long the
        // refused address is.
        for (char c : url.substr(0, 120))
            shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        Log::Warning("Open URL refused (" + why + "): \"" + shown + "\"");
        ShowNotice("This link cannot be opened.");
        return false;
    }
    if (!OpenAddress(url)) {
        Log::Error("Open URL failed: no browser could open " + url);
        ShowNotice("No browser could open the link.");
        return false;
    }
    openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
    return true;
}

// Calls OpenAddress directly because the check in OpenURL accepts only http and https and would
// refuse a mailto: link.
bool Device::SendEmail(const std::string& address, const std::string& subject, const std::string& body) {
    IntentRecord intent{
        IntentKind::Email, kActionSendTo, MailtoLink(address, subject, body), address, subject, body, {}};
    if (!OpenAddress(intent.uri)) {
        Log::Error("Send e-mail failed: no mail app could open " + intent.uri);
        ShowNotice("No mail app could be opened.");
        return false;
    }
    // Logged before the move below, which may leave intent.uri empty.
    Log::Info("Send e-mail: " + intent.uri);
    intents.push_back(std::move(intent));
    return true;
}

bool Device::ShareText(const std::string& text, const std::string& title) {
    IntentRecord intent{IntentKind::Share, kActionSend, {}, {}, {}, text, title};
    bool ok = false;
    if (platform.share) {
        ok = platform.share(text, title);
    } else {
        // Without a share sheet the text replaces the clipboard content, and the share counts as
        // done if that copy worked.
        ok = CopyToClipboard(text);
        if (ok) ShowNotice("Copied to the clipboard: paste it to share the game.");
    }
    if (!ok) {
        Log::Error("Share failed: " + title);
        ShowNotice("The game could not be shared.");
        return false;
    }
    Log::Info("Share: " + title);
    intents.push_back(std::move(intent));
    return true;
}

bool Device::OpenNetworkSettings() {
    IntentRecord intent{IntentKind::NetworkSettings, kActionWifiSettings, {}, {}, {}, {}, {}};
    if (platform.openNetworkSettings) {
        if (!platform.openNetworkSettings()) {
            Log::Error("Network settings could not be opened");
            ShowNotice("The network settings could not be opened.");
            return false;
        }
    } else {
        // Without a hook the notice stands in for the settings page, and the request is still
        // recorded and reported as successful.
        ShowNotice("Open your system's network settings to connect.");
    }
    Log::Info("Open network settings");
    intents.push_back(std::move(intent));
    return true;
}

bool Device::CopyToClipboard(const std::string& text) {
    // A failed hook returns before the assignment, so clipboard keeps the last text that was
    // copied successfully.
    if (platform.setClipboard && !platform.setClipboard(text)) {
        Log::Error("Copy to the clipboard failed");
        return false;
    }
    clipboard = text;
    return true;
}

void Device::ShowNotice(const std::string& text) {
    notices.push_back(text);
    Log::Info("Notice: " + text);
}

}  // namespace engine
