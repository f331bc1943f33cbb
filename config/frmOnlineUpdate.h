#pragma once

#include <QObject>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

// The live-update control of the live-update window: here only its switch.
class ZirbUpdate : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool DisableLiveUpdate MEMBER DisableLiveUpdate)
public:
    using QObject::QObject;
    bool DisableLiveUpdate = false;
};

// The live-update window. Loading it checks whether the update description can be reached; start-up watches
// its flags. It stays hidden while it checks.
class frmOnlineUpdate : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool g_bUnload MEMBER g_bUnload)
public:
    explicit frmOnlineUpdate(QWidget* parent = nullptr);

    ZirbUpdate* ZirbUpdate1 = nullptr;
    bool g_bUnload = false; // the update description could not be reached

    // The address of the update description: a setting, so that an office can point at its own server.
    static QString descriptionAddress();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void checkFinished(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
};
