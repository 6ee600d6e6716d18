// GameManagerCheff's two calls into the chef's AI: its effects freeze and release the chef, and the
// end of the countdown ends the chase.
#include "game/chef/GameManagerCheff.h"
#include "game/chef/Teacher_StudentAI.h"

namespace ChefMouse {

void GameManagerCheff::TeacherShowEffect(bool show) {
    if (Teacher_StudentAI* chef = Teacher_StudentAI::instance.Get()) chef->ShowEffect(show);
}

void GameManagerCheff::TeacherStopFollowPlayer() {
    if (Teacher_StudentAI* chef = Teacher_StudentAI::instance.Get()) chef->StopFollowPlayer();
}

}  // namespace ChefMouse
