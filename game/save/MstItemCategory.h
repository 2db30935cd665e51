#pragma once

namespace qh {

enum class MstItemCategory { Red = 0, Green = 1, Blue = 2 };

} // namespace qh
