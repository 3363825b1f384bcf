#pragma once
// The pack's plans of images to decode ahead (scenes/ScenePlans.h), made from the built game.
//
// writeImagePlans() starts the game in every scene of the game's scene table in turn, once for each
// patient when a patient has been chosen by then, and writes what the texture cache holds once
// the scene is built: the images its build loaded, from an empty cache, smallest first (in name
// order among equals). A scene whose images are the same for every patient gets one line,
// patient 0. The build runs it after the pack is generated (the image_plans target), so the
// plans follow every change of a scene by themselves.
//
//     earclinic --image-plans build/assets/image_plans.txt

#include <ostream>
#include <string>

namespace earclinic::harness {

/// Writes the plans to `path` (rewritten only when they changed). Returns the exit status: 0,
/// 2 when the file cannot be written, 3 when a scene's image is missing or corrupt.
int writeImagePlans(const std::string& path, std::ostream& errors);

} // namespace earclinic::harness
