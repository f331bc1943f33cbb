// A stand-in for the programs of the hand-over (the updater, the program itself): each start appends a line to
// "starts.log" beside the executable with its arguments, working folder and QUORVEL_PARENT_PID. With
// QUORVEL_TEST_LINGER set it stays, with a file "running" beside it, until it is asked to end (SIGTERM), which
// it notes as "ended". Plain C++, so that a copy runs from any folder.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

int main(int argc, char**) {
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const char* parent = std::getenv("QUORVEL_PARENT_PID");
    {
        std::ofstream log(folder / "starts.log", std::ios::app);
        log << "start args=" << argc - 1 << " cwd=" << fs::current_path().string()
            << " parent=" << (parent ? parent : "-") << "\n";
    }
    if (!std::getenv("QUORVEL_TEST_LINGER"))
        return 0;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    std::ofstream(folder / "running") << ::getpid() << "\n";
    int signal = 0;
    sigwait(&set, &signal);
    fs::remove(folder / "running");
    std::ofstream(folder / "starts.log", std::ios::app) << "ended\n";
    return 0;
}
