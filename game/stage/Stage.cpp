/*
 * Runs one place of the game: builds it from its map, brings the hero in, and handles its
 * dialogue, items, quests and exits. BuildFromMap configures the stage, registers its operations
 * and binds its objects; Start then runs StartUp, which by default places the hero, lifts the
 * cover and gives control. FlowchartStart stops the hero and runs a block, Update watches for its
 * end, and EndOfDialogue hands control back. Operations are kept in a table beside the flowchart
 * so they can be added to it again, and quests live in the save, mirrored into dialogue variables.
 */
#include "game/stage/Stage.h"

#include "engine/content/MapError.h"
#include "engine/content/MapSceneBuilder.h"
#include "engine/content/Templates.h"
#include "engine/content/TiledMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/actors/CameraController.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/actors/RoopEmotions.h"
#include "game/ads/AdMobManager.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundStep.h"
#include "game/core/GameManager.h"
#include "game/core/OnceAction.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/EventManager.h"
#include "game/events/EventMaskController.h"
#include "game/events/EventObjectTypes.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/PlayLink.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/TalkManager.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/EffectName.h"

namespace qh {
namespace {

EventManager* Events() {
    return EventManager::Instance();
}

// Null without a save manager; the quest and item queries then answer false and CompleteQuest does
// nothing.
qh::GameData* Progress() {
    auto* save = SaveDataManager::Instance();
    return save ? &save->GameData() : nullptr;
}

void SaveProgress() {
    if (auto* save = SaveDataManager::Instance())
        save->SaveGameData();
}

// Looks beside the stage's own object, so the holders must share its parent. A stage without a
// parent finds none.
GameObject* Sibling(GameObject* self, const char* name) {
    Transform* parent = self->transform().parent();
    Transform* found = parent ? parent->Find(name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// A path such as a/b/Punch gives Punch; a name without a slash comes back whole.
std::string EffectBaseName(const std::string& effectTemplate) {
    size_t slash = effectTemplate.find_last_of('/');
    return slash == std::string::npos ? effectTemplate : effectTemplate.substr(slash + 1);
}

// A missing argument is not false, so leaving it out means yes.
bool ArgIsFalse(const std::vector<std::string>& args, size_t i) {
    return args.size() > i && (args[i] == "false" || args[i] == "0");
}

GameObject* BuildGrave(Scene& scene, GameObject* parent) {
    GameObject* grave =
        CharacterBuilder::CreateAnimated(scene, "Grave", "Sprites/Objects/Grave", {}, parent, "Object");
    // The grave starts invisible with its collider off. GraveFall fades it in and turns the
    // collider on when it lands, so a falling grave blocks nobody.
    if (auto* sprite = grave->GetComponent<SpriteRenderer>())
        sprite->SetAlpha(0);
    auto* box = grave->AddComponent<BoxCollider2D>();
    box->size = {16, 10};
    box->offset = {0, 5};
    box->SetEnabled(false);
    return grave;
}

} // namespace

Stage::Stage() {
    // Gives a stage made in code a flowchart to register into; ConfigureFromMap replaces it with
    // one named after the scene.
    StageFlowchart = std::make_unique<dialogue::Flowchart>("Stage");
}

Stage::~Stage() = default;

// --- content ------------------------------------------------------------------------------------

void Stage::RegisterPlayContent() {
    // Templates outlast a single stage, so each is registered only if it is not there yet and this
    // can be called again.
    if (!Templates::Has(PATH_HERO))
        Player::RegisterTemplate();
    if (!Templates::Has(PATH_GRAVE))
        Templates::Register(PATH_GRAVE, BuildGrave);
    for (const char* effect : {EffectName::ASSASSINATION, EffectName::PUNCH, EffectName::SLASH,
                               EffectName::MAGIC_THUNDER, EffectName::MAGIC_ROCK}) {
        std::string path = std::string(PATH_EFFECTS) + effect;
        if (Templates::Has(path))
            continue;
        std::string name = effect;
        Templates::Register(path, [name](Scene& scene, GameObject* parent) {
            return CharacterBuilder::CreateEffect(scene, name, name, {}, parent);
        });
    }
    EventObjectTypes::Register();
}

void Stage::BuildFromMap(Scene& scene, const std::string& sceneName,
                         const std::function<Stage*(MapSceneContext&)>& make) {
    MapSceneBuilder::Build(scene, MapSceneBuilder::MapFileFor(sceneName), [&](MapSceneContext& ctx) {
        Stage* stage = make(ctx);
        // ConfigureFromMap has to come first: it replaces the flowchart, and commands added to the
        // old one would be lost. The place's own operations follow the base ones, so an entry of
        // the same name wins in the table. Bind comes last, so an operation must not read a bound
        // pointer while it is being registered.
        stage->ConfigureFromMap(ctx, sceneName);
        stage->RegisterBaseOperations();
        stage->RegisterOperations();
        stage->Bind(ctx);
    });
}

void Stage::ConfigureFromMap(MapSceneContext& ctx, const std::string& sceneName) {
    BGM = ctx.map().properties.GetString("bgm");
    // Without the marker the handle stays empty and Initialize puts the camera on the hero.
    if (GameObject* marker = ctx.FindObject(CAMERA_START_MARKER))
        InitialCameraPosition.Reset(marker);
    StageFlowchart = std::make_unique<dialogue::Flowchart>(sceneName);
    // The default follows the scene's name: a scene called Inn looks for dialogue/Inn.yarn.
    std::string dialogue = ctx.map().properties.GetString("dialogue", "dialogue/" + sceneName + ".yarn");
    auto file = Resources::Resolve(dialogue);
    if (!file) {
        // A map that names its dialogue must have it; the default one may be missing.
        if (ctx.map().properties.Has("dialogue"))
            throw MapError(ctx.mapPath(), "no dialogue file '" + dialogue + "'");
        return;
    }
    if (!StageFlowchart->LoadFile(*file)) {
        // All load errors go into one exception, a line each, so a broken dialogue can be mended
        // in one go.
        std::string all;
        for (auto& e : StageFlowchart->LoadErrors())
            all += "\n  " + e;
        throw MapError(ctx.mapPath(), "its dialogue does not load:" + all);
    }
}

bool Stage::LoadFlowchart(const std::string& resourcePath) {
    // Unlike ConfigureFromMap this does not throw: a missing file is logged, a failed load is
    // returned as false, and the stage goes on running.
    auto file = Resources::Resolve(resourcePath);
    if (!file) {
        Log::Error("no dialogue file '" + resourcePath + "'");
        return false;
    }
    bool ok = StageFlowchart->LoadFile(*file);
    // Loading drops the commands' targets only in the blocks; the operations stay registered.
    for (auto& [name, entry] : _operations)
        AddToFlowchart(name, entry);
    return ok;
}

// --- life ---------------------------------------------------------------------------------------

void Stage::Awake() {
    // A stage made in code (tests) registers its operations here.
    if (_operations.empty()) {
        RegisterBaseOperations();
        RegisterOperations();
    }
    // Connected here and not in the constructor, because ConfigureFromMap may have put another
    // flowchart in place since.
    ConnectFlowchart();
}

void Stage::ConnectFlowchart() {
    dialogue::Flowchart* f = StageFlowchart.get();
    // Removing the old listeners first lets this run again without tracing each block twice.
    for (int id : _flowchartListeners)
        f->RemoveListener(id);
    _flowchartListeners = {
        f->AddBlockStartedListener([](const dialogue::Block& b) {
            Trace::Event("block_started", {{"name", b.title}});
        }),
        f->AddBlockFinishedListener([](const dialogue::Block& b) {
            Trace::Event("block_finished", {{"name", b.title}});
        }),
    };
}

void Stage::ConnectDialogs() {
    // Start, Initialize and FlowchartStart all try this, as the talk manager may not exist at the
    // first attempt. Once it has worked, the flag ends later calls here.
    if (_dialogsConnected)
        return;
    auto* talk = TalkManager::InstanceOrNull();
    if (!talk)
        return;
    StageFlowchart->SetSayHandler(talk->TalkSayDialog());
    StageFlowchart->SetMenuHandler(talk->TalkMenuDialog());
    _dialogsConnected = true;
}

void Stage::Start() {
    ConnectDialogs();
    // The id is kept so OnDestroy can take the listener off; the manager may outlive this stage
    // and would otherwise call into a destroyed one.
    if (auto* transition = TransitionManager::InstanceOrNull())
        _switchFailedListener = transition->SceneSwitchFailed.Add([this](const std::string&) {
            ResumeAfterFailedSwitch();
        });
    StartCoroutine(StartUp());
}

void Stage::PlaceCameraOnHero() {
    qh::Player* hero = _player.Get();
    auto* camera = CameraController::Instance();
    if (!hero || !camera)
        return;
    // On the hero, as following will hold it: at the map's edge the view stops short.
    Vec3 at = hero->Position();
    camera->SetPositionInMap({at.x, at.y, -10}, gameObject()->scene());
}

void Stage::ResumeAfterFailedSwitch() {
    qh::Player* hero = _player.Get();
    if (!hero)
        return;
    // The dialogue code finds the hero through the manager and not through _player, so he has to
    // be registered there again before play goes on.
    if (auto* players = PlayerManager::Instance())
        players->SetPlayerInfo(hero);
    PlaceCameraOnHero(); // the cover reset the camera
    StartCoroutine(ResumeWhenUncovered());
}

Routine Stage::ResumeWhenUncovered() {
    // The failure is reported while the cover may still be up, so control waits for it to lift. A
    // missing manager counts as uncovered, or the wait would never end. The condition captures
    // nothing, so it does not depend on the stage.
    co_await Until([] {
        auto* transition = TransitionManager::InstanceOrNull();
        return !transition || !transition->IsFade();
    });
    GameStart();
}

void Stage::OnDestroy() {
    if (_switchFailedListener)
        if (auto* transition = TransitionManager::InstanceOrNull())
            transition->SceneSwitchFailed.Remove(_switchFailedListener);
    // The windows outlive the scene: nothing of this dialogue may stay on them.
    if (_dialogsConnected)
        if (auto* talk = TalkManager::InstanceOrNull()) {
            // Only a stage that took the windows closes them; one that never did leaves another's
            // dialogue alone.
            if (auto* say = talk->TalkSayDialog())
                say->Close();
            if (auto* menu = talk->TalkMenuDialog())
                menu->Close();
            talk->SetIsTalk(false);
        }
    StageFlowchart->SetSayHandler(nullptr);
    StageFlowchart->SetMenuHandler(nullptr);
}

Routine Stage::StartUp() {
    co_await WaitDebugModePreparation();
    co_await Initialize();
    // SetUp runs with the hero and camera in place but before the cover lifts, so its changes to
    // the scene are not seen happening. Control comes last, when the fade is over.
    SetUp();
    co_await FadeOut(0.75f);
    GameStart();
}

Routine Stage::WaitDebugModePreparation() {
    co_return;
}

Routine Stage::Initialize() {
    Handle<Stage> self(this);
    if (auto* game = GameManager::Instance())
        game->SetActiveScene(gameObject()->scene()->name());
    // A map without one of these holders leaves its handle empty, and what is made later gets a
    // null parent.
    _characters.Reset(Sibling(gameObject(), "Characters"));
    _objects.Reset(Sibling(gameObject(), "Objects"));
    _effects.Reset(Sibling(gameObject(), "Effects"));

    auto* players = PlayerManager::Instance();
    // Without a PlayerManager the default hero is made, and he stays where his template puts him
    // since there is no hand-over place.
    std::string heroTemplate = players ? players->GetPlayerTemplate() : PATH_HERO;
    GameObject* hero = Templates::Instantiate(heroTemplate, *gameObject()->scene(), {}, _characters.Get());
    _player.Reset(hero ? hero->GetComponent<qh::Player>() : nullptr);
    if (!_player)
        Log::Error("Stage: the hero template '" + heroTemplate + "' made no Player");
    // At its hand-over place at once, so its body never takes a physics step at the origin.
    if (_player && players)
        _player->ChangePosition(players->InitialPosition());
    co_await NextFrame{};
    // The stage may have been destroyed during that frame; nothing of it may be read before this
    // check.
    if (!self)
        co_return;

    // Asked for again, since a pointer from before the wait may no longer hold.
    players = PlayerManager::Instance();
    if (players)
        players->SetPlayerInfo(_player.Get());
    if (qh::Player* p = _player.Get(); p && players) {
        // Placed a second time, so nothing that happened to him in that frame lasts. Direction and
        // animation are set separately, and both are needed for him to face the right way.
        p->ChangePosition(players->InitialPosition());
        p->ChangeDirection(players->InitialDirection());
        p->ChangeAnimation(qh::Player::GetAnimationName(players->InitialDirection()));
        Vec3 at = players->InitialPosition();
        Trace::Event("hero_placed", {{"scene", gameObject()->scene()->name()},
                                     {"position", {at.x, at.y, at.z}},
                                     {"direction", (int)players->InitialDirection()}});
    }
    // A marker wins over the hero, and its spot is taken as it is, without the stop at the map's
    // edge that PlaceCameraOnHero asks for.
    if (GameObject* marker = InitialCameraPosition.Get())
        ChangeCameraPosition(marker->transform().position());
    else
        PlaceCameraOnHero();

    ConnectDialogs();
    if (auto* talk = TalkManager::Instance())
        talk->InitializePosition();
    PlayLink::PlaceController();
    PlayLink::PlaceAndShowHud();
    // A map without a bgm asks for no track here.
    if (!BGM.empty())
        if (auto* audio = AudioManager::Instance())
            audio->PlayBGM(BGM);
    co_await NextFrame{};
}

Routine Stage::FadeOut(float duration) {
    Handle<Stage> self(this);
    auto* transition = TransitionManager::Instance();
    if (!transition)
        co_return;
    transition->FadeOut(duration);
    // The manager is asked for again every frame and the stage is checked too, so losing either
    // one ends the wait instead of leaving a dangling pointer. Callers still have to check
    // themselves after this returns.
    while (self && TransitionManager::Instance() && TransitionManager::Instance()->IsFade())
        co_await NextFrame{};
}

void Stage::GameStart() {
    if (qh::Player* p = _player.Get())
        p->Active();
    PlayLink::ShowHeaderAndFooter();
}

void Stage::SetPlayer(qh::Player* player) {
    _player.Reset(player);
}

// --- dialogue -----------------------------------------------------------------------------------

void Stage::FlowchartStart(const std::string& blockName, bool activate, bool changeDir) {
    // Catches up for a stage that found no talk manager when it started; without handlers the
    // block would have no windows.
    ConnectDialogs();
    auto* players = PlayerManager::Instance();
    qh::Player* hero = players ? players->Player() : nullptr;
    // Kept on the hero until EndOfDialogue reads it. With activate false he stays stopped after
    // the block, for cases where something else takes over.
    if (hero)
        hero->SetWasActivateAfterEvent(activate);
    const dialogue::Block* block = StageFlowchart->FindBlock(blockName);
    if (hero)
        hero->Inactive();
    // Stays set for the whole talk; EndOfDialogue clears it only when the hero is to be given
    // control.
    if (auto* events = Events())
        events->SetIsDuringEvent(true);
    if (hero) {
        // Undone by WakeUpCollision in EndOfDialogue, so the two have to stay paired.
        hero->SleepCollision();
        if (auto* balloon = hero->RoopEmotions())
            balloon->Hide();
    }
    PlayLink::HideHeaderAndFooter();
    if (changeDir)
        if (auto* events = Events())
            events->ChangeNPCDirectionToPlayer();
    if (auto* talk = TalkManager::InstanceOrNull())
        talk->SetIsTalk(true);
    // A missing block is refused with a log line; the end check then gives control back.
    if (block)
        StageFlowchart->ExecuteBlock(block);
    else
        StageFlowchart->ExecuteBlock(blockName);
    // Set whether or not the block was found. A block that ended inside ExecuteBlock is noticed by
    // the next Update, which acts in this state only.
    _state = State::TALK;
}

// The dialogue runs its menus inside the block that shows them, so "no block executes" already
// covers options on screen; the menu's own flag is checked as well, so a menu left standing
// keeps the hero waiting rather than walking off under it.
bool Stage::IsDialogueOver() const {
    if (StageFlowchart->HasExecutingBlocks())
        return false;
    auto* talk = TalkManager::InstanceOrNull();
    auto* menu = talk ? talk->TalkMenuDialog() : nullptr;
    return !(menu && menu->IsShow());
}

void Stage::Update() {
    if (_state != State::TALK || !IsDialogueOver())
        return;
    // Left before EndOfDialogue runs, so a talk started from in there keeps its own TALK state
    // instead of being overwritten.
    _state = State::IDLE;
    EndOfDialogue();
}

void Stage::EndOfDialogue() {
    CloseDialogsIfIdle();
    if (auto* talk = TalkManager::InstanceOrNull())
        talk->SetIsTalk(false);
    auto* players = PlayerManager::Instance();
    qh::Player* hero = players ? players->Player() : nullptr;
    // With activate false the end stops here: the windows are closed and the talk flag is down,
    // but the hero stays inactive, his collision asleep, the header hidden and the event flag up
    // until other code changes that.
    if (!hero || !hero->WasActivateAfterEvent())
        return;
    PlayLink::ShowHeaderAndFooter();
    hero->WakeUpCollision();
    if (auto* events = Events())
        events->SetIsDuringEvent(false);
    hero->Active();
    // Used up, so one request gives control back once.
    hero->SetWasActivateAfterEvent(false);
}

void Stage::LateUpdate() {
    CloseDialogsIfIdle();
}

// Once nothing of the dialogue runs, its windows go, however the blocks were started.
void Stage::CloseDialogsIfIdle() {
    if (!_dialogsConnected || StageFlowchart->HasExecutingBlocks())
        return;
    auto* talk = TalkManager::InstanceOrNull();
    if (!talk)
        return;
    // This runs every frame, so the active check keeps Close from being called again on a window
    // that is already closed.
    if (auto* say = talk->TalkSayDialog(); say && say->gameObject()->activeSelf())
        say->Close();
    if (auto* menu = talk->TalkMenuDialog(); menu && menu->gameObject()->activeSelf())
        menu->Close();
}

void Stage::SyncQuestVariables(const std::vector<std::string>& questKeys) {
    // One string names both the quest and the dialogue variable. Quests not done yet are written
    // as false, so the variable exists and CompleteQuest can raise it later.
    for (auto& key : questKeys)
        StageFlowchart->SetBooleanVariable(key, HasCompletedQuest(key));
}

// --- progress -----------------------------------------------------------------------------------

bool Stage::HasCompletedQuest(const std::string& name) const {
    auto* p = Progress();
    return p && p->HasCompletedQuest(name);
}

void Stage::CompleteQuest(const std::string& name) {
    auto* p = Progress();
    if (!p)
        return;
    // Some talks complete their quest every time (the old man's greeting): the trace tells only
    // of the first time, the save is written either way.
    bool first = !p->HasCompletedQuest(name);
    p->CompleteQuest(name);
    // Quests the dialogue has no variable for are skipped, so it gains none it does not use. One
    // already known changes at once, and a running talk can branch on it.
    if (StageFlowchart->HasVariable(name))
        StageFlowchart->SetBooleanVariable(name, true);
    if (first)
        Trace::Event("quest_completed", {{"key", name}});
    SaveProgress();
}

bool Stage::HasItem(const std::string& name) const {
    auto* p = Progress();
    return p && p->HasItem(name);
}

void Stage::GetItem(const std::string& item, bool doStaging) {
    auto* events = Events();
    // Without staging the balloon and sound are left out, but the item, the save and the event
    // reset below still happen.
    if (doStaging) {
        if (events)
            events->InactiveNearEvent();
        if (qh::Player* hero = _player.Get())
            if (auto* balloons = hero->OnceEmotions())
                balloons->Show(OnceEmotions::Type::Find);
        if (auto* audio = AudioManager::Instance())
            audio->PlaySE("system_item_get", 0);
    }
    PlayLink::AddItem(item);
    // The save is written after the item is added, or it would miss it.
    Trace::Event("item_added", {{"name", item}});
    SaveProgress();
    if (events) {
        // Turns the near event back on after the staging and forgets the zone that was being
        // searched.
        events->ActiveNearEvent();
        events->ClearSearchEvent();
        events->ClearSearchEventPosition();
    }
}

void Stage::RemoveItem(const std::string& item) {
    // Asked before the removal, as it cannot be told afterwards. Removing an item the hero does
    // not have leaves no trace event but still saves.
    bool had = HasItem(item);
    PlayLink::RemoveItem(item);
    if (had)
        Trace::Event("item_removed", {{"name", item}});
    SaveProgress();
}

// --- interface and camera -----------------------------------------------------------------------

void Stage::ShowEventMask() {
    if (auto* m = EventMaskController::Find())
        m->ShowMask(1);
}
void Stage::HideEventMask() {
    if (auto* m = EventMaskController::Find())
        m->HideMask(1);
}
void Stage::ShowImmediatelyEventMask() {
    if (auto* m = EventMaskController::Find())
        m->ShowImmediatelyMask();
}
void Stage::HideImmediatelyEventMask() {
    if (auto* m = EventMaskController::Find())
        m->HideImmediatelyMask();
}

void Stage::ChangeCameraPosition(Vec3 targetPos) {
    // The target's own depth is dropped for a fixed -10, so a marker at another z does not move
    // the camera nearer or farther.
    if (auto* camera = CameraController::Instance())
        camera->SetPosition({targetPos.x, targetPos.y, -10});
}

// --- staged effects -----------------------------------------------------------------------------

Routine Stage::LoadGrave() {
    // Templates are built by code, so there is nothing to wait for but the frame a load takes.
    co_await NextFrame{};
    // Only notes that the template exists; FallGrave makes the object itself.
    _grave = Templates::Has(PATH_GRAVE);
    if (!_grave)
        Log::Error(std::string("Stage: no template ") + PATH_GRAVE);
}

Routine Stage::ReachingEventStart(std::function<void()> action) {
    // The hero is left inactive and the footer hidden when this returns, so whoever awaits it has
    // to bring them back. Without a TransitionManager it ends without running the action.
    if (qh::Player* hero = _player.Get())
        hero->Inactive();
    PlayLink::HideFooter();
    auto* transition = TransitionManager::Instance();
    if (!transition)
        co_return;
    transition->FadeAsync(std::move(action), 0.75f, 0.5f);
    // Gives FadeAsync a frame to raise the fade flag; otherwise the loop could find it down and
    // return before the cover began.
    co_await NextFrame{};
    while (TransitionManager::Instance() && TransitionManager::Instance()->IsFade())
        co_await NextFrame{};
}

std::string Stage::GetEffectSoundName(const std::string& effectTemplate) {
    std::string name = EffectBaseName(effectTemplate);
    if (name == EffectName::ASSASSINATION)
        return "effect_assassination";
    if (name == EffectName::PUNCH)
        return "effect_punch";
    if (name == EffectName::MAGIC_ROCK)
        return "effect_magic_rock";
    if (name == EffectName::MAGIC_THUNDER)
        return "effect_magic_thunder";
    // An effect not listed above, such as SLASH, shares the punch sound.
    return "effect_punch";
}

Routine Stage::Attack(GameObject* target, std::string effectTemplate) {
    if (!target)
        co_return;
    Handle<GameObject> targetHandle(target);
    // A bare effect name gets the effects path in front of it; anything with a slash is taken as a
    // full template path. The sound lookup strips the path, so both forms find the same sound.
    std::string path =
        effectTemplate.find('/') == std::string::npos ? PATH_EFFECTS + effectTemplate : effectTemplate;
    GameObject* made =
        Templates::Instantiate(path, *gameObject()->scene(), target->transform().position(), _effects.Get());
    Handle<GameObject> effect(made);
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(GetEffectSoundName(effectTemplate), 0);
    co_await NextFrame{};
    // The target may have gone during that frame; the effect still plays to its end without it.
    if (GameObject* t = targetHandle.Get())
        Tweens::ShakePosition(t->transform(), 0.5f, 0.5f, 10, 90, false, true);
    // A normalized time of 1 means the animation has played through once. An effect that was
    // destroyed, or has no animator, ends the wait at once instead of holding the caller for good.
    co_await Until([effect] {
        GameObject* e = effect.Get();
        Animator* anim = e ? e->GetComponentInChildren<Animator>() : nullptr;
        return !anim || anim->NormalizedTime(0) >= 1.f;
    });
    if (GameObject* e = effect.Get())
        Destroy(e);
}

Routine Stage::Death(Character* character) {
    if (!character)
        co_return;
    Handle<Character> c(character);
    // The wait matches the fade's 0.5 s, so the character is switched off once invisible. He is
    // deactivated and not destroyed, so pointers to him keep working.
    character->Fade(0, 0.5f);
    co_await Wait(0.5f);
    if (c)
        c->SetActive(false);
}

Routine Stage::FallGrave(GameObject* target) {
    if (!target)
        co_return;
    // Copied before anything waits, so the grave lands where the target stood even if the target
    // moves or is removed during the fall.
    Vec3 at = target->transform().position();
    GameObject* grave = Templates::Instantiate(PATH_GRAVE, *gameObject()->scene(),
                                               {at.x, at.y + GRAVE_DROP_HEIGHT, at.z}, _objects.Get());
    if (!grave)
        co_return;
    co_await GraveFall(grave, at);
}

Routine Stage::GraveFall(GameObject* grave, Vec3 target) {
    Handle<GameObject> g(grave);
    auto sequence = Tweens::Sequence();
    auto move = Tweens::Move(grave->transform(), target, 0.25f);
    // InCirc starts slowly and ends fast, so the grave gains speed like a falling thing. The fade
    // joins it with the same length and ease, so it is fully visible on landing.
    move->SetEase(Ease::InCirc);
    sequence->Append(move);
    if (auto* sprite = grave->GetComponent<SpriteRenderer>()) {
        auto fade = Tweens::Fade(*sprite, 1.f, 0.25f);
        fade->SetEase(Ease::InCirc);
        sequence->Join(fade);
    }
    // A grave destroyed in mid-air takes its sequence with it, so the tweens do not move a dead
    // transform.
    sequence->SetTarget(grave->LifeToken());
    // The sound and the camera shake do not need the grave, so they come before the handle check.
    // Its sorting layer and collider change only now, when it stands on the ground.
    sequence->OnComplete([g] {
        if (auto* audio = AudioManager::Instance())
            audio->PlaySE("effect_fall_grave", 0);
        if (Camera* cam = Camera::main())
            Tweens::ShakePosition(cam->transform(), 0.25f, 0.5f, 10, 90, false, true);
        GameObject* go = g.Get();
        if (!go)
            return;
        if (auto* sprite = go->GetComponent<SpriteRenderer>())
            sprite->SetSortingLayer("ObjectBottom");
        if (auto* box = go->GetComponent<BoxCollider2D>())
            box->SetEnabled(true);
    });
    // First the length of the fall, then a rest of 1.25 s: the awaiting routine goes on 1.5 s
    // after the start. This counts time and does not watch the sequence, so a change to the 0.25 s
    // above has to be made here too.
    co_await Wait(0.25f);
    co_await Wait(1.25f);
}

// --- after the hero's death -----------------------------------------------------------------------

void Stage::DeathProcess() {
    auto* ads = AdMobManager::Instance();
    // With an advert ready the church waits until it is closed; otherwise the hero goes there at
    // once, so a missing advert never holds him up.
    if (ads && ads->IsLoadedInterstitial()) {
        Handle<Stage> self(this);
        // Set before the advert is shown, so its closing cannot be missed. The handle covers a
        // stage that is gone by then.
        ads->SetCallbackInterstitialClosed([self] {
            if (Stage* stage = self.Get())
                stage->TransitionToChurch();
        });
        ads->ShowInterstitial();
        return;
    }
    TransitionToChurch();
}

void Stage::TransitionToChurch() {
    // After a death in the middle of an event EndOfDialogue may never clear this, and the flag
    // would go along into the next scene.
    if (auto* events = Events())
        events->SetIsDuringEvent(false);
    // Set before the switch, because the next stage's Initialize reads this place and direction to
    // put the hero down.
    if (auto* players = PlayerManager::Instance()) {
        players->SetInitialPosition(CharacterPosition::VILLAGE_REVIVAL);
        players->SetInitialDirection(CharacterDirection::UP);
    }
    if (auto* transition = TransitionManager::Instance())
        transition->FadeInTransition(SceneName::VILLAGE, CHURCH_COVER, CHURCH_INTERVAL);
}

// --- the hero's reactions -----------------------------------------------------------------------

void Stage::JumpPlayer() {
    if (auto* p = _player.Get())
        p->Jump(2, 0.3f);
}
void Stage::OneJumpPlayer() {
    if (auto* p = _player.Get())
        p->Jump(1, 0.3f);
}
void Stage::ShakePlayer() {
    if (auto* p = _player.Get())
        p->Shake(0.5f, 2, 50, 90, false, true);
}
void Stage::PlayerChangeDirectionRight() {
    // This and the three methods below set the idle animation only; unlike Initialize they do not
    // call ChangeDirection.
    if (auto* p = _player.Get())
        p->ChangeAnimation("IdleRight");
}
void Stage::PlayerChangeDirectionLeft() {
    if (auto* p = _player.Get())
        p->ChangeAnimation("IdleLeft");
}
void Stage::PlayerChangeDirectionUp() {
    if (auto* p = _player.Get())
        p->ChangeAnimation("IdleUp");
}
void Stage::PlayerChangeDirectionDown() {
    if (auto* p = _player.Get())
        p->ChangeAnimation("IdleDown");
}

// Makes one method per balloon from a single word, which is both the end of the method's name and
// the balloon's type: Ase gives ShowPlayerEmotionAse, showing Type::Ase. A new one also needs a
// row in RegisterBaseOperations, or dialogues cannot call it.
#define QH_PLAYER_EMOTION(Name)                                                                              \
    void Stage::ShowPlayerEmotion##Name() {                                                                  \
        ShowBalloon(_player.Get(), OnceEmotions::Type::Name);                                                \
    }
QH_PLAYER_EMOTION(Bikkuri)
QH_PLAYER_EMOTION(Question)
QH_PLAYER_EMOTION(Find)
QH_PLAYER_EMOTION(Onpu)
QH_PLAYER_EMOTION(Heart)
QH_PLAYER_EMOTION(Hirameki)
QH_PLAYER_EMOTION(Sleep)
QH_PLAYER_EMOTION(Human)
QH_PLAYER_EMOTION(Ase)
QH_PLAYER_EMOTION(Dots)
#undef QH_PLAYER_EMOTION

// --- other characters ---------------------------------------------------------------------------

void Stage::ShowBalloon(Character* character, OnceEmotions::Type type) {
    // Both steps may be null: a character not bound, or one without balloons, shows nothing.
    if (character)
        if (auto* balloons = character->OnceEmotions())
            balloons->Show(type);
}

void Stage::SetIsOpen(Animator* anim, bool open) {
    if (anim)
        anim->Play(open ? "Opening" : "Closing");
}

void Stage::PlacePlayer(Vec3 at, const std::string& animation) {
    if (qh::Player* hero = _player.Get()) {
        hero->ChangePosition(at);
        hero->ChangeAnimation(animation);
    }
}

Routine Stage::FadedStep(std::function<void()> step, float duration, float interval) {
    auto* transition = TransitionManager::Instance();
    if (!transition)
        co_return;
    // The step runs later, under the cover, and may find the stage destroyed; the handle then
    // skips it. Without a TransitionManager the step is not run at all.
    Handle<Stage> self(this);
    RoutineHandle fade = transition->FadeAsync(
        [self, step = std::move(step)] {
            if (self && step)
                step();
        },
        duration, interval);
    // Awaits the fade itself and not just the step, so a dialogue command built on this ends with
    // the fade.
    co_await fade;
}

// --- operations ---------------------------------------------------------------------------------

void Stage::AddBalloonOperationsOf(const std::string& who, CharacterRef character,
                                   std::initializer_list<OnceEmotions::Type> types) {
    // For OldMan the names start with ShowOldManEmotion and end with the type's name. The
    // character is asked for when the operation runs and not here, since operations are registered
    // before Bind has filled the pointers.
    for (OnceEmotions::Type type : types)
        AddOperation("Show" + who + "Emotion" + OnceEmotions::TypeName(type),
                     [character, type] { ShowBalloon(character(), type); });
}

void Stage::AddJumpOperationOf(const std::string& name, CharacterRef character, int times) {
    // Here too the character is looked up at each run, and a null one makes no jump.
    AddOperation(name, [character, times] {
        if (Character* c = character())
            c->Jump(times, 0.3f);
    });
}

void Stage::RegisterBaseOperations() {
    // These three do nothing when the dialogue gives no name.
    AddOperationWithArgs("CompleteQuest", [this](const std::vector<std::string>& a) {
        if (!a.empty())
            CompleteQuest(a[0]);
    });
    // <<GetItem name>> with staging, <<GetItem name false>> without.
    AddOperationWithArgs("GetItem", [this](const std::vector<std::string>& a) {
        if (!a.empty())
            GetItem(a[0], !ArgIsFalse(a, 1));
    });
    AddOperationWithArgs("RemoveItem", [this](const std::vector<std::string>& a) {
        if (!a.empty())
            RemoveItem(a[0]);
    });
    // The strings are the command names dialogue scripts write, so renaming one breaks the scripts
    // that use it, while the methods behind them can be renamed freely.
    const std::pair<const char*, void (Stage::*)()> plain[] = {
        {"JumpPlayer", &Stage::JumpPlayer},
        {"OneJumpPlayer", &Stage::OneJumpPlayer},
        {"ShakePlayer", &Stage::ShakePlayer},
        {"PlayerChangeDirectionRight", &Stage::PlayerChangeDirectionRight},
        {"PlayerChangeDirectionLeft", &Stage::PlayerChangeDirectionLeft},
        {"PlayerChangeDirectionUp", &Stage::PlayerChangeDirectionUp},
        {"PlayerChangeDirectionDown", &Stage::PlayerChangeDirectionDown},
        {"ShowPlayerEmotionBikkuri", &Stage::ShowPlayerEmotionBikkuri},
        {"ShowPlayerEmotionQuestion", &Stage::ShowPlayerEmotionQuestion},
        {"ShowPlayerEmotionFind", &Stage::ShowPlayerEmotionFind},
        {"ShowPlayerEmotionOnpu", &Stage::ShowPlayerEmotionOnpu},
        {"ShowPlayerEmotionHeart", &Stage::ShowPlayerEmotionHeart},
        {"ShowPlayerEmotionHirameki", &Stage::ShowPlayerEmotionHirameki},
        {"ShowPlayerEmotionSleep", &Stage::ShowPlayerEmotionSleep},
        {"ShowPlayerEmotionHuman", &Stage::ShowPlayerEmotionHuman},
        {"ShowPlayerEmotionAse", &Stage::ShowPlayerEmotionAse},
        {"ShowPlayerEmotionDots", &Stage::ShowPlayerEmotionDots},
        {"ShowEventMask", &Stage::ShowEventMask},
        {"HideEventMask", &Stage::HideEventMask},
        {"ShowImmediatelyEventMask", &Stage::ShowImmediatelyEventMask},
        {"HideImmediatelyEventMask", &Stage::HideImmediatelyEventMask},
    };
    // The lambda keeps its own copy of the method pointer, as this table is gone by the time an
    // operation runs.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
}

void Stage::AddOperation(const std::string& name, Operation op) {
    // The arguments are dropped, so plain operations and those with arguments share one table and
    // one call form.
    AddOperationWithArgs(name, [op = std::move(op)](const std::vector<std::string>&) { op(); });
}

void Stage::AddOperationWithArgs(const std::string& name, ArgsOperation op) {
    OperationEntry& e = _operations[name];
    // Replaces an entry of the same name. One of the two functions in an entry is filled and the
    // other left empty; AddToFlowchart and InvokeOperation tell the kinds apart by whether routine
    // is set.
    e = {std::move(op), {}};
    AddToFlowchart(name, e);
}

void Stage::AddRoutineOperation(const std::string& name, RoutineOperation op) {
    OperationEntry& e = _operations[name];
    e = {{}, std::move(op)};
    AddToFlowchart(name, e);
}

void Stage::AddToFlowchart(const std::string& name, const OperationEntry& entry) {
    if (entry.routine) {
        // Copied, so the command does not depend on the table's entry, which a later registration
        // may replace.
        RoutineOperation op = entry.routine;
        StageFlowchart->AddAsyncCommand(
            name, [this, op](const std::vector<std::string>&, std::function<void()> done) {
                // The dialogue stands still until done is called, and RunThen calls it when the
                // routine is over. Since this stage runs the coroutine, the dialogue waits on the
                // stage's life as well.
                StartCoroutine(RunThen(op, std::move(done)));
            });
    } else {
        StageFlowchart->AddCommand(name, entry.run);
    }
}

Routine Stage::RunThen(RoutineOperation op, std::function<void()> done) {
    // op came in by value, so it lives in this coroutine's frame for as long as the routine it
    // started; a reference could dangle across the wait.
    co_await op();
    done();
}

bool Stage::HasOperation(const std::string& name) const {
    return _operations.count(name) != 0;
}

// Runs an operation from outside a dialogue. No arguments are passed, so CompleteQuest, GetItem
// and RemoveItem do nothing when called this way. True means the name was found: a routine has
// then been started but not necessarily finished.
bool Stage::InvokeOperation(const std::string& name) {
    auto it = _operations.find(name);
    if (it == _operations.end())
        return false;
    if (it->second.routine)
        StartCoroutine(it->second.routine());
    else
        it->second.run({});
    return true;
}

std::vector<std::string> Stage::OperationNames() const {
    std::vector<std::string> out;
    for (auto& [name, e] : _operations)
        out.push_back(name);
    return out;
}

void Stage::LeaveThroughWoodDoor(TransitionManager& transition, const std::string& scene, Vec3 pos,
                                 CharacterDirection dir) {
    auto* players = PlayerManager::Instance();
    // The balloon is hidden first, so it does not hang over the hero while the cover comes down.
    if (qh::Player* hero = players ? players->Player() : nullptr)
        if (auto* balloon = hero->RoopEmotions())
            balloon->Hide();
    if (auto* game = GameManager::Instance())
        game->PreTransition();
    if (auto* events = EventManager::Instance()) {
        events->ClearSearchEvent();
        events->ClearSearchEventPosition();
        // A door opened from a conversation would otherwise carry the event flag into the next
        // scene, where no zone would offer itself any more.
        events->SetIsDuringEvent(false);
    }
    if (players) {
        players->SetInitialPosition(pos);
        players->SetInitialDirection(dir);
    }
    // Both sounds are queued before the transition starts, or the opening one could miss the start
    // of the cover. The door opens as the cover comes and closes as it lifts, and being one-time
    // actions they do not sound again at the next switch.
    AppendOnce(transition.FadeInStartedOnceAction, SoundStep(AUDIO::SE_SYSTEM_OPEN_WOOD_DOOR1));
    AppendOnce(transition.FadeOutStartedOnceAction, SoundStep(AUDIO::SE_SYSTEM_CLOSE_WOOD_DOOR1));
    transition.FadeTransitionAsync(scene, 0.75f, 0.5f);
}

} // namespace qh
