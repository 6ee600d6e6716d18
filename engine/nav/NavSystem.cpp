/*
 * Keeps one navigation mesh and one Detour crowd in step with the scene, and moves agents by
 * copying positions between their transforms and the crowd. A set dirty flag makes the next query,
 * command or step rebuild first; installing a different mesh throws the crowd away and places
 * every agent again. Commands such as SetDestination only record what is wanted on the agent, and
 * the next PreStep passes it to the crowd. A step runs PreStep for all agents, one crowd update,
 * then PostStep for all. An agent's crowdIndex_ ties it to its crowd slot: below 0 it has none,
 * and it must not be used to reach the crowd.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

namespace {

constexpr int kInitialCrowdCapacity = 32;
constexpr float kArrivalTolerance = 0.05f;  // [Units: m] arrived within this even with stoppingDistance 0
// Wide enough to absorb float rounding in the transform, which would otherwise read as a move on
// every step.
constexpr float kMovedByHand = 1e-3f;       // [Units: m] a transform this far from where we put it was moved
constexpr float kNudgeLimit = 1.0f;         // [Units: m] a move by hand up to this slides the agent along
constexpr float kTurnMinSpeed = 0.05f;      // [Units: m/s] slower than this the facing holds

// One bit per kind of warning, collected in the agent's warned_ mask so that each kind is logged
// once per agent.
enum WarnBits : unsigned {
    kWarnNotFinite = 1u << 0,
    kWarnDisabled = 1u << 1,
    kWarnOffMesh = 1u << 2,
    kWarnDestinationOffMesh = 1u << 3,
    kWarnBadParams = 1u << 4,
    kWarnPathFailed = 1u << 5,
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

// Takes the text as a callable so the string is built only when it will be logged; a repeated
// problem costs one bit test per step.
template <class MakeText>
void WarnAgent(NavMeshAgent& agent, unsigned& warned, unsigned bit, MakeText makeText) {
    if (warned & bit) return;
    warned |= bit;
    Log::Warning("NavMeshAgent on \"" + agent.gameObject().Path() + "\": " + makeText());
}

// Replaces NaN, infinity and values under `min` by `fallback`: Sane(-1, 0.3, 0) gives 0.3, while
// Sane(0, 0.3, 0) stays 0.
float Sane(float value, float fallback, float min) {
    return std::isfinite(value) && value >= min ? value : fallback;
}

}  // namespace

NavSystem::NavSystem(World& world) : WorldSystem(world), mesh_(NavMeshBuilder::MakeEmpty()) {
    agents_.reserve(64);
}

// Agents still registered lose their slot numbers before the crowd is freed, so none keeps an
// index into a crowd that is gone.
NavSystem::~NavSystem() {
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    DestroyCrowd();
}

NavSystem& NavSystem::Of(World& world) {
    return world.GetSystem<NavSystem>();
}

// mesh

const NavMesh& NavSystem::navMesh() {
    EnsureMesh();
    return *mesh_;
}

void NavSystem::EnsureMesh() {
    if (dirty_) BuildFromScene();
}

void NavSystem::OnSceneLoaded() {
    BuildFromScene();
}

// The next scene's agents wait for its own mesh instead of snapping to this one.
void NavSystem::OnSceneUnloading() {
    dirty_ = true;
}

NavBuildResult NavSystem::BuildFromScene() {
    // Cleared before the work and not set again on failure, so a scene that cannot be built is
    // tried once per change instead of on every step.
    dirty_ = false;
    std::string scene = world().activeSceneName().empty() ? "(unnamed)" : world().activeSceneName();
    NavMeshBuildInput input;
    input.settings = buildSettings;
    std::vector<NavMeshSurface*> surfaces;
    world().FindObjectsOfType(surfaces);
    int surfaceCount = 0;
    for (NavMeshSurface* s : surfaces)
        if (s->isActiveAndEnabled() && s->AppendGeometry(input)) ++surfaceCount;
    std::vector<NavMeshObstacle*> obstacles;
    world().FindObjectsOfType(obstacles);
    for (NavMeshObstacle* o : obstacles) {
        NavBox box;
        if (o->isActiveAndEnabled() && o->WorldBox(box)) input.obstacles.push_back(box);
    }
    // Every registered agent seeds the build, placed or not, because at this point many are still
    // waiting for this very mesh.
    for (NavMeshAgent* agent : agents_) input.seeds.push_back(agent->transform().position());

    NavBuildResult result;
    if (surfaceCount == 0) {
        // A scene without navigation (a menu) is fine; agents with nothing to walk on are not.
        if (!agents_.empty())
            Log::Error("Navigation: scene \"" + scene +
                       "\" has no walkable geometry (no NavMeshSurface); its " +
                       std::to_string(agents_.size()) + " agent(s) cannot move");
        result.status = NavBuildStatus::Empty;
        result.message = "no walkable geometry";
        result.mesh = NavMeshBuilder::MakeEmpty(buildSettings);
    } else {
        result = NavMeshCache::Instance().GetOrBuild(input);
        if (result.ok())
            Log::Info("Navigation: scene \"" + scene +
                      "\": " + std::to_string(result.mesh->walkablePolyCount()) + " polygons, " +
                      std::to_string(result.mesh->droppedPolyCount()) + " unreachable dropped" +
                      (result.fromCache ? " (cached)" : ""));
        else
            Log::Error("Navigation: scene \"" + scene + "\": no navigation mesh (" +
                       NavBuildStatusName(result.status) + "): " + result.message);
    }
    InstallMesh(result.mesh);
    return result;
}

void NavSystem::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
    dirty_ = false;
    InstallMesh(mesh ? std::move(mesh) : NavMeshBuilder::MakeEmpty(buildSettings));
}

// Swaps the mesh and gives a slot to each agent lacking one. Getting the same mesh object back, as
// a cache hit can do, leaves the running crowd and the placed agents alone.
void NavSystem::InstallMesh(std::shared_ptr<const NavMesh> mesh) {
    if (mesh != mesh_) {
        // The crowd holds a pointer into the old mesh, so it has to go before mesh_ lets that mesh
        // be released.
        DestroyCrowd();
        for (NavMeshAgent* agent : agents_) {
            agent->crowdIndex_ = -1;
            // A failure on the old mesh says nothing about the new one, so the agent may try again
            // without having moved.
            agent->placementFailed_ = false;
        }
        mesh_ = std::move(mesh);
        // With an empty mesh crowd_ stays null, which makes PlaceAgent fail and StepAgents return
        // early.
        if (!mesh_->IsEmpty()) {
            float maxRadius = buildSettings.agentRadius;
            for (NavMeshAgent* agent : agents_) maxRadius = std::max(maxRadius, Sane(agent->radius, 0, 0));
            // Twice the present agents leaves room to grow: 20 agents get 40 slots, 10 get the
            // minimum of 32.
            CreateCrowd(std::max(kInitialCrowdCapacity, int(agents_.size()) * 2), maxRadius);
        }
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) continue;
        // A kept path still names a polygon of the old mesh, so its destination has to be looked
        // up again before PreStep requests it.
        if (PlaceAgent(*agent, agent->transform().position(), 0) && agent->hasPath_) SnapDestination(*agent);
    }
}

// queries

bool NavSystem::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    return navMesh().SamplePosition(point, maxDistance, hit);
}

bool NavSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    return navMesh().CalculatePath(from, to, path);
}

bool NavSystem::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    return navMesh().Raycast(from, to, hit);
}

// crowd

void NavSystem::DestroyCrowd() {
    // dtFreeCrowd accepts null, so this also serves a crowd that was never made. Callers must
    // reset the agents' indices themselves. crowdMaxRadius_ is kept on purpose of the remake in
    // PlaceAgent, which reads it afterwards.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
}

bool NavSystem::CreateCrowd(int capacity, float maxRadius) {
    crowd_ = dtAllocCrowd();
    // Detour's crowd only reads the mesh; it takes a non-const pointer for historical reasons.
    if (!crowd_ || !crowd_->init(capacity, std::max(maxRadius, 0.01f), mesh_->detourMesh())) {
        Log::Error("Navigation: could not make the agent crowd (" + std::to_string(capacity) + " agents)");
        DestroyCrowd();
        return false;
    }
    // Filter 0 is the one every agent uses, through queryFilterType 0 in ParamsOf.
    crowd_->getEditableFilter(0)->setIncludeFlags(NavMesh::kPolyFlagWalk);
    crowd_->getEditableFilter(0)->setExcludeFlags(0);
    crowdCapacity_ = capacity;
    // Detour fixes the largest agent radius at init, so PlaceAgent and ApplyParams compare against
    // this value and remake the crowd for anything bigger.
    crowdMaxRadius_ = maxRadius;
    return true;
}

int NavSystem::placedAgentCount() const {
    int n = 0;
    for (const NavMeshAgent* agent : agents_) n += agent->crowdIndex_ >= 0 ? 1 : 0;
    return n;
}

namespace {

// Builds crowd parameters that are usable whatever the component holds. A bad speed becomes 0, so
// the agent stands still; a radius of 0 passes Sane and is then raised to 0.01.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::max(Sane(agent.radius, 0.3f, 0), 0.01f);
    p.height = std::max(Sane(agent.height, 1.8f, 0), 0.01f);
    p.maxAcceleration = Sane(agent.acceleration, 8.0f, 0);
    p.maxSpeed = Sane(agent.speed, 0, 0);
    // Both ranges grow with the body: radius 0.3 looks 3.6 m around for neighbours and walls, and
    // up to 9 m ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Decides only whether to warn; the replacement values come from ParamsOf and from Sane at the
// point of use.
bool ParamsValid(const NavMeshAgent& a) {
    auto ok = [](float v, float min) { return std::isfinite(v) && v >= min; };
    return ok(a.speed, 0) && ok(a.acceleration, 0) && ok(a.angularSpeed, 0) && ok(a.stoppingDistance, 0) &&
           ok(a.radius, 0) && a.radius > 0 && ok(a.height, 0) && a.height > 0;
}

}  // namespace

// Gives an agent without a slot its place in the crowd and moves its transform onto the mesh. The
// caller must have released any earlier slot. A searchRadius of 0 means the mesh's default snap
// extents. hasPath_ survives, so an unfinished path is requested again from the new place.
bool NavSystem::PlaceAgent(NavMeshAgent& agent, const glm::vec3& position, float searchRadius) {
    // Recorded before anything can fail: PreStep compares the transform with this point and
    // retries a failed placement only once the object has moved away from it.
    agent.placedPosition_ = position;
    agent.placementFailed_ = true;
    agent.velocity_ = glm::vec3(0.0f);
    if (!crowd_) return false;
    glm::vec3 snapped;
    NavPolyRef ref = searchRadius > 0
                         ? mesh_->SamplePoly(position, searchRadius, snapped)
                         : mesh_->FindNearestPoly(position, mesh_->DefaultSnapExtents(), snapped);
    if (!ref) {
        WarnAgent(agent, agent.warned_, kWarnOffMesh, [&] {
            return "not on the navigation mesh at " + Describe(position) +
                   "; it stays put until moved onto it";
        });
        return false;
    }
    int placed = placedAgentCount();
    float radius = Sane(agent.radius, 0, 0);
    // With 32 of 32 slots taken, the next agent leads to a crowd of (32 + 1) * 2 = 66.
    if (placed >= crowdCapacity_ || radius > crowdMaxRadius_) {
        // Rare (more agents or a bigger one than planned for): remake the crowd and put everyone back.
        for (NavMeshAgent* other : agents_)
            if (other->crowdIndex_ >= 0) other->crowdIndex_ = -2;
        DestroyCrowd();
        if (!CreateCrowd(std::max(kInitialCrowdCapacity, (placed + 1) * 2),
                         std::max(crowdMaxRadius_, radius)))
            return false;
        for (NavMeshAgent* other : agents_)
            if (other->crowdIndex_ == -2) {
                // Back to plain "no slot" before the recursive call, so the count of placed agents
                // and a nested remake both see the true state.
                other->crowdIndex_ = -1;
                PlaceAgent(*other, other->placedPosition_, 0);
            }
    }
    if (!ParamsValid(agent))
        WarnAgent(agent, agent.warned_, kWarnBadParams, [&] {
            return "speed, acceleration, turn rate, stopping distance, radius or height out of range; using "
                   "safe "
                   "values";
        });
    dtCrowdAgentParams params = ParamsOf(agent);
    int index = crowd_->addAgent(&snapped.x, &params);
    if (index < 0) {
        Log::Error("NavMeshAgent on \"" + agent.gameObject().Path() + "\": the crowd refused it");
        return false;
    }
    // Fetched after any remake, since a remake frees the crowd that earlier agent pointers led
    // into.
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    if (ag->corridor.getFirstPoly() != ref) {
        // The crowd's own snap can pick a polygon stacked just above or below: use ours.
        ag->corridor.reset(ref, &snapped.x);
        dtVcopy(ag->npos, &snapped.x);
        // addAgent marks the agent invalid when its own search finds no polygon, and the crowd
        // does not move an invalid agent.
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    }
    agent.crowdIndex_ = index;
    agent.placementFailed_ = false;
    // The raw values are stored, not the corrected ones, because ApplyParams compares them with
    // the component's raw fields.
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    // A new slot has not been told to stop, so an agent with isStopped set gets its stop request
    // again in PreStep.
    agent.appliedStopped_ = false;
    agent.moveRequested_ = false;
    // A new slot has no target either; this makes PreStep request the unfinished path, while an
    // agent that had arrived stays at rest.
    agent.destinationChanged_ = agent.hasPath_ && !agent.arrived_;
    agent.transform().SetPosition(snapped);
    // Read back instead of copying `snapped`, so rounding inside the transform is not later taken
    // for a move by hand.
    agent.placedPosition_ = agent.transform().position();
    return true;
}

// Frees the slot but keeps hasPath_ and the destination, which lets a following PlaceAgent resume
// the path. Harmless for an agent without a slot.
void NavSystem::UnplaceAgent(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.moveRequested_ = false;
    agent.velocity_ = glm::vec3(0.0f);
}

// Looks up a kept destination on a newly installed mesh. Unlike SetDestination, a miss drops the
// path, since the old polygon reference cannot be used any more.
bool NavSystem::SnapDestination(NavMeshAgent& agent) {
    glm::vec3 snapped;
    NavPolyRef ref = mesh_->SamplePoly(agent.destination_, destinationSampleRadius, snapped);
    if (!ref) {
        WarnAgent(agent, agent.warned_, kWarnDestinationOffMesh, [&] {
            return "destination " + Describe(agent.destination_) +
                   " is not on the navigation mesh; path dropped";
        });
        agent.hasPath_ = false;
        agent.destinationChanged_ = false;
        return false;
    }
    agent.destination_ = snapped;
    agent.destinationRef_ = ref;
    agent.destinationChanged_ = !agent.arrived_;
    return true;
}

// agents

void NavSystem::AddAgent(NavMeshAgent& agent) {
    // Adding an agent twice is ignored; a second entry would step it twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.remainingDistance_ = 0;
    agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
    // While the mesh is dirty the agent only joins the list, and the InstallMesh at the end of the
    // coming build places it.
    if (!dirty_) PlaceAgent(agent, agent.transform().position(), 0);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
    UnplaceAgent(agent);
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.destinationChanged_ = false;
    // std::remove keeps the others in order, and with it the stepping order.
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Returns false without touching the current path when the target is refused. On success the crowd
// hears of it in the next PreStep.
bool NavSystem::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    if (!Finite(target)) {
        WarnAgent(agent, agent.warned_, kWarnNotFinite,
                  [&] { return "SetDestination with a point that is not finite"; });
        return false;
    }
    if (!agent.isActiveAndEnabled()) {
        WarnAgent(agent, agent.warned_, kWarnDisabled,
                  [&] { return "SetDestination while the agent is disabled"; });
        return false;
    }
    // Must come before the slot check, because a pending build is what places agents that were
    // added while the mesh was dirty.
    EnsureMesh();
    if (agent.crowdIndex_ < 0) {
        WarnAgent(agent, agent.warned_, kWarnOffMesh, [&] {
            return "SetDestination while the agent is not on the navigation mesh (at " +
                   Describe(agent.transform().position()) + ")";
        });
        return false;
    }
    glm::vec3 snapped;
    NavPolyRef ref = mesh_->SamplePoly(target, destinationSampleRadius, snapped);
    if (!ref) {
        WarnAgent(agent, agent.warned_, kWarnDestinationOffMesh, [&] {
            return "destination " + Describe(target) + " is not on the navigation mesh within " +
                   std::to_string(destinationSampleRadius) + " m; keeping the current path";
        });
        return false;
    }
    // Repeating the same target every frame costs one mesh lookup and no new path search. An agent
    // that has arrived does start again, even for the same point.
    bool same =
        agent.hasPath_ && !agent.arrived_ && ref == agent.destinationRef_ && snapped == agent.destination_;
    if (!same) {
        agent.destination_ = snapped;
        agent.destinationRef_ = ref;
        agent.hasPath_ = true;
        agent.arrived_ = false;
        // Assumed complete until the crowd has found the path; PostStep then corrects it to
        // partial where needed.
        agent.pathStatus_ = NavMeshPathStatus::PathComplete;
        // A straight-line first guess, so callers do not read the old path's distance before the
        // next step.
        agent.remainingDistance_ = glm::distance(agent.placedPosition_, snapped);
        agent.destinationChanged_ = true;
    }
    return true;
}

void NavSystem::ResetPath(NavMeshAgent& agent) {
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.destinationChanged_ = false;
    agent.remainingDistance_ = 0;
    agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
    // The agent keeps its slot and brakes to rest, still taking part in avoidance.
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(agent.crowdIndex_);
    agent.moveRequested_ = false;
}

bool NavSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    if (!Finite(position)) {
        WarnAgent(agent, agent.warned_, kWarnNotFinite, [&] { return "Warp to a point that is not finite"; });
        return false;
    }
    if (!agent.isActiveAndEnabled()) {
        WarnAgent(agent, agent.warned_, kWarnDisabled, [&] { return "Warp while the agent is disabled"; });
        return false;
    }
    EnsureMesh();
    glm::vec3 snapped;
    // Checked before anything is undone, so a failed warp leaves the agent in place with its path.
    if (!crowd_ || !mesh_->SamplePoly(position, destinationSampleRadius, snapped)) {
        Log::Warning("NavMeshAgent on \"" + agent.gameObject().Path() + "\": Warp to " + Describe(position) +
                     " failed: no navigation mesh near it");
        return false;
    }
    // The path goes first, while the slot is still valid and so that PlaceAgent finds no path to
    // resume.
    ResetPath(agent);
    UnplaceAgent(agent);
    return PlaceAgent(agent, snapped, destinationSampleRadius);
}

// Hands the destination to the crowd. Needs a placed agent and a destinationRef_ belonging to the
// current mesh.
void NavSystem::RequestMove(NavMeshAgent& agent) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (agent.moveRequested_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->targetRef == agent.destinationRef_) {
        // Same polygon as the current target (a chase): slide the end of the path instead of
        // searching again.
        dtCrowdAgent* edit = crowd_->getEditableAgent(agent.crowdIndex_);
        if (edit->corridor.moveTargetPosition(&agent.destination_.x, mesh_->detourQuery(),
                                              &mesh_->filter())) {
            // The crowd keeps its own copy of the target beside the corridor's, and the two have
            // to agree.
            dtVcopy(edit->targetPos, edit->corridor.getTarget());
            return;
        }
    }
    // This starts a search that the crowd may spread over several updates, so the target is not
    // valid at once.
    crowd_->requestMoveTarget(agent.crowdIndex_, agent.destinationRef_, &agent.destination_.x);
    agent.moveRequested_ = true;
}

// Passes changed component fields to the crowd. angularSpeed and stoppingDistance are not
// compared, since PostStep reads them afresh. The agent may end up without a slot, so the caller
// must check crowdIndex_ afterwards.
void NavSystem::ApplyParams(NavMeshAgent& agent) {
    if (agent.speed == agent.appliedSpeed_ && agent.acceleration == agent.appliedAcceleration_ &&
        agent.radius == agent.appliedRadius_ && agent.height == agent.appliedHeight_)
        return;
    if (!ParamsValid(agent))
        WarnAgent(agent, agent.warned_, kWarnBadParams, [&] {
            return "speed, acceleration, turn rate, stopping distance, radius or height out of range; using "
                   "safe "
                   "values";
        });
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    if (Sane(agent.radius, 0, 0) > crowdMaxRadius_) {
        // The last placed position is used, not the transform, so the agent comes back on the spot
        // where the crowd had it.
        glm::vec3 at = agent.placedPosition_;
        UnplaceAgent(agent);
        PlaceAgent(agent, at, 0);  // remakes the crowd for the bigger radius
        return;
    }
    dtCrowdAgentParams params = ParamsOf(agent);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

// stepping

void NavSystem::OnUpdate(float dt) {
    StepAgents(dt);
}

void NavSystem::StepAgents(float dt) {
    // Written as a negation so that a NaN dt is turned away as well.
    if (!(dt > 0)) return;  // paused: nothing moves, nothing replans
    EnsureMesh();
    if (!crowd_) return;
    // Index loops: a placement may remake the crowd, never the agent list.
    for (size_t i = 0; i < agents_.size(); ++i) PreStep(*agents_[i]);
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) PostStep(*agents_[i], dt);
}

void NavSystem::PreStep(NavMeshAgent& agent) {
    Transform& transform = agent.transform();
    if (agent.crowdIndex_ < 0) {
        // Off the mesh: try again once the object has been moved.
        glm::vec3 at = transform.position();
        // An agent that has never failed on this mesh is tried at once; one that failed waits for
        // a move of more than 1 mm, which spares a search per frame.
        if (!agent.placementFailed_ || glm::distance(at, agent.placedPosition_) > kMovedByHand)
            PlaceAgent(agent, at, 0);
        if (agent.crowdIndex_ < 0) return;
    }
    glm::vec3 at = transform.position();
    float moved = glm::distance(at, agent.placedPosition_);
    // A move of 0.0005 m is ignored, 0.5 m slides along the surface, and 3 m takes a new slot.
    if (moved > kMovedByHand) {
        // Moved by hand: take it up from there, path kept. A nudge slides the agent over the surface
        // and keeps its speed; a jump places it afresh.
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
        if (moved <= kNudgeLimit && ag->state == DT_CROWDAGENT_STATE_WALKING &&
            ag->corridor.movePosition(&at.x, mesh_->detourQuery(), &mesh_->filter())) {
            // Taken from the corridor, not from `at`: the slide stops at mesh edges, so the agent
            // may end short of where it was pushed.
            dtVcopy(ag->npos, ag->corridor.getPos());
        } else {
            UnplaceAgent(agent);
            if (!PlaceAgent(agent, at, 0)) return;
        }
    }
    ApplyParams(agent);
    // A bigger radius makes ApplyParams place the agent again, and that can fail.
    if (agent.crowdIndex_ < 0) return;
    if (agent.isStopped) {
        // Sent once per stop. A destination set meanwhile stays pending in destinationChanged_
        // until the agent is released.
        if (!agent.appliedStopped_) {
            const float zero[3] = {0, 0, 0};
            crowd_->requestMoveVelocity(agent.crowdIndex_, zero);
            // Zeroing the velocity halts the agent at once, whereas arrival lets it brake.
            dtVset(crowd_->getEditableAgent(agent.crowdIndex_)->vel, 0, 0, 0);
            agent.appliedStopped_ = true;
            // The zero-velocity request replaced the target, so resuming needs a full request
            // instead of a slide of the old path.
            agent.moveRequested_ = false;
        }
        return;
    }
    if (agent.appliedStopped_) {
        agent.appliedStopped_ = false;
        // With a path left it is requested again; otherwise the standing zero-velocity request is
        // cleared.
        if (agent.hasPath_ && !agent.arrived_)
            agent.destinationChanged_ = true;
        else
            crowd_->resetMoveTarget(agent.crowdIndex_);
    }
    if (agent.destinationChanged_) {
        agent.destinationChanged_ = false;
        if (agent.hasPath_ && !agent.arrived_) RequestMove(agent);
    }
}

void NavSystem::PostStep(NavMeshAgent& agent, float dt) {
    if (agent.crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    glm::vec3 vel(ag->vel[0], ag->vel[1], ag->vel[2]);
    agent.velocity_ = vel;

    // moveRequested_ is false while stopped or just placed again. The crowd's corners then say
    // nothing about this path, so the last distance is kept.
    if (agent.hasPath_ && agent.moveRequested_) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            WarnAgent(agent, agent.warned_, kWarnPathFailed,
                      [&] { return "no path to " + Describe(agent.destination_) + "; path dropped"; });
            ResetPath(agent);
        } else {
            // Adds the legs through the corners the crowd knows: from (0, 0, 0) by (3, 0, 0) to
            // (3, 0, 4) gives 3 + 4 = 7. The crowd holds only the next few corners, so on a long
            // route the last leg is a straight line and the sum can be too short.
            float remaining = 0;
            glm::vec3 prev = pos;
            for (int c = 0; c < ag->ncorners; ++c) {
                glm::vec3 corner(ag->cornerVerts[c * 3], ag->cornerVerts[c * 3 + 1],
                                 ag->cornerVerts[c * 3 + 2]);
                remaining += glm::distance(prev, corner);
                prev = corner;
            }
            remaining += glm::distance(prev, agent.destination_);
            agent.remainingDistance_ = remaining;
            // While a search is pending the corners may be missing or belong to an earlier target,
            // so arrival is judged only on a valid one.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                agent.pathStatus_ =
                    ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
                // stoppingDistance 2 arrives within 2 m; 0 or a bad value arrives within 0.05 m.
                if (remaining <= std::max(Sane(agent.stoppingDistance, 0, 0), kArrivalTolerance)) {
                    agent.arrived_ = true;
                    crowd_->resetMoveTarget(agent.crowdIndex_);  // brakes at `acceleration`
                    agent.moveRequested_ = false;
                }
            }
        }
    } else if (agent.hasPath_ && agent.arrived_) {
        // Other agents can still push one that has arrived, so its distance keeps being measured,
        // now in a straight line.
        agent.remainingDistance_ = glm::distance(pos, agent.destination_);
    }

    Transform& transform = agent.transform();
    transform.SetPosition(pos);
    // The reference for the next PreStep: whatever differs from it then was moved from outside.
    agent.placedPosition_ = transform.position();

    // Face the way it moves, turning at most angularSpeed; agents stay upright.
    float turnRate = Sane(agent.angularSpeed, 0, 0);
    // Compares squares, 0.0025 for the 0.05 m/s limit, and ignores vertical speed, which gives no
    // heading.
    if (turnRate > 0 && vel.x * vel.x + vel.z * vel.z > kTurnMinSpeed * kTurnMinSpeed) {
        // Yaw is measured from +z towards +x, so moving along +x gives 90 degrees.
        float target = std::atan2(vel.x, vel.z);
        glm::vec3 forward = transform.forward();
        // Looking straight up or down leaves no yaw to start from, so the agent takes the target
        // heading directly.
        float current =
            forward.x * forward.x + forward.z * forward.z > 1e-8f ? std::atan2(forward.x, forward.z) : target;
        // Wraps to the shorter way round: from 170 to -170 degrees the difference of -340 becomes
        // +20.
        float delta = std::remainder(target - current, 2.0f * glm::pi<float>());
        // At 120 degrees per second a step of 0.05 s turns at most 6 degrees.
        float maxStep = glm::radians(turnRate) * dt;
        delta = std::clamp(delta, -maxStep, maxStep);
        transform.SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
    }
}

}  // namespace engine
