// ConsentService: the consent SDK. The game asks it to update the consent information, whether a
// consent form is available, to load a form and to show it; the service decides the consent status
// from the device's region and the stored answer. It is simulated here: a scriptable consent server
// (region, form availability, one-shot errors) stands in for the real one, and the form waits on
// screen until the player answers it (`Answer`, the desktop's "Privacy choices" panel or a scenario).
//
// Rules:
// - Every callback runs inside `Pump`, never inside the call that caused it. Callbacks queued while
//   Pump delivers wait for the next one.
// - Before the first successful update the status is Unknown and no form is available; a form load
//   then fails.
// - The region decides whether consent is required: in the EEA it is, until the form has been
//   answered (Obtained). The request's debug geography is honoured only when the device's hashed id is
//   in its test-device list, as a real SDK does for test devices.
// - An update while offline fails with an error, as a real SDK's network request would.
// - Accepting or declining both end in Obtained: the player has made a choice. The answer is kept
//   through the storage hooks (beside the saved progress); without them it lives as long as the service.
// - A form shows once; a second Show of the same form, or a Show while another form is up, fails.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class ConsentDebugGeography { Disabled, EEA, NotEEA };
enum class ConsentRegion { Other, EEA };
// What the player chose in the form; stored as its number.
enum class ConsentAnswer { None = 0, Accepted = 1, Declined = 2 };

const char* ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    ConsentDebugGeography debugGeography = ConsentDebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct ConsentFormError {
    int code = 0;
    std::string message;
};
// No value: the step succeeded.
using ConsentError = std::optional<ConsentFormError>;

// The step a scripted error applies to.
enum class ConsentStep { Update, Load, Show };

class ConsentService;

// A loaded consent form. It may outlive the service: Show then fails.
class ConsentForm {
public:
    using DismissedCallback = std::function<void(ConsentError)>;
    // Shows the form; `onDismissed` runs once the player has answered it (or at once, at the next
    // Pump, with an error when it cannot show).
    void Show(DismissedCallback onDismissed);
    int id() const { return id_; }

private:
    friend class ConsentService;
    struct State;
    ConsentForm(std::weak_ptr<State> service, int id) : service_(std::move(service)), id_(id) {}
    std::weak_ptr<State> service_;
    int id_ = 0;
    bool shown_ = false;
};

class ConsentService {
public:
    using UpdateCallback = std::function<void(ConsentError)>;
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, ConsentError)>;

    ConsentService();
    ~ConsentService();
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    // the SDK's calls
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback onDone);
    bool IsConsentFormAvailable() const;
    ConsentStatus GetConsentStatus() const;
    void LoadConsentForm(LoadCallback onDone);

    // Delivers queued answers (the world's services call it at the start of every frame).
    void Pump();

    // the simulated consent server and device
    void SetRegion(ConsentRegion region);
    ConsentRegion region() const;
    void SetFormAvailable(bool available);
    // The next call of that step fails with `message`.
    void FailNext(ConsentStep step, std::string message);
    void SetReachable(bool reachable);
    // This device's hashed id, as a real SDK logs it for the test-device list.
    void SetDeviceHashedId(std::string id);
    const std::string& deviceHashedId() const;
    // Where the answer is kept: `load` returns the stored answer, `save` keeps a new one.
    void SetStorage(std::function<ConsentAnswer()> load, std::function<void(ConsentAnswer)> save);

    // the form on screen
    bool IsFormShowing() const;
    // The player answers the showing form; false when none is showing.
    bool Answer(ConsentAnswer answer);
    ConsentAnswer StoredAnswer() const;
    // The last update's request (tests check what the game asked for).
    const std::optional<ConsentRequestParameters>& lastRequest() const;

private:
    std::shared_ptr<ConsentForm::State> state_;
};

}  // namespace engine
