// A libFuzzer entry for one reader; the build names it with QH_FUZZ_TARGET.
#include "fuzz/targets/FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qh::fuzz::FuzzTarget* target = qh::fuzz::FindTarget(QH_FUZZ_TARGET);
    if (!target)
        std::abort();
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
