// Registration of the chef scenes' mini-game widgets and small behaviours by name.
#pragma once

namespace ChefMouse {
// RadialSlider, DrawShapes, CountdownTimer, SpawnItem, DestroyByTime, FaceCamera, Droid, ObjectOff,
// FirstObjOffNextOn, SetOutline, CarCameraTuning
void RegisterWidgetComponents();
}  // namespace ChefMouse
