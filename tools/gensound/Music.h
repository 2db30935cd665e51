#pragma once
#include "Song.h"

#include <optional>
#include <string>

namespace gensound {

// The five music loops by clip name; none for a name without a composition.
std::optional<Song> MusicByName(const std::string& name);

} // namespace gensound
