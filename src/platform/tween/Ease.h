#pragma once
// Ease: the shape of a tween's progress over its time. EaseValue maps the
// elapsed fraction t in [0, 1] to the fraction of the change applied; every
// curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic
// overshoot in between, the flashing eases go back and forth).
namespace platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash,
};

// The ease of every tween that sets none: quick start, soft landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for elapsed fraction `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace platform
