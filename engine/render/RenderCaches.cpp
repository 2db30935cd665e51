/*
 * Keeps one process-wide switch, on at start, without any locking.
 */
#include "engine/render/RenderCaches.h"

namespace qh {
namespace {
bool g_enabled = true;
}

bool RenderCaches::enabled() { return g_enabled; }
void RenderCaches::SetEnabled(bool on) { g_enabled = on; }

} // namespace qh
