// What the pack is made of, besides the drawings: the particle definitions and the sound
// recipes named in assets/sounds.tsv.
#pragma once

#include "tools/assetgen/particle.h"
#include "tools/assetgen/synth.h"

#include <string>
#include <vector>

namespace art {

/// Every particle definition of the pack, in a fixed order.
std::vector<ag::ParticleDef> particles();

/// The effect of recipe `key`; false when there is no such recipe.
bool synthEffect(const std::string& key, ag::Sound& out);

/// The looping tune of recipe `key`; false when there is no such recipe.
bool synthMusic(const std::string& key, ag::Sound& out);

} // namespace art
