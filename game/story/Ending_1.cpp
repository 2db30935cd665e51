/*
 * Plays the epilogue as a chain of coroutines over the handles that Bind fills. StartUp hides the
 * chicken, uncovers the screen and starts Phase_0, which scrolls the text, shows and hides the
 * picture, brings the chicken in and hands control to a dialogue block. From then on the dialogue
 * drives the scene through the operations registered by name, and Phase_1 walks the chicken off
 * and ends in the change to the title. Handles are tested again after waits, because the scene or
 * a widget may be gone by the time a coroutine resumes.
 */
#include "game/story/Ending_1.h"

#include "engine/content/MapError.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/actors/Npc.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/stage/HouseScenes.h"
#include "game/ui/GameInfomation.h"
#include "game/ui/ReviewManager.h"

namespace qh {

using Dir = CharacterDirection;
using Emotion = OnceEmotions::Type;
using Speed = Character::Speed;

// The strings are what a dialogue block calls, so a renamed method must keep its string or the
// block must change too. Phase_0 is itself a coroutine and has to be started here; the other
// entries are plain calls.
void Ending_1::RegisterOperations() {
    AddOperation("Phase_0", [this] { StartCoroutine(Phase_0()); });
    AddOperation("Phase_1", [this] { Phase_1(); });
    AddOperation("EndEvent", [this] { EndEvent(); });
    AddOperation("GoStore", [this] { GoStore(); });
    AddOperation("Review", [this] { Review(); });
    AddOperation("JumpChicken", [this] { JumpChicken(); });
    AddOperation("ShowChickenEmotionFind", [this] { ShowChickenEmotionFind(); });
    AddOperation("ShowChickenEmotionDots", [this] { ShowChickenEmotionDots(); });
    AddOperation("ShowChickenEmotionHeart", [this] { ShowChickenEmotionHeart(); });
}

// The cast is built first so that the chicken exists when it is bound. A missing layout or widget
// throws here, at load, instead of leaving the epilogue to run without its text.
void Ending_1::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_chicken, "Chicken", SceneName::ENDING_1);
    auto layout = UILayout::Load(LAYOUT, ctx.scene(), ctx.root());
    if (!layout)
        throw MapError(ctx.mapPath(), std::string("no epilogue layout '") + LAYOUT + "'");
    auto find = [&](const char* path) {
        GameObject* go = layout->Find(path);
        if (!go)
            throw MapError(ctx.mapPath(), std::string("the epilogue layout has no '") + path + "'");
        return go;
    };
    // GetComponent may yield null for an object of the wrong kind, which the check after these two
    // lines turns into an error.
    _scrollText.Reset(find(SCROLL_TEXT)->GetComponent<RectTransform>());
    _toBeContinuedImage.Reset(find(PICTURE)->GetComponent<Image>());
    if (!_scrollText || !_toBeContinuedImage)
        throw MapError(ctx.mapPath(), "the epilogue layout's text or picture is no widget");
}

Routine Ending_1::StartUp() {
    Handle<Ending_1> self(this);
    co_await Prepare();
    if (!self)
        co_return;
    // Made transparent while the screen is still covered, so the chicken is not seen before
    // ChickenComes fades it in.
    if (Npc* chicken = _chicken.Get())
        chicken->Fade(0, 0);
    co_await FadeOut(UNCOVER);
    if (self)
        StartCoroutine(Phase_0());
}

// Linear easing keeps the scroll and the fades at an even speed. A null tween is accepted and
// ignored.
void Ending_1::Keep(TweenPtr tween) {
    if (tween)
        tween->SetEase(Ease::Linear).SetTarget(LifeToken());
}

Routine Ending_1::Phase_0() {
    Handle<Ending_1> self(this);
    co_await ScrollText();
    co_await Wait(1);
    if (self)
        co_await ShowPicture();
    co_await Wait(2);
    if (self)
        co_await HidePicture();
    co_await Wait(1.5f);
    if (self)
        co_await ChickenComes();
    co_await Wait(1);
    if (self)
        FlowchartStart(CHART_0, false, true);
}

