#include "config/frmOnlineUpdate.h"

#include "core/Forms.h"
#include "core/Globals.h"
#include "core/mdlSettings.h"

#include <QCloseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kCheckTimeoutMs = 3000;

bool settingIsTrue(const QString& value) {
    return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1") ||
           value == QLatin1String("-1");
}
} // namespace

QString frmOnlineUpdate::descriptionAddress() {
    return ReadINI(g_sIniFile, QStringLiteral("settings"), QStringLiteral("LiveUpdateURL"),
                   QStringLiteral("http://update.quorvel.nl/AutoUpdates/Quorvel2/Update_Quorvel3.txt"));
}

frmOnlineUpdate::frmOnlineUpdate(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Live update"));
    ZirbUpdate1 = new ZirbUpdate(this);
    ZirbUpdate1->setObjectName(QStringLiteral("ZirbUpdate1"));
    m_network = new QNetworkAccessManager(this);
    m_network->setTransferTimeout(kCheckTimeoutMs);
    QNetworkRequest request{QUrl(descriptionAddress())};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { checkFinished(reply); });
}

void frmOnlineUpdate::checkFinished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        g_bUnload = true; // start-up unloads the window and goes on
        return;
    }
    ZirbUpdate1->DisableLiveUpdate = settingIsTrue(
        ReadINI(g_sIniFile, QStringLiteral("settings"), QStringLiteral("DisableLiveUpdate"), QStringLiteral("0")));
    if (ZirbUpdate1->DisableLiveUpdate)
        return;
    // Comparing versions and downloading belong to the live-update control; until then no newer version is
    // known, and the window closes as it does in that case.
    Forms::unload(this);
}

void frmOnlineUpdate::closeEvent(QCloseEvent* event) {
    WriteINI(g_sIniFile, QStringLiteral("settings"), QStringLiteral("DisableLiveUpdate"),
             ZirbUpdate1->DisableLiveUpdate ? QStringLiteral("True") : QStringLiteral("False"));
    event->accept();
}
