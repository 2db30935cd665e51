#pragma once
#include "engine/core/Component.h"

namespace qh {

// Marks the gold display of the item panel. It does nothing by itself: the item controller writes
// the amount into the label.
class GoldController : public Component {};

} // namespace qh
