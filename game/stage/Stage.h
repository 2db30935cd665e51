#pragma once
#include "engine/content/MapSceneContext.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogue/Flowchart.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/events/EventReaction.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class Animator;
class Character;
class GameObject;
class MapSceneContext;
class Player;
class TransitionManager;

// The base of every playable and cut-scene scene's script. It gives each scene the same start-up
// (active scene, hero placed, camera and interface placed, music, uncover, control to the
// player), runs the blocks of the scene's dialogue with control and HUD taken away until the
// conversation is over, saves on quest and item changes, stages a few effects, and offers the
// public operations the dialogue and the map's zones call by name.
//
// A scene script derives from Stage, registers its own operations in RegisterOperations and
// does its set-up in SetUp (or replaces the whole StartUp routine), and is registered with
// Stage::RegisterScene<Village>(scenes, "Village"): the scene is built from its map, its
// dialogue is content/dialogue/<scene>.yarn, its music the map property "bgm" and its camera
// start the marker "CameraStart", when the map has them.
class Stage : public Component, public OperationTarget {
public:
    enum class State { IDLE = 0, TALK = 1 };
    static constexpr const char* PATH_HERO = "Templates/Characters/Hero";
    static constexpr const char* PATH_GRAVE = "Templates/Objects/Grave";
    static constexpr const char* PATH_EFFECTS = "Templates/Effects/";
    static constexpr const char* CAMERA_START_MARKER = "CameraStart";
    static constexpr float GRAVE_DROP_HEIGHT = 150.f;

    // --- set from the scene's content -------------------------------------------------------
    std::string BGM;           // clip name of the scene's music; empty: no change
    bool UseDebugMode = false; // no effect: the game never starts in debug mode
    CharacterDirection InitialPlayerDirection = CharacterDirection::DOWN;
    Vec3 InitialPlayerPosition{};
    Handle<GameObject> InitialCameraPosition; // none: the camera starts on the hero
    std::unique_ptr<dialogue::Flowchart> StageFlowchart;

    Stage();
    ~Stage() override;

    qh::Player* Player() const { return _player.Get(); }
    State GetState() const { return _state; }
    GameObject* CharactersRoot() const { return _characters.Get(); }
    GameObject* ObjectsRoot() const { return _objects.Get(); }
    GameObject* EffectsRoot() const { return _effects.Get(); }

    // --- start-up ----------------------------------------------------------------------------
    Routine WaitDebugModePreparation();
    Routine Initialize();
    Routine FadeOut(float duration = 0.75f);
    void GameStart();

    // --- dialogue ----------------------------------------------------------------------------
    // Runs a block of the scene's dialogue; control comes back when the conversation is over,
    // unless `activate` is false (the script then gives it back itself).
    void FlowchartStart(const std::string& blockName, bool activate = true, bool changeDir = true);
    // No block runs and no menu waits for a choice.
    bool IsDialogueOver() const;
    // Copies quest flags into the same-named boolean variables of the dialogue.
    void SyncQuestVariables(const std::vector<std::string>& questKeys);
    // Loads the dialogue; false, with every problem in LoadErrors of the flowchart, on errors.
    bool LoadFlowchart(const std::string& resourcePath);

    // --- progress (each change is saved at once) ---------------------------------------------
    bool HasCompletedQuest(const std::string& name) const;
    // Also sets the dialogue's variable of that name, when it has one.
    void CompleteQuest(const std::string& name);
    bool HasItem(const std::string& name) const;
    void GetItem(const std::string& item, bool doStaging = true);
    void RemoveItem(const std::string& item);

    // --- interface and camera ----------------------------------------------------------------
    void ShowEventMask();
    void HideEventMask();
    void ShowImmediatelyEventMask();
    void HideImmediatelyEventMask();
    void ChangeCameraPosition(Vec3 targetPos);
    void SetPlayer(qh::Player* player);

    // --- staged effects ----------------------------------------------------------------------
    Routine LoadGrave();
    bool IsGraveLoaded() const { return _grave; }
    Routine ReachingEventStart(std::function<void()> action);
    // effectTemplate: a name of EffectName or a full template path.
    Routine Attack(GameObject* target, std::string effectTemplate);
    Routine Death(Character* character);
    Routine FallGrave(GameObject* target);
    static std::string GetEffectSoundName(const std::string& effectTemplate);

    // --- after the hero's death (a scene registers them as its operations of the same names) --
    static constexpr float CHURCH_COVER = 3.f;
    static constexpr float CHURCH_INTERVAL = 0.5f;
    // The interstitial advert when one is loaded, the church once it is closed; the church at
    // once when none is.
    void DeathProcess();
    // Back to the village at the church, the hero facing up; the progress is kept as it is.
    void TransitionToChurch();

    // --- the hero's one-line reactions (also dialogue operations of the same names) ----------
    void JumpPlayer();
    void OneJumpPlayer();
    void ShakePlayer();
    void PlayerChangeDirectionRight();
    void PlayerChangeDirectionLeft();
    void PlayerChangeDirectionUp();
    void PlayerChangeDirectionDown();
    void ShowPlayerEmotionBikkuri();
    void ShowPlayerEmotionQuestion();
    void ShowPlayerEmotionFind();
    void ShowPlayerEmotionOnpu();
    void ShowPlayerEmotionHeart();
    void ShowPlayerEmotionHirameki();
    void ShowPlayerEmotionSleep();
    void ShowPlayerEmotionHuman();
    void ShowPlayerEmotionAse();
    void ShowPlayerEmotionDots();

