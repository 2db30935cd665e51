/*
 * Builds a stored layout node under a parent, then runs the actions the builder put off and logs
 * the errors gathered on the way.
 */
#include "engine/ui/UIPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UILayout.h"

namespace qh {

GameObject* UIPrefab::Instantiate(GameObject* parent) const {
    if (!_node || !parent || !parent->scene())
        return nullptr;
    std::vector<GameObject*> roots;
    std::vector<std::string> errors;
    UILayout::Context ctx;
    ctx._roots = &roots;
    ctx._errors = &errors;
    GameObject* go =
        UILayout::BuildNode(*_node, *_styles, *parent->scene(), parent, ctx, _source + " prefab");
    // The new root is listed first because ctx points at this list while the deferred actions run.
    if (go)
        roots.push_back(go);
    // The size is read again on each pass, so actions appended meanwhile run too.
    for (size_t i = 0; i < ctx._deferred.size(); ++i)
        ctx._deferred[i]();
    for (auto& e : errors)
        Log::Error("layout " + e);
    return go;
}

} // namespace qh