// The wait runs as long as the tween but does not depend on it, so the timing of Phase_0 holds
// even without a text. The lambdas capture the handle, not a pointer, and so survive the loss of
// the widget.
Routine Ending_1::ScrollText() {
    Handle<RectTransform> text = _scrollText;
    if (text)
        Keep(Tweens::Float([text] { return text ? text->anchoredPosition.y : 0.f; },
                           [text](float y) {
                               if (RectTransform* rt = text.Get())
                                   rt->anchoredPosition.y = y;
                           },
                           SCROLL_END_Y, SCROLL_DURATION));
    co_await Wait(SCROLL_DURATION);
}

// Colour and fill run side by side for the same three seconds, both starting from whatever values
// the widget has at that moment.
Routine Ending_1::ShowPicture() {
    Handle<Image> picture = _toBeContinuedImage;
    if (picture) {
        picture->gameObject()->SetActive(true);
        Keep(Tweens::Colour([picture] { return picture ? picture->color : Color::White(); },
                            [picture](Color c) {
                                if (Image* image = picture.Get())
                                    image->color = c;
                            },
                            Color::White(), PICTURE_FADE));
        Keep(Tweens::Float([picture] { return picture ? picture->fillAmount : 1.f; },
                           [picture](float f) {
                               if (Image* image = picture.Get())
                                   image->fillAmount = f;
                           },
                           1.f, PICTURE_FADE));
    }
    co_await Wait(PICTURE_FADE);
}

// Just the alpha is animated, so the picture keeps its colour and stays an active object, merely
// transparent.
Routine Ending_1::HidePicture() {
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(MUSIC_FADE);
    Handle<Image> picture = _toBeContinuedImage;
    if (picture)
        Keep(Tweens::Float([picture] { return picture ? picture->color.a : 0.f; },
                           [picture](float a) {
                               if (Image* image = picture.Get())
                                   image->color.a = a;
                           },
                           0.f, PICTURE_FADE));
    co_await Wait(PICTURE_FADE);
}

// The fade is not awaited and runs during the walk. Without a chicken the routine returns at once
// and Phase_0 still reaches the dialogue.
Routine Ending_1::ChickenComes() {
    Handle<Npc> chicken = _chicken;
    if (!chicken)
        co_return;
    chicken->Fade(1, CHICKEN_SHOW);
    co_await chicken->MoveX(CHICKEN_STOP_X, Speed::SLOW);
    Face(chicken.Get(), Dir::DOWN, Character::Status::WALK);
    co_await NextFrame{};
}

void Ending_1::Phase_1() {
    StartCoroutine(ChickenLeaves());
}

// The delay serves as the fade's length too: it starts 1.5 seconds into the walk and is complete
// at 3 seconds. Without a chicken the scene goes straight to EndEvent, so the title is still
// reached.
Routine Ending_1::ChickenLeaves() {
    Handle<Ending_1> self(this);
    if (Npc* chicken = _chicken.Get()) {
        Handle<Npc> held(chicken);
        StartCoroutine(After(CHICKEN_FADE_DELAY, [held] {
            if (Npc* c = held.Get())
                c->Fade(0, CHICKEN_FADE_DELAY);
        }));
        co_await chicken->MoveX(CHICKEN_LEAVE_X, Speed::SLOW);
    }
    if (self)
        EndEvent();
}

// PreTransition is called ahead of the transition to the title. Being registered as an operation,
// this can also be called by the dialogue without the walk of Phase_1.
void Ending_1::EndEvent() {
    if (auto* game = GameManager::Instance())
        game->PreTransition();
    if (auto* transition = TransitionManager::Instance())
        transition->FadeInTransition(SceneName::TITLE, TITLE_COVER, TITLE_INTERVAL);
}

void Ending_1::GoStore() {
    UrlOpener::Open(GameInfomation::DEVELOPER_ANDROID_URL());
}

void Ending_1::Review() {
    if (auto* review = ReviewManager::Instance())
        review->RequestReview();
}

void Ending_1::JumpChicken() {
    Jump(_chicken.Get(), 2);
}
void Ending_1::ShowChickenEmotionFind() {
    Emote(_chicken.Get(), Emotion::Find);
}
void Ending_1::ShowChickenEmotionDots() {
    Emote(_chicken.Get(), Emotion::Dots);
}
void Ending_1::ShowChickenEmotionHeart() {
    Emote(_chicken.Get(), Emotion::Heart);
}

} // namespace qh
