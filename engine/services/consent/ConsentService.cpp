/*
 * Plays out the consent flow on one State, which the service owns and a loaded form reaches
 * through a weak pointer. A call settles its result at once, then posts a closure to the State's
 * queue, and Pump runs it later. The scripted server and device fields (region,
 * formAvailableOnServer, reachable) stay apart from what the game has been told (updated, eea,
 * formAvailable), which changes only when a successful update is delivered. A full pass is
 * therefore update, Pump, load, Pump, Show, Answer, Pump.
 */
#include "engine/services/consent/ConsentService.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Error codes as a real SDK numbers them: internal, invalid operation, network, timeout.
constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 3;
constexpr int kNetworkError = 2;
}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "not required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

struct ConsentForm::State {
    ConsentRegion region = ConsentRegion::Other;
    bool formAvailableOnServer = true;
    bool reachable = true;
    std::string deviceHashedId = "SIMULATED-DEVICE";
    // One pending scripted error per step, indexed by the ConsentStep number, so the length must
    // match that enum.
    std::optional<std::string> nextError[3];

    bool updated = false;
    bool eea = false;
    bool formAvailable = false;
    ConsentAnswer memoryAnswer = ConsentAnswer::None;
    std::function<ConsentAnswer()> load;
    std::function<void(ConsentAnswer)> save;
    std::optional<ConsentRequestParameters> lastRequest;

    // Ids are pre-incremented from 0, so the first form gets 1 and 0 stays free to mean none in
    // showingForm.
    int lastFormId = 0;
    int showingForm = 0;  // 0: none
    ConsentForm::DismissedCallback onDismissed;

    std::deque<std::function<void()>> queue;

    ConsentAnswer Stored() const { return load ? load() : memoryAnswer; }

    // The tests run in order of knowledge, as eea means nothing before an update. The stored
    // answer is read afresh on each call, so the status can turn to Obtained before the dismissal
    // callback has been pumped.
    ConsentStatus Status() const {
        if (!updated) return ConsentStatus::Unknown;
        if (!eea) return ConsentStatus::NotRequired;
        return Stored() == ConsentAnswer::None ? ConsentStatus::Required : ConsentStatus::Obtained;
    }

    std::optional<std::string> TakeError(ConsentStep step) {
        std::optional<std::string> error = std::move(nextError[int(step)]);
        // A moved-from optional still holds a value, so without the reset the error would strike
        // again on later calls.
        nextError[int(step)].reset();
        return error;
    }

    void Post(std::function<void()> call) { queue.push_back(std::move(call)); }
};

void ConsentForm::Show(DismissedCallback onDismissed) {
    std::shared_ptr<State> s = service_.lock();
    // Failures are answered through the queue. The callback is moved out of the parameter, so fail
    // may run only once per Show.
    auto fail = [&](std::string message) {
        if (!s) return;  // the service is gone: there is no one to answer
        s->Post([cb = std::move(onDismissed), message = std::move(message)] {
            if (cb) cb(ConsentFormError{kInvalidOperation, message});
        });
    };
    if (!s) return;
    // No failing path sets shown_, so a form refused here, or because another one is up, can still
    // be shown later.
    if (std::optional<std::string> error = s->TakeError(ConsentStep::Show)) return fail(*error);
    if (shown_) return fail("This consent form has already been shown; load a new one.");
    if (s->showingForm != 0) return fail("Another consent form is already showing.");
    shown_ = true;
    s->showingForm = id_;
    s->onDismissed = std::move(onDismissed);
}

