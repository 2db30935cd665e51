#include "app/CommandLine.h"
#include "app/GameHost.h"

#include <cstdio>

int main(int argc, char** argv) {
    qh::CommandLine options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = options.Parse(args)) {
        std::fprintf(stderr, "quillhaven: %s\n", error->c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(qh::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    qh::GameHost host(std::move(options));
    return host.Run();
}
