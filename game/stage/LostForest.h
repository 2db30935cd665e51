#pragma once
#include "game/stage/Stage.h"

namespace qh {

class SceneManager;
class Smoke;

// The script of the four foggy clearings of the lost forest. It only raises the fog: where each
// road leads is set on the clearing's exits in its map, and so is the one right way through.
class LostForest : public Stage {
public:
    Smoke* _smoke = nullptr;

protected:
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;
};

// Makes "Forest" and "LostForest_1" ... "LostForest_4" loadable by name.
void RegisterForestScenes(SceneManager& scenes);

} // namespace qh
