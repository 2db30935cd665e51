/*
 * Sorts the errno of a failed write into the few kinds the player is told about, and tells these
 * from the start-up problems.
 */
#include "game/save/SaveProblem.h"

#include <cerrno>

namespace qh {

SaveProblem SaveProblemOfErrno(int code) {
    switch (code) {
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveProblem::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveProblem::DiskFull;
    case EISDIR:
    case ENOTDIR:
    case EEXIST:
    case ENOTEMPTY:
        return SaveProblem::PathBlocked;
    // Codes not listed above, 0 included, end up here.
    default:
        return SaveProblem::WriteFailed;
    }
}

bool IsWriteProblem(SaveProblem p) {
    return p == SaveProblem::WriteProtected || p == SaveProblem::DiskFull || p == SaveProblem::PathBlocked ||
           p == SaveProblem::WriteFailed;
}

} // namespace qh
