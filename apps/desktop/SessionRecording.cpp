/*
 * Keeps a session's recorder reachable from the places where a process can die, and writes its
 * contents out on request or in a crash. Begin fills fixed path buffers, starts the recorder and,
 * if no other recording holds them, installs handlers for fatal signals and std::terminate, which
 * find the recorder through gRecording. A crash also leaves a note naming its file, which
 * TakeCrashNote reads and deletes at a later start.
 */
#include "apps/desktop/SessionRecording.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/monetisation/AdServices.h"

namespace app {

namespace {

// What the crash handlers need, set up front: they may not allocate.
SessionRecording* gRecording = nullptr;
// An uncaught exception goes through OnTerminate and then abort, whose SIGABRT can reach
// OnFatalSignal too; this flag makes the second attempt return false, so nothing is written or
// announced twice.
std::atomic<bool> gCrashSaved{false};
char gCrashFile[4096];
char gCrashFolder[4096];
char gCrashNote[4096];  // names the crash file, for the next start to tell the player
std::terminate_handler gPreviousTerminate = nullptr;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
alignas(16) char gSignalStack[64 * 1024];  // a stack overflow still gets its file written

// Async-signal-safe; a failed write has nowhere better to be told.
void WriteText(int fd, const char* text) {
    if (::write(fd, text, std::strlen(text)) < 0) return;
}

void Say(const char* text) {
    WriteText(STDERR_FILENO, text);
}

// Async-signal-safe: open, write, close; no allocation.
bool WriteCrashFile() {
    if (!gRecording || gCrashSaved.exchange(true)) return false;
    ::mkdir(gCrashFolder, 0755);
    const int fd = ::open(gCrashFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Leaves before the note is written, so the next start never names a file that could not be
    // opened.
    if (fd < 0) return false;
    const bool ok = gRecording->recorder().WriteTo(fd);
    ::close(fd);
    // A player who started the game from a menu never sees stderr: the next start says it.
    const int note = ::open(gCrashNote, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (note >= 0) {
        WriteText(note, gCrashFile);
        ::close(note);
    }
    return ok;
}

void OnFatalSignal(int signal) {
    if (WriteCrashFile()) {
        Say("prank: the game crashed; the last minutes of play are saved in ");
        Say(gCrashFile);
        Say("\nprank: send that file with your report (it replays with prank --headless --scenario FILE)\n");
    }
    // With the default action back, raising the signal again ends the process with its original
    // cause, so the parent sees a crash rather than a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Runs as ordinary code rather than in a signal handler, so it may build strings and open a
// message box. `what` keeps its default when no exception is active or when the thrown object is
// not a std::exception.
void OnTerminate() {
    std::string what = "an unknown error";
    if (std::exception_ptr e = std::current_exception()) try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    if (WriteCrashFile()) {
        const std::string message = "The game stopped on an error (" + what +
                                    ").\n\nThe last minutes of play are saved in\n" + gCrashFile +
                                    "\n\nPlease send that file with your report.";
        std::fprintf(stderr, "prank: %s\n", message.c_str());
        SDL_SetRelativeMouseMode(SDL_FALSE);  // a pointer captured for looking could not reach OK
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Prank Game", message.c_str(), nullptr);
    }
    // The abort below covers both a missing previous handler and one that returns.
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

void InstallCrashHandlers() {
    stack_t stack{};
    stack.ss_sp = gSignalStack;
    stack.ss_size = sizeof gSignalStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_ONSTACK moves the handler to gSignalStack, since an overflowed stack has no room for it.
    // SA_RESETHAND restores the default action on entry, so a second fault of the same kind inside
    // the handler ends the process instead of looping. SA_NODEFER leaves the signal unblocked, so
    // the raise in OnFatalSignal acts at once.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int s : kFatalSignals) sigaction(s, &action, nullptr);
    gPreviousTerminate = std::set_terminate(OnTerminate);
}

void RemoveCrashHandlers() {
    for (int s : kFatalSignals) std::signal(s, SIG_DFL);
    std::set_terminate(gPreviousTerminate);
}

// 20261225-113604: the local time, for file names.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Taking the array by reference keeps `sizeof to` at 4096; a plain pointer would give the
// pointer's size. Longer text is cut and still terminated.
void CopyTo(char (&to)[4096], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
}

}  // namespace

SessionRecording::SessionRecording() = default;

SessionRecording::~SessionRecording() {
    // Only the recording that owns the handlers removes them, and it does so before recorder_ is
    // destroyed, because they write through it.
    if (gRecording == this) {
        RemoveCrashHandlers();
        gRecording = nullptr;
    }
    // The subscribed callback captures `this`, so it must not outlive this object. The world has
    // to be alive here if Begin was called.
    if (world_ && configToken_)
        if (auto* services = world_->FindSystem<game::AdServices>())
            services->remoteConfig().onFetchCompleted.Unsubscribe(configToken_);
}

void SessionRecording::Begin(engine::World& world, const std::string& scene, uint64_t seed,
                             bool consentRegionEea, const std::filesystem::path& folder) {
    world_ = &world;
    folder_ = folder;
    // The stamp is taken now because a signal handler could not format one, so the name carries
    // the session's start time, not the crash's.
    crashFile_ = folder / ("crash-" + Stamp() + ".scn");
    CopyTo(gCrashFile, crashFile_.string());
    CopyTo(gCrashFolder, folder.string());
    CopyTo(gCrashNote, (folder / kCrashNoteName).string());
    recorder_.Begin(world, scene, seed, {consentRegionEea ? "consent region eea" : "consent region other"});
    // A default-origin answer is recorded as empty text; other origins keep the configuration's
    // source.
    configToken_ = world.GetSystem<game::AdServices>().remoteConfig().onFetchCompleted.Subscribe(
        [this](const engine::ConfigFetchResponse& answer) {
            recorder_.ConfigAnswer(answer.origin == engine::ConfigOrigin::Default ? std::string_view()
                                                                                  : answer.config.Source());
        });
    // The buffers and recorder are ready by now, so a signal arriving right after installation
    // finds them filled.
    if (!gRecording) {
        gRecording = this;
        InstallCrashHandlers();
    }
}

std::string SessionRecording::TakeCrashNote(const std::filesystem::path& folder) {
    const auto note = folder / kCrashNoteName;
    std::ifstream in(note);
    if (!in) return {};
    std::string file;
    std::getline(in, file);
    in.close();
    std::error_code ec;
    // Deleting the note is what makes the message appear once; the error_code overload keeps a
    // failed delete from throwing.
    std::filesystem::remove(note, ec);
    return file.empty() ? std::string() : "The last session crashed; its recording is in " + file;
}

std::string SessionRecording::Save() {
    if (!recorder_.recording()) return "Nothing is being recorded";
    // The first save has no suffix and the second ends in "-2", so two saves within one second get
    // different names. saved_ grows only on success, so a failed save does not use up a number.
    const auto file =
        folder_ / ("session-" + Stamp() + (saved_ ? "-" + std::to_string(saved_ + 1) : "") + ".scn");
    std::string error;
    if (!recorder_.Save(file, error)) return "Recording not saved: " + error;
    ++saved_;
    std::fprintf(stderr, "prank: recording saved in %s\n", file.string().c_str());
    return "Recording saved: " + file.string();
}

void SessionRecording::OnPress(engine::Button& button) {
    recorder_.Press(button.gameObject());
}

// The phase arrives as a plain int and is cast unchecked, so callers must pass a DragPhase value.
void SessionRecording::OnDrag(engine::Component& receiver, int phase, glm::vec2 position, glm::vec2 delta) {
    recorder_.Drag(receiver.gameObject(), engine::DragPhase(phase), position, delta);
}

}  // namespace app
