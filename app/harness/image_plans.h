#pragma once
// The pack's plans of images to decode ahead (scenes/ScenePlans.h), made from the built game.
//
// writeImagePlans() starts the game in every scene of the game's scene table in turn, once for each
// patient when a patient has been chosen by then, and takes what the texture cache holds once
// the scene is built: the images its build loaded, from an empty cache. With a walkthrough it
// first plays that script headless and adds, to each scene's plan for the patient played, the
// images the scene asked for while it ran (those loaded after its build: a face swapped, a
// tool's second frame, the sound button's other picture). Each plan is written smallest first
// (in name order among equals). A scene whose build's images are the same for every patient
// gets one line, patient 0, with what the walkthrough saw it load for any patient. The build
// runs it after the pack is generated (the image_plans target), with scripts/walkthrough.txt,
// so the plans follow every change of a scene by themselves.
//
//     earclinic --image-plans build/assets/image_plans.txt --script scripts/walkthrough.txt

#include <ostream>
#include <string>

namespace earclinic::harness {

struct Script;

/// Writes the plans to `path` (rewritten only when they changed), with what `walkthrough` (may
/// be null) shows each scene load. Returns the exit status: 0, 2 when the file cannot be
/// written, 3 when a scene's image is missing or corrupt. A walkthrough that stops on a failed
/// check is reported on `errors` and its plans kept as far as it got.
int writeImagePlans(const std::string& path, const Script* walkthrough, std::ostream& errors);

} // namespace earclinic::harness
