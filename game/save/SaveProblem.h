#pragma once
#include <string>

namespace qh {

// What went wrong with the save file, as the player is told about it.
enum class SaveProblem {
    // A save could not be written (the previous file is kept):
    WriteProtected, // read-only folder or no permission
    DiskFull,       // no space or quota left
    PathBlocked,    // something else is in the way, a folder where the file belongs
    WriteFailed,    // any other reason
    // At start-up:
    Restored,    // the file was damaged; the second generation was restored (detail: where the damaged one went)
    SetAside,    // neither the file nor its second generation reads; kept aside (detail: where)
    KeptInPlace, // the file could not be read nor moved; left as it is and saving is off (detail: its path)
};

// The kind of a failed write, from the errno of the failing operation.
SaveProblem SaveProblemOfErrno(int code);
bool IsWriteProblem(SaveProblem p);

} // namespace qh
