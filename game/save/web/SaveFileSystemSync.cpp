// In the browser the data folder is an IndexedDB store mounted by the page and read into memory
// before the game starts; writes land in memory and last only once copied back to the store.
#include "game/save/SaveData.h"
#include "game/save/SaveFileSystem.h"

#include <emscripten.h>

namespace qh {
namespace {

// One copy at a time, started once the current frame's code has returned, so it never sees the
// temporary file of a save half done; a write during a copy asks for another one after it. A
// refused copy is handed back to the game, which tells the player as it tells any failed save.
EM_JS(void, qh_persist_files, (), {
    const state = Module.qhPersist || (Module.qhPersist = {running : false, scheduled : false, again : false});
    const copy = () => {
        state.scheduled = false;
        state.running = true;
        FS.syncfs(false, (err) => {
            state.running = false;
            if (err) {
                console.warn(err);
                const parts = [ err.name, err.message, err.errno ].filter((x) => x !== undefined && x !== '');
                const detail = stringToNewUTF8('IndexedDB: ' + (parts.join(' ') || String(err)));
                _qh_persist_failed(/quota/i.test(parts.join(' ')) ? 1 : 0, detail);
                _free(detail);
            } else if (Module.onFilesPersisted) {
                Module.onFilesPersisted();
            }
            if (state.again) {
                state.again = false;
                state.scheduled = true;
                setTimeout(copy, 0);
            }
        });
    };
    if (state.running) {
        state.again = true;
    } else if (!state.scheduled) {
        state.scheduled = true;
        setTimeout(copy, 0);
    }
});

} // namespace

// The folder's own durability is the store's: the copy to it starts here.
bool SaveFileSystem::SyncDirectory(const std::string&, std::string&) {
    qh_persist_files();
    return true;
}

} // namespace qh

extern "C" EMSCRIPTEN_KEEPALIVE void qh_persist_failed(int quotaExceeded, const char* detail) {
    qh::SaveData::ReportLostWrite(quotaExceeded ? qh::SaveProblem::DiskFull : qh::SaveProblem::WriteFailed, detail);
}
