#include "config/frmOnlineUpdate.h"

#include "core/Forms.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"

#include <QCloseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kCheckTimeoutMs = 3000;
} // namespace

QString frmOnlineUpdate::descriptionAddress() {
    return ReadSetting(SettingKeys::LiveUpdateURL());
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
    SettingKey disabled = SettingKeys::DisableLiveUpdate();
    disabled.defaultValue = QStringLiteral("0");
    ZirbUpdate1->DisableLiveUpdate = IsTrueSetting(ReadSetting(disabled));
    if (ZirbUpdate1->DisableLiveUpdate)
        return;
    // Comparing versions and downloading belong to the live-update control; until then no newer version is
    // known, and the window closes as it does in that case.
    Forms::unload(this);
}

void frmOnlineUpdate::closeEvent(QCloseEvent* event) {
    WriteSetting(SettingKeys::DisableLiveUpdate(),
                 ZirbUpdate1->DisableLiveUpdate ? QStringLiteral("True") : QStringLiteral("False"));
    event->accept();
}
