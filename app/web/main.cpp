#include "app/CommandLine.h"
#include "app/GameHost.h"

// The page's arguments (none, or the browser test's --trace) as on the desktop. The page calls
// the frames after main has returned, so the host is kept for as long as the page is open.
int main(int argc, char** argv) {
    qh::CommandLine options;
    int exitCode = 0;
    if (!options.ParseMain(argc, argv, exitCode))
        return exitCode;
    auto* host = new qh::GameHost(std::move(options));
    return host->Run();
}
