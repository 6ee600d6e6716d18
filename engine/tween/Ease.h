// Ease: the shape of a tween's progress over its duration, the curves of the usual tween package
// (Robert Penner's equations). OutQuad is the default, as it is there.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for linear progress `t`: exactly 0 at t <= 0 and 1 at t >= 1; Back and Elastic
// overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