    // --- other characters' one-line reactions ---------------------------------------------
    // Pops the one-shot balloon `type` over `character`; nothing without one.
    static void ShowBalloon(Character* character, OnceEmotions::Type type);
    // A door's or chest's "IsOpen": opening ends on the open picture, closing on the closed one.
    static void SetIsOpen(Animator* anim, bool open);

    // --- operations by name (dialogue <<Name args>> and the map zones' "operation") -----------
    using Operation = std::function<void()>;
    using ArgsOperation = std::function<void(const std::vector<std::string>& args)>;
    using RoutineOperation = std::function<Routine()>;
    void AddOperation(const std::string& name, Operation op);
    void AddOperationWithArgs(const std::string& name, ArgsOperation op);
    // The dialogue waits until the routine has ended; a zone just starts it.
    void AddRoutineOperation(const std::string& name, RoutineOperation op);
    // Show<who>Emotion<Type> for each type: `character` pops that balloon. The field is read
    // when the operation runs, so one bound from the map after registering may be passed.
    template <class T>
    void AddBalloonOperations(const std::string& who, T* const& character,
                              std::initializer_list<OnceEmotions::Type> types) {
        AddBalloonOperationsOf(who, [&character]() -> Character* { return character; }, types);
    }
    // `name`: `character` hops `times` times, 0.3 s each (as JumpPlayer and OneJumpPlayer).
    template <class T> void AddJumpOperation(const std::string& name, T* const& character, int times) {
        AddJumpOperationOf(name, [&character]() -> Character* { return character; }, times);
    }
    bool HasOperation(const std::string& name) const override;
    bool InvokeOperation(const std::string& name) override;
    std::vector<std::string> OperationNames() const;

    // --- content -----------------------------------------------------------------------------
    // The hero's, grave's and effects' templates and the map types of the zones and exits.
    // Safe to call more than once.
    static void RegisterPlayContent();
    // Makes `sceneName` loadable: built from its map with a T as its script.
    template <class T> static void RegisterScene(SceneManager& scenes, const std::string& sceneName) {
        RegisterPlayContent();
        scenes.RegisterBuilder(sceneName, [sceneName](Scene& scene) {
            BuildFromMap(scene, sceneName,
                         [sceneName](MapSceneContext& ctx) -> Stage* { return ctx.AddScript<T>(sceneName); });
        });
    }
    // Builds `scene` from the map of `sceneName` and sets up the script `make` adds.
    static void BuildFromMap(Scene& scene, const std::string& sceneName,
                             const std::function<Stage*(MapSceneContext&)>& make);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The scene's own operations, registered when the script is made.
    virtual void RegisterOperations() {}
    // Binds the script's fields to map objects (ctx.Bind, ctx.Require) while the scene is built.
    virtual void Bind(MapSceneContext& ctx) {}
    // The scene's own set-up between Initialize and the uncover (objects by quest flags).
    virtual void SetUp() {}
    // The whole start-up; by default: debug wait, Initialize, SetUp, FadeOut, GameStart.
    virtual Routine StartUp();
    // Runs `step` behind the covered screen (cover in `duration`, black for `interval`, the step,
    // uncover in `duration`); ends once the screen is back, so a dialogue that waits on it goes
    // on in view. The step is skipped when the stage is gone by then.
    Routine FadedStep(std::function<void()> step, float duration = 0.75f, float interval = 0.5f);
    // The hero put at `at` showing `animation` ("IdleUp"), his recorded facing unchanged.
    void PlacePlayer(Vec3 at, const std::string& animation);
    // Through a wooden door into `scene`, the hero handed over at `pos` facing `dir`: the door's
    // sounds and a covered switch. The caller makes sure no other switch is running.
    void LeaveThroughWoodDoor(TransitionManager& transition, const std::string& scene, Vec3 pos,
                              CharacterDirection dir);

private:
    struct OperationEntry {
        ArgsOperation run;
        RoutineOperation routine;
    };
    using CharacterRef = std::function<Character*()>;
    void AddBalloonOperationsOf(const std::string& who, CharacterRef character,
                                std::initializer_list<OnceEmotions::Type> types);
    void AddJumpOperationOf(const std::string& name, CharacterRef character, int times);
    void RegisterBaseOperations();
    void AddToFlowchart(const std::string& name, const OperationEntry& entry);
    void ConnectFlowchart();
    void ConnectDialogs();
    void EndOfDialogue();
    void CloseDialogsIfIdle();
    void ConfigureFromMap(MapSceneContext& ctx, const std::string& sceneName);
    Routine RunThen(RoutineOperation op, std::function<void()> done);
    Routine GraveFall(GameObject* grave, Vec3 target);
    // A door led to a scene that could not be loaded: the hero takes up where he stood.
    void ResumeAfterFailedSwitch();
    void PlaceCameraOnHero();
    Routine ResumeWhenUncovered();

    Handle<qh::Player> _player;
    Handle<GameObject> _characters, _objects, _effects;
    bool _grave = false;
    State _state = State::IDLE;
    std::map<std::string, OperationEntry> _operations;
    std::vector<int> _flowchartListeners;
    bool _dialogsConnected = false;
    int _switchFailedListener = 0;
};

} // namespace qh
