#include "platform/os/SelfRegistration.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Hangs until the test makes the file that QUORVEL_SLOW_RELEASE names (or for two minutes at most), then leaves
// "<that name>.returned" behind: whoever waited for it can tell whether it waited to the end.
int DllRegisterServer() {
    const char* release = std::getenv("QUORVEL_SLOW_RELEASE");
    const std::string path = release ? release : "";
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!path.empty() && !std::filesystem::exists(path) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!path.empty())
        std::ofstream(path + ".returned");
    return 0;
}
