/*
 * Runs a timed whack-a-mole booth as a chain of tweens and named timers. Entering the trigger
 * offers the play button, PlayGame starts the clock, and StartGame picks a first mole and enters
 * the chain RaiseNext, NextMole, ShowNextMole, RaiseNext. The chain does not read the clock:
 * Update clears isPlaying when time is up, and the following NextMole sees that, lowers the risen
 * mole and ends the chain. Within the chain curr takes the value of next only when a rise has
 * finished. Taps on a Mole reach AddScore, and StopGame resets clock, panels and score.
 */
#include "game/cat/MoleGame.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {
constexpr std::string_view kWho = "MoleGame";
}

void MoleGame::Reflect(engine::TypeBuilder<MoleGame>& t) {
    t.Field("isPlaying", &MoleGame::isPlaying)
        .Field("PlayBtn", &MoleGame::PlayBtn)
        .Field("TutorialPanel", &MoleGame::TutorialPanel)
        .Field("InGame", &MoleGame::InGame)
        .Field("Success", &MoleGame::Success)
        .Field("Moles", &MoleGame::Moles)
        .Field("curr", &MoleGame::curr)
        .Field("next", &MoleGame::next)
        .Field("Particles", &MoleGame::Particles)
        .Field("Score", &MoleGame::Score)
        .Field("ScoreTxt", &MoleGame::ScoreTxt)
        .Field("TimerTxt", &MoleGame::TimerTxt)
        .Field("time", &MoleGame::time)
        .Field("Player", &MoleGame::Player)
        .Field("clipPop", &MoleGame::clipPop)
        .Field("playPosition", &MoleGame::playPosition)
        .Field("exitPosition", &MoleGame::exitPosition);
    // "NextMole" and "ShowNextMole" are also the strings given to Invoke and CancelInvoke below,
    // so a rename has to change both places.
    t.Op("PlayGame", &MoleGame::PlayGame)
        .Op("StartGame", &MoleGame::StartGame)
        .Op("StopGame", &MoleGame::StopGame)
        .Op("AddScore", &MoleGame::AddScore)
        .Op("NextMole", &MoleGame::NextMole)
        .Op("ShowNextMole", &MoleGame::ShowNextMole);
}

void MoleGame::OnTriggerEnter(engine::Collider& other) {
    // Entering again during a running game must not bring the play button back, because PlayGame
    // would refill the clock.
    if (!other.gameObject().CompareTag("Player") || isPlaying) return;
    game::SetShown(PlayBtn, *this, "PlayBtn", true);
    game::SetShown(Particles, *this, "Particles", false);
}

void MoleGame::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    game::SetShown(PlayBtn, *this, "PlayBtn", false);
    game::SetShown(Particles, *this, "Particles", true);
    StopGame();
}

// The clock starts here, not at the start button: time on the instructions counts.
void MoleGame::PlayGame() {
    game::SetShown(PlayBtn, *this, "PlayBtn", false);
    isPlaying = true;
    time = kGameSeconds;
    game::SetShown(TutorialPanel, *this, "TutorialPanel", true);
}

