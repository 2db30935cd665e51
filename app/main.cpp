/*
 * Turns the command line into a host and its exit code.
 */
#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
    qh::CommandLine options;
    int exitCode = 0;
    if (!options.ParseMain(argc, argv, exitCode))
        return exitCode;
    // options is moved from here; don't read it afterwards.
    qh::GameHost host(std::move(options));
    return host.Run();
}
