#pragma once
#include "Dsp.h"

#include <optional>
#include <string>

namespace gensound {

// A short mono effect by clip name; none for a name without a recipe.
std::optional<Buffer> EffectByName(const std::string& name);

} // namespace gensound
