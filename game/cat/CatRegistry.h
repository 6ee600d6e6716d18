// Registration of the cat game's component types by name, one function per group of components.
#pragma once

namespace GrannyCat {
// GameManagerCat, Tutorial
void RegisterManagerComponents();
// PlayerDetectionCat, the cat's mover and camera, ItemCat, Baloon, Football, BasketBallRack
void RegisterPlayerComponents();
// Granny
void RegisterGrannyComponents();
// Mini-games, props and skills: MoleGame, Mole, MouseMachine, Mouse, Baby, GunPickUp, GunShot,
// Punching, TrafficManager, CatAnim, SpecialEffect
void RegisterExtrasComponents();
// The tutorial's companions: StartCutScene, PlayerSelection (the cat skin chooser)
void RegisterTutorialComponents();
}  // namespace GrannyCat
