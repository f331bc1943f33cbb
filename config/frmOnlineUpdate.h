#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/WindowHandovers.h"
#include "platform/os/ReleaseVersion.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#endif

class QNetworkAccessManager;
class ZirbUpdate;

// The live-update window. Loading it checks whether the update description can be reached and, unless live
// update is switched off, lets its control look for a newer version. It stays hidden while it checks and comes to
// the front only to download or to show a failure. After a download the user's "Finish" hands over to the
// updater and makes the program quit. Start-up and the main window's update timer load it.
class frmOnlineUpdate : public QWidget, public LiveUpdateWindow {
    Q_OBJECT
public:
    explicit frmOnlineUpdate(QWidget* parent = nullptr);

    bool liveUpdateDisabled() const override;
    bool unloadRequested() const override { return g_bUnload; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Reaching the description and reading it take at most this long together, so that a start-up without
    // network waits no longer.
    static constexpr int kCheckLimitMs = 2800;
    // The version this program reports as its own.
    static constexpr double kVersion = ReleaseVersion::kNumber;

    void Form_Load();
    // Whether the address answers at all, whatever the answer's status; told through `done` within the time limit.
    void CheckConnection(const QString& address, int timeLimitMs, std::function<void(bool)> done);
    void connectionChecked(bool reachable);
    void ZirbUpdate1_CloseRequest(const QString& DownloadedFile);
    void ZirbUpdate1_NoNewVersion();
    void bringToFront();
    // Without start-up watching (the main window runs), the window unloads itself where start-up would.
    void unloadUnlessStartUpWatches();

    ZirbUpdate* ZirbUpdate1 = nullptr;
    bool g_bUnload = false; // the description could not be reached, or loading failed: start-up unloads the window
    QNetworkAccessManager* m_network = nullptr;
    QElapsedTimer m_loaded;
    bool m_handedOver = false; // the updater runs with the downloaded update
};
