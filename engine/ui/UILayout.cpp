/*
 * Turns a JSON layout into scene objects in two passes. FromJson() walks the "objects" list with
 * BuildNode(), which merges styles into a node, creates the object and hands it to BuildInto() for
 * its rectangle, components and children. Components come from factories in a shared registry.
 * References between objects are queued in the Context and resolved in order once the roots are in
 * place. Problems go to the layout's one error list, each with a path saying where, and are logged
 * at the end.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <set>

namespace qh {
namespace {

using Json = UILayout::Json;

// Keys that BuildInto() must not look up as components. A new node-level key has to be added here,
// or it is reported as an unknown component.
const std::set<std::string> kNodeKeys{"name", "active", "tag", "style", "rect", "children", "comment"};

// The first child of that name wins. Children already being destroyed are passed over, so a
// replacement with the same name is found instead.
GameObject* DirectChild(GameObject* go, const std::string& name) {
    if (!go)
        return nullptr;
    for (Transform* c : go->transform().children())
        if (c->gameObject()->name() == name && !c->gameObject()->IsBeingDestroyed())
            return c->gameObject();
    return nullptr;
}

// Walks one name per segment: "/HUD/Bar" picks the root HUD, then its child Bar. Among roots with
// equal names the last one is taken, while DirectChild() takes the first. A missing step ends the
// walk with null.
GameObject* FromRoots(const std::vector<GameObject*>& roots, const std::string& path) {
    auto segs = SplitObjectPath(path);
    if (segs.empty())
        return nullptr;
    GameObject* cur = nullptr;
    for (GameObject* r : roots)
        if (r->name() == segs[0])
            cur = r;
    for (size_t i = 1; i < segs.size() && cur; ++i)
        cur = DirectChild(cur, segs[i]);
    return cur;
}

// Lays b over a: objects merge key by key, while arrays and plain values are replaced whole.
// {"rect": {"size": [20, 20]}} over {"rect": {"anchor": "top", "size": [10, 10]}} keeps the anchor
// and gives size [20, 20]. The JSON type keeps insertion order, so the keys of a come first and
// new ones from b follow.
Json DeepMerge(Json a, const Json& b) {
    for (auto& [k, v] : b.items()) {
        if (a.contains(k) && a[k].is_object() && v.is_object())
            a[k] = DeepMerge(a[k], v);
        else
            a[k] = v;
    }
    return a;
}

// Styles resolved once each per node: a style may name others (never itself, directly or
// through others), and a style named twice is merged from the one resolved copy.
class StyleResolver {
public:
    StyleResolver(const Json& styles, std::vector<std::string>& errors, const std::string& where)
        : _styles(styles), _errors(errors), _where(where) {}

    // Later style names override earlier ones, and the node's own keys override them all. With
    // "style": ["big", "red"], where big sets Text size 40 and red sets Text color, a node with
    // its own Text size 30 ends with size 30 and red's color. Resolve() calls this for styles too,
    // which is how one style pulls in others.
    Json Apply(const Json& node) {
        if (!node.is_object() || !node.contains("style"))
            return node;
        Json merged = Json::object();
        for (auto& n : Names(node["style"]))
            merged = DeepMerge(merged, Resolve(n));
        Json own = node;
        own.erase("style");
        return DeepMerge(merged, own);
    }

private:
    static constexpr size_t kMaxChain = 16;

    // Takes one name or a list of names; list entries that are not strings are skipped without an
    // error.
    static std::vector<std::string> Names(const Json& s) {
        std::vector<std::string> names;
        if (s.is_string())
            names.push_back(s.get<std::string>());
        else if (s.is_array())
            for (auto& e : s)
                if (e.is_string())
                    names.push_back(e.get<std::string>());
        return names;
    }

    // Returns a reference into _done, which stays valid while further styles are added because
    // std::map does not move its nodes. A failure gives an empty object, so the rest of the node
    // still builds. Failures are not stored, so a second use of the name is reported again.
    const Json& Resolve(const std::string& name) {
        static const Json kEmpty = Json::object();
        if (auto done = _done.find(name); done != _done.end())
            return done->second;
        if (!_styles.is_object() || !_styles.contains(name)) {
            _errors.push_back(_where + ": unknown style '" + name + "'");
            return kEmpty;
        }
        // _open holds the styles being resolved at this moment, outermost first. If a names b and
        // b names a, the second visit to a finds it here and stops: the message shows the chain "a
        // > b", and b is resolved without a.
        for (auto& open : _open)
            if (open == name) {
                _errors.push_back(_where + ": style '" + name + "' names itself (through " + Chain() + ")");
                return kEmpty;
            }
        // Bounds the recursion for long chains that have no loop: with 16 styles open, a
        // seventeenth is refused.
        if (_open.size() >= kMaxChain) {
            _errors.push_back(_where + ": styles nest deeper than " + std::to_string(kMaxChain) + " (" +
                              Chain() + ")");
            return kEmpty;
        }
        _open.push_back(name);
        Json resolved = Apply(_styles[name]);
        _open.pop_back();
        // Stored only once its own styles are merged in, so a half-resolved style cannot be picked
        // up from _done.
        return _done[name] = std::move(resolved);
    }

    std::string Chain() const {
        std::string c;
        for (auto& n : _open)
            c += (c.empty() ? "" : " > ") + n;
        return c;
    }

    const Json& _styles;
    std::vector<std::string>& _errors;
    const std::string& _where;
    std::vector<std::string> _open;
    std::map<std::string, Json> _done;
};

// min and max differ on an axis exactly when the preset stretches along it. The y axis runs
// upward, so the top edge is 1.
struct Preset {
    const char* name;
    Vec2 min, max, pivot;
};
// "center" must stay first: ApplyRect() falls back to entry 0 for an unknown anchor.
constexpr Preset kPresets[] = {
    {"center", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}},
    {"top", {.5f, 1}, {.5f, 1}, {.5f, 1}},
    {"bottom", {.5f, 0}, {.5f, 0}, {.5f, 0}},
    {"left", {0, .5f}, {0, .5f}, {0, .5f}},
    {"right", {1, .5f}, {1, .5f}, {1, .5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {.5f, .5f}},
    {"top-stretch", {0, 1}, {1, 1}, {.5f, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}, {.5f, 0}},
    {"middle-stretch", {0, .5f}, {1, .5f}, {.5f, .5f}},
    {"left-stretch", {0, 0}, {0, 1}, {0, .5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, .5f}},
    {"center-stretch", {.5f, 0}, {.5f, 1}, {.5f, .5f}},
};

// No rect at all means stretch, but an object without an anchor means center. The anchor picks a
// preset, and explicit anchorMin, anchorMax and pivot keys then replace its values one by one.
void ApplyRect(RectTransform& rt, const Json* rect, std::vector<std::string>& errors,
               const std::string& where) {
    if (!rect || (rect->is_string() && rect->get<std::string>() == "stretch")) {
        rt.Stretch();
        return;
    }
    if (!rect->is_object()) {
        errors.push_back(where + ": 'rect' must be \"stretch\" or an object");
        rt.Stretch();
        return;
    }
    LayoutProps p(*rect, errors, where + " rect");
    std::string anchor = p.String("anchor", "center");
    const Preset* preset = nullptr;
    for (auto& pr : kPresets)
        if (anchor == pr.name)
            preset = &pr;
    if (!preset) {
        p.Error("unknown anchor '" + anchor + "'");
        preset = &kPresets[0];
    }
    bool stretches = preset->min.x != preset->max.x || preset->min.y != preset->max.y;
    rt.anchorMin = p.Vec("anchorMin", preset->min);
    rt.anchorMax = p.Vec("anchorMax", preset->max);
    rt.pivot = p.Vec("pivot", preset->pivot);
    rt.anchoredPosition = p.Vec("pos", {0, 0});
    // The default is 0 along a stretched axis and 100 along a fixed one, judged by the preset and
    // not by anchorMin or anchorMax overrides. "top-stretch" runs from 0 to 1 in x but has y at 1
    // for both ends, so its default size is {0, 100}.
    Vec2 defSize = stretches ? Vec2{preset->min.x != preset->max.x ? 0.f : 100.f,
                                    preset->min.y != preset->max.y ? 0.f : 100.f}
                             : Vec2{100, 100};
    rt.sizeDelta = p.Vec("size", defSize);
    p.ReportUnused();
}

// A reference read now but resolved after the tree is built (it may name a later object).
void DeferRef(UILayout::Context& ctx, LayoutProps& p, const std::string& key, GameObject& go,
              std::function<bool(GameObject*)> apply) {
    // An empty path means there is no reference to resolve, which is not an error.
    std::string path = p.String(key);
    if (path.empty())
        return;
    // The LayoutProps is gone by the time the lambda runs, so its place is copied now. The Context
    // is captured by reference and has to live until the queue has run.
    std::string w = p.where();
    ctx.Defer([&ctx, &go, path, w, key, apply] {
        GameObject* t = ctx.Resolve(path, &go);
        // apply returns false when the object lacks the wanted component, which is reported just
        // like a missing object.
        if (!t || !apply(t))
            ctx.Error(w + ": '" + key + "': no suitable object at '" + path + "'");
    });
}

// Reads the keys shared by Button, Toggle, Slider and InputField. Colors left out keep the values
// the component was created with.
void SelectableProps(Selectable& s, LayoutProps& p, UILayout::Context& ctx, GameObject& go) {
    s.SetInteractable(p.Bool("interactable", true));
    s.normalColor = p.ColorValue("normalColor", s.normalColor);
    s.pressedColor = p.ColorValue("pressedColor", s.pressedColor);
    s.disabledColor = p.ColorValue("disabledColor", s.disabledColor);
    s.navigable = p.Bool("navigable", true);
    // A handle instead of a pointer, because the component may be gone when the deferred call
    // runs. Nothing is set in that case, but the target still counts as found, so no error is
    // added. The factories below follow the same pattern.
    Handle<Selectable> self(&s);
    DeferRef(ctx, p, "target", go, [self](GameObject* target) {
        auto* g = target->GetComponent<Graphic>();
        if (g && self)
            self->SetTargetGraphic(g);
        return g != nullptr;
    });
}

} // namespace

// The function-local static is created on the first call, so components can be registered even
// during static initialization of another source file.
std::map<std::string, UILayout::Factory>& UILayout::Registry() {
    static std::map<std::string, Factory> registry;
    return registry;
}

// Built-ins go in first so that a registration under the same name replaces them. The other way
// round, RegisterBuiltins() would overwrite the caller's factory.
void UILayout::RegisterComponent(const std::string& type, Factory factory) {
    RegisterBuiltins();
    Registry()[type] = std::move(factory);
}

bool UILayout::IsRegistered(const std::string& type) {
    RegisterBuiltins();
    return Registry().count(type) > 0;
}

// A factory adds its component, reads its keys with defaults, and leaves references to other
// objects to DeferRef(), since those objects may not exist yet. RegisterComponent(),
// IsRegistered() and FromJson() call this before they use the registry; only the first call does
// the work.
void UILayout::RegisterBuiltins() {
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& r = Registry();
    r["Canvas"] = [](GameObject& go, LayoutProps& p, Context&) {
        auto* c = go.AddComponent<Canvas>();
        c->sortOrder = p.Int("sortOrder", 0);
        c->matchWidthOrHeight = p.Float("match", 0.f);
        c->referenceResolution = p.Vec("referenceResolution", c->referenceResolution);
    };
    r["CanvasGroup"] = [](GameObject& go, LayoutProps& p, Context&) {
        auto* g = go.AddComponent<CanvasGroup>();
        g->alpha = p.Float("alpha", 1.f);
        g->interactable = p.Bool("interactable", true);
        g->blocksRaycasts = p.Bool("blocksRaycasts", true);
        g->ignoreParentGroups = p.Bool("ignoreParentGroups", false);
    };
    r["Image"] = [](GameObject& go, LayoutProps& p, Context&) {
        auto* img = go.AddComponent<Image>();
        img->color = p.ColorValue("color", Color::White());
        img->raycastTarget = p.Bool("raycastTarget", true);
        img->preserveAspect = p.Bool("preserveAspect", false);
        img->outlineColor = p.ColorValue("outline", Color::Clear());
        // An outline color with alpha above 0 is enough to get a width of 4; otherwise the width
        // defaults to 0.
        img->outlineWidth = p.Float("outlineWidth", img->outlineColor.a > 0 ? 4.f : 0.f);
        if (std::string sprite = p.String("sprite"); !sprite.empty())
            img->SetSprite(sprite);
        // Without a fill the component keeps its own fill method. An unknown name leaves it alone
        // too, but adds an error.
        const std::string fill = p.String("fill");
        if (fill == "Horizontal")
            img->fillMethod = Image::FillMethod::Horizontal;
        else if (fill == "Vertical")
            img->fillMethod = Image::FillMethod::Vertical;
        else if (!fill.empty())
            p.Error("unknown fill '" + fill + "'");
        img->fillAmount = p.Float("fillAmount", 1.f);
    };
    r["Text"] = [](GameObject& go, LayoutProps& p, Context&) {
        auto* t = go.AddComponent<Text>();
        t->text = p.String("text");
        t->fontSize = p.Float("size", t->fontSize);
        t->color = p.ColorValue("color", Color::White());
        t->alignment = p.Anchor("align", TextAnchor::UpperLeft);
        t->lineSpacing = p.Float("lineSpacing", 1.f);
        t->wrap = p.Bool("wrap", true);
        t->richText = p.Bool("richText", true);
        t->pixelSnap = p.Bool("pixelSnap", true);
        t->shadowColor = p.ColorValue("shadow", Color::Clear());
        t->raycastTarget = p.Bool("raycastTarget", false);
    };
    r["Button"] = [](GameObject& go, LayoutProps& p, Context& ctx) {
        SelectableProps(*go.AddComponent<Button>(), p, ctx, go);
    };
    r["ToggleGroup"] = [](GameObject& go, LayoutProps& p, Context&) {
        go.AddComponent<ToggleGroup>()->allowSwitchOff = p.Bool("allowSwitchOff", false);
    };
    r["Toggle"] = [](GameObject& go, LayoutProps& p, Context& ctx) {
        auto* t = go.AddComponent<Toggle>();
        SelectableProps(*t, p, ctx, go);
        // Set before the toggle has a group, so the group's rule does not apply yet. Group
        // references run later in file order, and a lit toggle that joins turns the earlier ones
        // off: with A and B both "isOn": true, B ends on and A off, without events.
        t->SetIsOnWithoutNotify(p.Bool("isOn", false));
        Handle<Toggle> self(t);
        // SetGraphic() applies the current state at once, so the check mark matches isOn although
        // it is linked later.
        DeferRef(ctx, p, "graphic", go, [self](GameObject* target) {
            auto* g = target->GetComponent<Graphic>();
            if (g && self)
                self->SetGraphic(g);
            return g != nullptr;
        });
        DeferRef(ctx, p, "group", go, [self](GameObject* target) {
            auto* g = target->GetComponent<ToggleGroup>();
            if (g && self)
                self->SetGroup(g);
            return g != nullptr;
        });
    };
    r["Slider"] = [](GameObject& go, LayoutProps& p, Context& ctx) {
        auto* s = go.AddComponent<Slider>();
        SelectableProps(*s, p, ctx, go);
        s->SetRange(p.Float("min", 0.f), p.Float("max", 1.f), p.Bool("wholeNumbers", false));
        // Read after SetRange(), so the default is the new lower end of the range.
        s->SetValueWithoutNotify(p.Float("value", s->minValue()));
        Handle<Slider> self(s);
        DeferRef(ctx, p, "fill", go, [self](GameObject* target) {
            auto* rt = target->GetComponent<RectTransform>();
            if (rt && self)
                self->SetFillRect(rt);
            return rt != nullptr;
        });
        DeferRef(ctx, p, "handle", go, [self](GameObject* target) {
            auto* rt = target->GetComponent<RectTransform>();
            if (rt && self)
                self->SetHandleRect(rt);
            return rt != nullptr;
        });
    };
    r["InputField"] = [](GameObject& go, LayoutProps& p, Context& ctx) {
        auto* f = go.AddComponent<InputField>();
        SelectableProps(*f, p, ctx, go);
        // Leaving contentType out means IntegerNumber, so a field for free text has to ask for
        // "Standard".
        std::string type = p.String("contentType", "IntegerNumber");
        if (type == "Standard")
            f->contentType = InputField::ContentType::Standard;
        else if (type == "DecimalNumber")
            f->contentType = InputField::ContentType::DecimalNumber;
        else if (type == "IntegerNumber")
            f->contentType = InputField::ContentType::IntegerNumber;
        else
            p.Error("unknown contentType '" + type + "'");
        f->characterLimit = p.Int("characterLimit", 0);
        std::string text = p.String("text");
        Handle<InputField> self(f);
        DeferRef(ctx, p, "textComponent", go, [self, text](GameObject* target) {
            auto* t = target->GetComponent<Text>();
            if (t && self)
                self->SetTextComponent(t);
            return t != nullptr;
        });
        f->SetTextWithoutNotify(text);
    };
    r["VerticalLayoutGroup"] = [](GameObject& go, LayoutProps& p, Context&) {
        auto* v = go.AddComponent<VerticalLayoutGroup>();
        if (const Json* pad = p.Raw("padding")) {
            auto side = [&](const Json& j) { return BoundedJson::Number(j, 0, 100000); };
            // One number pads all four sides: 8 gives {8, 8, 8, 8}. A list needs exactly four
            // numbers that side() accepts; with three, or with one refused, an error is added and
            // the padding stays as the component was created.
            if (side(*pad)) {
                float x = (float)*side(*pad);
                v->padding = {x, x, x, x};
            } else if (pad->is_array() && pad->size() == 4 && side((*pad)[0]) && side((*pad)[1]) &&
                       side((*pad)[2]) && side((*pad)[3])) {
                v->padding = {(float)*side((*pad)[0]), (float)*side((*pad)[1]), (float)*side((*pad)[2]),
                              (float)*side((*pad)[3])};
            } else {
                p.Error("'padding' must be a number or [left, right, top, bottom]");
            }
        }
        v->spacing = p.Float("spacing", 0.f);
        v->childAlignment = p.Anchor("childAlignment", TextAnchor::UpperCenter);
        v->controlChildWidth = p.Bool("controlChildWidth", true);
        v->fitHeightToContent = p.Bool("fitHeightToContent", false);
    };
    r["RectMask"] = [](GameObject& go, LayoutProps&, Context&) { go.AddComponent<RectMask>(); };
    r["ScrollRect"] = [](GameObject& go, LayoutProps& p, Context& ctx) {
        Handle<ScrollRect> self(go.AddComponent<ScrollRect>());
        DeferRef(ctx, p, "content", go, [self](GameObject* target) {
            auto* rt = target->GetComponent<RectTransform>();
            if (rt && self)
                self->SetContent(rt);
            return rt != nullptr;
        });
    };
    r["EventSystem"] = [](GameObject& go, LayoutProps& p, Context&) {
        go.AddComponent<EventSystem>()->dragThreshold = p.Float("dragThreshold", 10.f);
    };
}

// A relative path is walked from `from`: "../Bar" on /HUD/Icon climbs to HUD and takes its child
// Bar. Climbing past an object without a parent gives null, but ".." can leave the file when the
// layout was built under a parent. An absolute path sees only finished roots, and FromJson() adds
// a root after building it, so a factory that needs one has to use Defer().
GameObject* UILayout::Context::Resolve(const std::string& path, GameObject* from) const {
    if (!path.empty() && path[0] == '/')
        return _roots ? FromRoots(*_roots, path) : nullptr;
    GameObject* cur = from;
    for (auto& seg : SplitObjectPath(path)) {
        if (!cur)
            return nullptr;
        if (seg == ".")
            continue;
        if (seg == "..") {
            Transform* p = cur->transform().parent();
            cur = p ? p->gameObject() : nullptr;
            continue;
        }
        cur = DirectChild(cur, seg);
    }
    return cur;
}

// Returns null when the node yields no object, with the reason in the error list, and the siblings
// are still built. `where` is the path of the parent, such as "layout/HUD"; the node's own name is
// appended for messages about its contents.
GameObject* UILayout::BuildNode(const Json& raw, const Json& styles, Scene& scene, GameObject* parent,
                                Context& ctx, const std::string& where) {
    std::vector<std::string>& errors = *ctx._errors;
    if (!raw.is_object()) {
        errors.push_back(where + ": an object must be a JSON object");
        return nullptr;
    }
    // Documents from files are depth-limited when parsed; this guards the ones built in code.
    static thread_local int depth = 0;
    if (depth >= BoundedJson::kMaxDepth) {
        errors.push_back(where + ": objects nest deeper than " + std::to_string(BoundedJson::kMaxDepth));
        return nullptr;
    }
    // Counts down on every way out, including an exception, so a failed node does not use up depth
    // for the ones after it.
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    // Styles are merged before anything is read, so a style can supply any node key, even "name"
    // or "children". Each node gets its own resolver, so resolved styles are not carried over to
    // the next node.
    Json node = StyleResolver(styles, errors, where).Apply(raw);
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    if (name.empty()) {
        errors.push_back(where + ": an object without a name");
        name = "Unnamed";
    }
    std::string at = where + "/" + name;
    GameObject* go = scene.CreateObject(name, parent);
    // Children are built inside this try, but each has its own around its BuildInto(), so an
    // exception from a factory stops at the nearest object.
    try {
        BuildInto(*go, node, styles, scene, ctx, at);
    } catch (const std::exception& e) {
        // One bad node costs that node, not the whole layout.
        errors.push_back(at + ": skipped (" + e.what() + ")");
        Destroy(go);
        return nullptr;
    }
    return go;
}

// The order matters: the rectangle exists before the first factory runs, components follow in the
// order of their keys, then children. "active" comes last, so the whole subtree is built before
// its top object is hidden.
void UILayout::BuildInto(GameObject& obj, const Json& node, const Json& styles, Scene& scene, Context& ctx,
                         const std::string& at) {
    std::vector<std::string>& errors = *ctx._errors;
    GameObject* go = &obj;
    if (node.contains("tag") && node["tag"].is_string())
        go->SetTag(node["tag"].get<std::string>());
    auto* rt = go->AddComponent<RectTransform>();
    ApplyRect(*rt, node.contains("rect") ? &node["rect"] : nullptr, errors, at);

    auto& registry = Registry();
    for (auto& [key, value] : node.items()) {
        if (kNodeKeys.count(key))
            continue;
        auto it = registry.find(key);
        if (it == registry.end()) {
            errors.push_back(at + ": unknown component '" + key + "'");
            continue;
        }
        LayoutProps props(value, errors, at + " " + key);
        it->second(*go, props, ctx);
        props.ReportUnused();
    }
    if (node.contains("children")) {
        if (!node["children"].is_array())
            errors.push_back(at + ": 'children' must be a list");
        else
            for (auto& child : node["children"])
                BuildNode(child, styles, scene, go, ctx, at);
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean())
            errors.push_back(at + ": 'active' must be true or false");
        else if (!node["active"].get<bool>())
            go->SetActive(false);
    }
}

// Does not return null: a document that is not an object gives an empty layout holding one error.
// Unknown top-level keys are reported and the rest is still built.
std::unique_ptr<UILayout> UILayout::FromJson(const Json& doc, Scene& scene, GameObject* parent,
                                             const std::string& source) {
    RegisterBuiltins();
    auto layout = std::unique_ptr<UILayout>(new UILayout());
    if (!doc.is_object()) {
        layout->_errors.push_back(source + ": the layout must be a JSON object");
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "styles" && key != "prefabs" && key != "objects" && key != "comment")
                layout->_errors.push_back(source + ": unknown top-level key '" + key + "'");
        // Shared, because the prefabs need the styles and their own node after doc is gone.
        // Prefabs are only stored here; no objects are made for them.
        auto styles = std::make_shared<const Json>(doc.contains("styles") ? doc["styles"] : Json::object());
        if (doc.contains("prefabs") && doc["prefabs"].is_object())
            for (auto& [name, node] : doc["prefabs"].items())
                layout->_prefabs[name] = UIPrefab(name, std::make_shared<const Json>(node), styles, source);
        Context ctx;
        ctx._roots = &layout->_roots;
        ctx._errors = &layout->_errors;
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array())
                layout->_errors.push_back(source + ": 'objects' must be a list");
            else
                for (auto& node : doc["objects"])
                    if (GameObject* go = BuildNode(node, *styles, scene, parent, ctx, source))
                        layout->_roots.push_back(go);
        }
        // Runs after the last root is listed, so a path may lead to an earlier or a later object.
        // The queue follows the order of the nodes and, within a component, the order of its
        // DeferRef() calls.
        for (size_t i = 0; i < ctx._deferred.size(); ++i)
            ctx._deferred[i]();
    }
    // Logged after the queue has run, so that failed references are included.
    for (auto& e : layout->_errors)
        Log::Error("layout " + e);
    return layout;
}

// Gives null when the file is missing or is not valid JSON, so the caller must check, unlike with
// FromJson(). Problems found after parsing are in errors() of the returned layout.
std::unique_ptr<UILayout> UILayout::Load(const std::string& path, Scene& scene, GameObject* parent) {
    auto text = Resources::LoadText(path, {".json"});
    if (!text) {
        Log::Error("layout not found: " + path);
        return nullptr;
    }
    Json doc;
    try {
        doc = BoundedJson::Parse<Json>(*text);
    } catch (const std::exception& e) {
        Log::Error("layout " + path + " is not valid JSON: " + e.what());
        return nullptr;
    }
    return FromJson(doc, scene, parent, path);
}

// Compares names at the time of the call, so an object renamed since loading is found under its
// new name.
GameObject* UILayout::Find(const std::string& path) const {
    return FromRoots(_roots, path);
}

// An unknown name gives a default-constructed UIPrefab and adds no error.
UIPrefab UILayout::Prefab(const std::string& name) const {
    auto it = _prefabs.find(name);
    return it == _prefabs.end() ? UIPrefab() : it->second;
}

} // namespace qh