void MoleGame::StartGame() {
    if (engine::Transform* cat = Cat()) {
        PlaceCat(playPosition);
        cat->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    game::SetShown(TutorialPanel, *this, "TutorialPanel", false);
    game::SetShown(InGame, *this, "InGame", true);

    // A new cycle: the old one's pending steps and raised moles go.
    ++round_;
    // A NextMole left over from a game stopped less than 0.6 s ago would otherwise run beside the
    // new chain, and both would change curr and next. A rise still under way is handled by round_,
    // which its callback compares.
    CancelInvoke("NextMole");
    CancelInvoke("ShowNextMole");
    if (Moles.empty()) {
        extras::WarnOnce(kWho, "Moles", "Moles is empty; no mole rises");
        return;
    }
    // The result is used as an index, so this relies on Range leaving out its upper bound.
    curr = world().random().Range(0, int(Moles.size()));
    for (int i = 0; i < int(Moles.size()); ++i) {
        engine::Transform* mole = Mole(i);
        if (!mole) continue;
        // Stops a rise or fall still under way so it does not pull against the new move. The mole
        // chosen as curr is stopped too but not lowered, since RaiseNext lifts it from wherever it
        // stands.
        engine::Tweens::KillAll(world(), *mole);
        if (i != curr && mole->localPosition().y > kMoleDown)
            engine::Tweens::LocalMoveY(world(), mole, kMoleDown, kMoleSeconds);
    }
    GrabSound();
    // RaiseNext lifts next, so the first mole has to be both curr and next.
    next = curr;
    RaiseNext(round_);
}

void MoleGame::NextMole() {
    if (!isPlaying) {
        // The game is over: the risen mole goes down and no new one comes.
        if (engine::Transform* mole = Mole(curr))
            engine::Tweens::LocalMoveY(world(), mole, kMoleDown, kMoleSeconds);
        return;
    }
    const int count = int(Moles.size());
    if (count < 2) {
        // No other mole to pick: the same one stays up (drawing for a different one would never end).
        extras::WarnOnce(kWho, "OneMole", "the booth has fewer than two moles; the same mole stays up");
        next = curr;
    } else {
        // Redraws until the mole differs from curr. With two moles this alternates between them;
        // with five, one draw in five is repeated on average.
        do next = world().random().Range(0, count);
        while (next == curr);
    }
    ShowNextMole();
}

void MoleGame::ShowNextMole() {
    CancelInvoke("ShowNextMole");
    GrabSound();
    // The two are equal when the booth has a single mole, which must not be sent down while
    // RaiseNext sends it up.
    if (next != curr)
        if (engine::Transform* down = Mole(curr))
            engine::Tweens::LocalMoveY(world(), down, kMoleDown, kMoleSeconds);
    RaiseNext(round_);
}

// Mole `next` rises; once up it is the current mole and the next one follows 0.6 s later.
void MoleGame::RaiseNext(int round) {
    // With no mole at this index no tween starts, so no further NextMole is scheduled from here.
    engine::Transform* up = Mole(next);
    if (!up) return;
    // One step takes 0.3 s to rise plus 0.6 s of hold, so a 45 s clock leaves room for at most
    // about 50 moles. The round is captured by value: if StartGame has raised round_ from 1 to 2
    // meanwhile, the old callback returns without touching curr or the timer.
    engine::Tweens::LocalMoveY(world(), up, kMoleUp, kMoleSeconds).SetLink(*this).OnComplete([this, round] {
        if (round != round_) return;
        curr = next;
        Invoke("NextMole", kMoleHold);
    });
}

void MoleGame::Update() {
    if (!isPlaying) return;
    // The end comes one frame after the clock runs out: 0.01 s left minus a 0.02 s frame gives
    // -0.01, and the next frame takes the other branch.
    if (time > 0) {
        time -= world().time().deltaTime;
        game::SetText(TimerTxt, *this, "TimerTxt", engine::Format::Countdown(time));
    } else {
        // Every game ends in success; there is no losing score.
        isPlaying = false;
        game::SetShown(Success, *this, "Success", true);
    }
}

void MoleGame::AddScore() {
    ++Score;
    game::SetText(ScoreTxt, *this, "ScoreTxt", std::to_string(Score));
    if (GameManagerCat* manager = extras::Manager(world(), kWho)) manager->PlayBtnSound(clipPop);
}

void MoleGame::StopGame() {
    if (Cat()) PlaceCat(exitPosition);
    time = kGameSeconds;
    game::SetText(TimerTxt, *this, "TimerTxt", engine::Format::Countdown(time));
    // The mole timer is not cancelled here; with isPlaying false, the pending NextMole lowers the
    // risen mole and ends the chain.
    isPlaying = false;
    game::SetShown(InGame, *this, "InGame", false);
    game::SetShown(Success, *this, "Success", false);
    // Instructions left open would start a game with no clock running.
    game::SetShown(TutorialPanel, *this, "TutorialPanel", false);
    Score = 0;
    game::SetText(ScoreTxt, *this, "ScoreTxt", "0");
}

engine::Transform* MoleGame::Mole(int index) {
    const engine::Ref<engine::Transform>* mole = extras::Entry(Moles, index, kWho, "Moles");
    return mole ? mole->Get() : nullptr;
}

engine::Transform* MoleGame::Cat() {
    // Looks the cat up on first need and keeps it in Player, so a Player set in the scene wins
    // over the shared instance.
    if (!Player) {
        if (PlayerDetectionCat* cat = PlayerDetectionCat::instance.Get()) Player.Reset(&cat->transform());
        if (!Player)
            extras::WarnOnce(kWho, "Player", "Player is not set and the scene has no cat; it is not moved");
    }
    return Player.Get();
}

void MoleGame::PlaceCat(const glm::vec3& localPosition) {
    // Uses Player directly, so call Cat() first, as StartGame and StopGame do; that is what fills
    // an unset Player.
    engine::Tweens::LocalMove(world(), Player, localPosition, kPlaceSeconds);
}

void MoleGame::GrabSound() {
    if (GameManagerCat* manager = extras::Manager(world(), kWho)) manager->ItemGrabSound();
}

void Mole::Reflect(engine::TypeBuilder<Mole>& t) {
    t.Field("game", &Mole::game);
}

void Mole::OnTap() {
    if (MoleGame* booth = game.Get())
        booth->AddScore();
    else
        extras::WarnOnce("Mole", "game",
                         "\"" + gameObject().Path() + "\" has no game set; the tap scores nothing");
}

}  // namespace GrannyCat
