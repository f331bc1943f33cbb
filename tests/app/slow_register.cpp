#include "platform/os/SelfRegistration.h"

#include <chrono>
#include <thread>

int DllRegisterServer() {
    std::this_thread::sleep_for(std::chrono::seconds(15));
    return 0;
}