ConsentService::ConsentService() : state_(std::make_shared<ConsentForm::State>()) {}
ConsentService::~ConsentService() = default;

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              UpdateCallback onDone) {
    ConsentForm::State& s = *state_;
    s.lastRequest = parameters;
    // Taken before the network test, so a scripted error is used up and its message wins even
    // while offline. On failure the results of an earlier update stay in force.
    std::optional<std::string> error = s.TakeError(ConsentStep::Update);
    if (!error && !s.reachable)
        error = "The consent information could not be updated: no network connection.";
    if (error) {
        s.Post([cb = std::move(onDone), message = *error] {
            if (cb) cb(ConsentFormError{kNetworkError, message});
        });
        return;
    }
    const ConsentDebugSettings& debug = parameters.debugSettings;
    const bool testDevice = std::find(debug.testDeviceHashedIds.begin(), debug.testDeviceHashedIds.end(),
                                      s.deviceHashedId) != debug.testDeviceHashedIds.end();
    // The result is fixed now and applied at the Pump, so a SetRegion call in between has no
    // effect until the next update. A listed test device with region Other and debug geography EEA
    // gets eea = true; unlisted, it keeps false.
    bool eea = s.region == ConsentRegion::EEA;
    if (testDevice && debug.debugGeography == ConsentDebugGeography::EEA) eea = true;
    if (testDevice && debug.debugGeography == ConsentDebugGeography::NotEEA) eea = false;
    const bool available = s.formAvailableOnServer;
    // The closure sits in the queue that State itself owns, so a shared pointer here would form a
    // cycle and keep State alive.
    std::weak_ptr<ConsentForm::State> weak = state_;
    s.Post([weak, cb = std::move(onDone), eea, available] {
        if (std::shared_ptr<ConsentForm::State> st = weak.lock()) {
            st->updated = true;
            st->eea = eea;
            st->formAvailable = available;
        }
        if (cb) cb(std::nullopt);
    });
}

bool ConsentService::IsConsentFormAvailable() const {
    return state_->updated && state_->formAvailable;
}

ConsentStatus ConsentService::GetConsentStatus() const {
    return state_->Status();
}

void ConsentService::LoadConsentForm(LoadCallback onDone) {
    ConsentForm::State& s = *state_;
    std::optional<std::string> error = s.TakeError(ConsentStep::Load);
    if (!error && !s.updated) error = "Consent information has not been updated yet.";
    // formAvailable is the copy from the last delivered update, so a SetFormAvailable call shows
    // here only after another update and Pump.
    if (!error && !s.formAvailable) error = "No consent form is available.";
    if (error) {
        s.Post([cb = std::move(onDone), message = *error] {
            if (cb) cb(nullptr, ConsentFormError{kInternalError, message});
        });
        return;
    }
    std::shared_ptr<ConsentForm> form(new ConsentForm(state_, ++s.lastFormId));
    s.Post([cb = std::move(onDone), form] {
        if (cb) cb(form, std::nullopt);
    });
}

void ConsentService::Pump() {
    std::deque<std::function<void()>> due;
    due.swap(state_->queue);
    // Keep the state alive while callbacks run, even if one of them destroys the service's owner.
    std::shared_ptr<ConsentForm::State> keep = state_;
    for (std::function<void()>& call : due) call();
}

void ConsentService::SetRegion(ConsentRegion region) {
    state_->region = region;
}
ConsentRegion ConsentService::region() const {
    return state_->region;
}
void ConsentService::SetFormAvailable(bool available) {
    state_->formAvailableOnServer = available;
}
void ConsentService::FailNext(ConsentStep step, std::string message) {
    state_->nextError[int(step)] = std::move(message);
}
void ConsentService::SetReachable(bool reachable) {
    state_->reachable = reachable;
}
void ConsentService::SetDeviceHashedId(std::string id) {
    state_->deviceHashedId = std::move(id);
}
const std::string& ConsentService::deviceHashedId() const {
    return state_->deviceHashedId;
}
void ConsentService::SetStorage(std::function<ConsentAnswer()> load,
                                std::function<void(ConsentAnswer)> save) {
    state_->load = std::move(load);
    state_->save = std::move(save);
}

bool ConsentService::IsFormShowing() const {
    return state_->showingForm != 0;
}

bool ConsentService::Answer(ConsentAnswer answer) {
    ConsentForm::State& s = *state_;
    if (s.showingForm == 0 || answer == ConsentAnswer::None) return false;
    if (s.save)
        s.save(answer);
    else
        s.memoryAnswer = answer;
    // Cleared before the callback is delivered, so the callback may show another form.
    s.showingForm = 0;
    s.Post([cb = std::move(s.onDismissed)] {
        if (cb) cb(std::nullopt);
    });
    s.onDismissed = nullptr;
    return true;
}

ConsentAnswer ConsentService::StoredAnswer() const {
    return state_->Stored();
}

const std::optional<ConsentRequestParameters>& ConsentService::lastRequest() const {
    return state_->lastRequest;
}

}  // namespace engine
