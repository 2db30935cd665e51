/*
 * Traces a click before running onClick, and returns false when the button refuses it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Trace.h"

namespace qh {

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return false;
    Trace::Event("button", {{"name", name()}});
    onClick.Invoke();
    return true;
}

} // namespace qh
