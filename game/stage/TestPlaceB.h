#pragma once
#include "game/stage/Stage.h"

namespace qh {

// The eastern test place: a notice board and the way back west.
class TestPlaceB : public Stage {
public:
    void 案内板を調べる() { FlowchartStart(CHECKUP_BOARD); }

protected:
    void RegisterOperations() override {
        AddOperation("案内板を調べる", [this] { 案内板を調べる(); });
    }

private:
    static constexpr const char* CHECKUP_BOARD = "案内板";
};

} // namespace qh
