/*
 * Runs the self-registration entry point of shared libraries, with a time limit. RegisterCustomOCX
 * picks the program folder's files by suffix and passes each to RegisterFile, which calls
 * CallRegisterServer for registration. CallRegisterServer loads the library, resolves the entry
 * point, runs it on a worker thread and waits on a promise that the thread fulfils when the call
 * returns.
 */
#include "core/mdlRegisterSystemFiles.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "platform/os/SelfRegistration.h"

#include <QDir>
#include <QLibrary>
#include <chrono>
#include <future>
#include <thread>

namespace {
const QString kLibrarySuffix = QStringLiteral(".so");
} // namespace

void RegisterCustomOCX() {
    // Only bare file names are listed and each is appended straight to g_sAppPad, so g_sAppPad
    // must end with a separator.
    const QStringList names = QDir(g_sAppPad).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        if (name.right(kLibrarySuffix.size()).compare(kLibrarySuffix, Qt::CaseInsensitive) == 0)
            RegisterFile(g_sAppPad + name);
}

bool RegisterFile(const QString& path, std::chrono::milliseconds limit) {
    return CallRegisterServer(path, false, limit);
}

bool CallRegisterServer(const QString& path, bool unregister, std::chrono::milliseconds limit) {
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    if (!FileExists(path))
        return false;
    auto* library = new QLibrary(path);
    if (!library->load()) {
        delete library;
        return false;
    }
    const auto entry = reinterpret_cast<SelfRegistrationEntry>(library->resolve(entryName));
    if (!entry) {
        library->unload();
        delete library;
        return false;
    }
    // The promise is shared so that the worker's copy stays valid if this function returns first
    // after a time-out.
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread worker;
    try {
        worker = std::thread([entry, finished] {
            entry();
            finished->set_value();
        });
    } catch (const std::system_error&) {
        library->unload();
        delete library;
        return false;
    }
    if (done.wait_for(limit) != std::future_status::ready) {
        // The entry point may still be running: leave the thread and the library as they are.
        worker.detach();
        return false;
    }
    // The promise is set, so the join only waits for the lambda to return. Unloading before the
    // join could remove code the thread is still running.
    worker.join();
    library->unload();
    delete library;
    return true;
}
