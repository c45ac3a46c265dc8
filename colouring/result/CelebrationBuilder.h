#pragma once

namespace engine {
class Transform;
}
class ResultManager;

// The celebration's scene content under `parent`: an object "ResultManager" with three variants
// ("StarBurst" with ThumbsUp, "ConfettiRain" with Applause, "SparkleRing" with PremiumSuccess). Each is
// an Animator with an idle state and a "trigger" state whose clip scales and fades a title sprite in and
// fires the confetti through a clip event. World space, about 10 units tall around the parent's origin
// (an orthographic size of 5); the caller scales it to its camera. The container still has to inject
// the returned manager (bind it from the instance or queue it for injection).
ResultManager* BuildCelebration(engine::Transform* parent);
