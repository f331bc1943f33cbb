#include <chrono>
#include <thread>

extern "C" long DllRegisterServer() {
    std::this_thread::sleep_for(std::chrono::seconds(15));
    return 0;
}
