/*
 * Registers the layout components for the controllers, loads the layout and makes sure the scene
 * ends up with a ControllerManager. Each registered function adds its component to an object and,
 * where it has properties, reads them from the layout. Links between objects go through Ref, which
 * queues them, because a target may not exist yet when its name is read. Registration has to come
 * before the load, which looks the components up by name. Build keeps the resulting errors for
 * LastErrors.
 */
#include "game/input/ControllerSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/input/ControllerManager.h"
#include "game/input/DesktopControls.h"
#include "game/input/OriginalJoystick.h"
#include "game/input/TouchEventHandler.h"
#include "game/input/VirtualPad.h"

#include <functional>

namespace qh {
namespace {

using Context = UILayout::Context;

// A reference to another object of the file, resolved once the whole tree exists.
void Ref(Context& ctx, LayoutProps& p, const std::string& key, GameObject& go,
         std::function<bool(GameObject*)> apply) {
    // The path and the place for the error text are copied out now, so the queued function does
    // not depend on p. It does hold ctx and go by reference, so both must still exist when it
    // runs.
    std::string path = p.String(key);
    // An empty path queues nothing and reports no error, so the link simply stays unset.
    if (path.empty())
        return;
    std::string where = p.where();
    ctx.Defer([&ctx, &go, path, where, key, apply] {
        GameObject* target = ctx.Resolve(path, &go);
        // The null test comes first, so apply can rely on a real object. It returns false when
        // that object lacks the needed component, which gives the same error as a path that finds
        // nothing.
        if (!target || !apply(target))
            ctx.Error(where + ": '" + key + "': no suitable object at '" + path + "'");
    });
}

// Serves both Joystick and VirtualPad, since the pad is passed as a Joystick.
void JoystickProps(Joystick& j, LayoutProps& p, Context& ctx, GameObject& go) {
    std::string kind = p.String("kind", "Fixed");
    // "Fixed" assigns nothing and relies on the value the component starts with. An unknown kind
    // is reported and leaves that same value in place; the axes below follow the same pattern.
    if (kind == "Floating")
        j.kind = JoystickKind::Floating;
    else if (kind != "Fixed")
        p.Error("unknown kind '" + kind + "' (Fixed or Floating)");
    std::string axes = p.String("axes", "Both");
    if (axes == "Horizontal")
        j.axisOptions = AxisOptions::Horizontal;
    else if (axes == "Vertical")
        j.axisOptions = AxisOptions::Vertical;
    else if (axes != "Both")
        p.Error("unknown axes '" + axes + "' (Both, Horizontal or Vertical)");
    j.deadZone = p.Float("deadZone", 0.f);
    j.handleRange = p.Float("handleRange", 1.f);
    // The links are set later, and the handle lets them notice that the joystick has gone in the
    // meantime.
    Handle<Joystick> self(&j);
    Ref(ctx, p, "background", go, [self](GameObject* t) {
        auto* rt = t->GetComponent<RectTransform>();
        if (rt && self)
            self->SetBackground(rt);
        // Only a missing RectTransform counts as failure; a joystick that no longer exists is
        // passed over without an error.
        return rt != nullptr;
    });
    Ref(ctx, p, "handle", go, [self](GameObject* t) {
        auto* rt = t->GetComponent<RectTransform>();
        if (rt && self)
            self->SetHandle(rt);
        return rt != nullptr;
    });
}

// The member pointer says which handle to fill, so one function serves all three canvases. Any
// object is accepted, hence the constant true.
void ObjectRef(Context& ctx, LayoutProps& p, const std::string& key, GameObject& go,
               Handle<ControllerManager> m, Handle<GameObject> ControllerManager::*field) {
    Ref(ctx, p, key, go, [m, field](GameObject* t) {
        if (m)
            (m.Get()->*field).Reset(t);
        return true;
    });
}

// Like ObjectRef, but the target must carry a T. If it does not, the field stays untouched and Ref
// reports the error.
template <class T>
void ComponentRef(Context& ctx, LayoutProps& p, const std::string& key, GameObject& go,
                  Handle<ControllerManager> m, Handle<T> ControllerManager::*field) {
    Ref(ctx, p, key, go, [m, field](GameObject* t) {
        T* c = t->GetComponent<T>();
        if (c && m)
            (m.Get()->*field).Reset(c);
        return c != nullptr;
    });
}

void ManagerProps(ControllerManager& m, LayoutProps& p, Context& ctx, GameObject& go) {
    Handle<ControllerManager> self(&m);
    using M = ControllerManager;
    // The canvas groups are not linked here: ControllerManager::Initialize finds them on these
    // canvases, so it must run after the queued links are resolved.
    ObjectRef(ctx, p, "fixedJoystickCanvas", go, self, &M::_fixedJoystickCanvas);
    ComponentRef<Joystick>(ctx, p, "fixedJoystick", go, self, &M::_fixedJoystick);
    ObjectRef(ctx, p, "floatingJoystickCanvas", go, self, &M::_floatingJoystickCanvas);
    ComponentRef<Joystick>(ctx, p, "floatingJoystick", go, self, &M::_floatingJoystick);
    ObjectRef(ctx, p, "virtualPadCanvas", go, self, &M::_virtualPadCanvas);
    // Asks for a VirtualPad, so a plain Joystick at this path is reported as unsuitable.
    ComponentRef<VirtualPad>(ctx, p, "virtualPad", go, self, &M::_virtualPad);
}

} // namespace

void ControllerSceneBuilder::RegisterComponents() {
    UILayout::RegisterComponent("Joystick", [](GameObject& go, LayoutProps& p, Context& ctx) {
        JoystickProps(*go.AddComponent<Joystick>(), p, ctx, go);
    });
    UILayout::RegisterComponent("VirtualPad", [](GameObject& go, LayoutProps& p, Context& ctx) {
        JoystickProps(*go.AddComponent<VirtualPad>(), p, ctx, go);
    });
    UILayout::RegisterComponent("ControllerManager", [](GameObject& go, LayoutProps& p, Context& ctx) {
        ManagerProps(*go.AddComponent<ControllerManager>(), p, ctx, go);
    });
    UILayout::RegisterComponent("DesktopControls", [](GameObject& go, LayoutProps&, Context&) {
        go.AddComponent<DesktopControls>();
    });
    UILayout::RegisterComponent("TouchEventHandler", [](GameObject& go, LayoutProps&, Context&) {
        go.AddComponent<TouchEventHandler>();
    });
    UILayout::RegisterComponent("OriginalJoystick", [](GameObject& go, LayoutProps& p, Context&) {
        // A layout that gives no radius gets 100.
        go.AddComponent<OriginalJoystick>()->_radius = p.Float("radius", 100.f);
    });
}

void ControllerSceneBuilder::Build(Scene& scene) {
    RegisterComponents();
    auto layout = UILayout::Load(LAYOUT, scene);
    // Each build replaces the previous list. A failed load leaves exactly one entry, "cannot load
    // ui/Controllers".
    _errors = layout ? layout->errors() : std::vector<std::string>{std::string("cannot load ") + LAYOUT};
    // Play needs the manager even when the layout is missing: it then reports no input.
    for (auto& go : scene.objects())
        if (go->GetComponent<ControllerManager>())
            return;
    // Reached only when no object in the scene has a manager, which also covers a layout that
    // loaded without one. The controller handles of this manager are empty, so its lookups return
    // null.
    scene.CreateObject("ControllerManager")->AddComponent<ControllerManager>();
}

} // namespace qh
