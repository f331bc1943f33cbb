#include "config/frmOnlineUpdate.h"

#include "config/ProgramStart.h"
#include "config/ZirbUpdate.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QTimer>

namespace {
const QString kMain = WindowName::mdiMain;

bool mainWindowLoaded() {
    return FormLoaded(kMain);
}
} // namespace

frmOnlineUpdate::frmOnlineUpdate(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setWindowTitle(QStringLiteral("Live update"));
    ZirbUpdate1 = new ZirbUpdate(this);
    ZirbUpdate1->setObjectName(QStringLiteral("ZirbUpdate1"));
    ZirbUpdate1->move(0, 0);
    ZirbUpdate1->setConfigFileURL(ShowOutcome(ReadSetting(SettingKeys::LiveUpdateURL())));
    m_network = new QNetworkAccessManager(this);
    connect(ZirbUpdate1, &ZirbUpdate::CloseRequest, this, &frmOnlineUpdate::ZirbUpdate1_CloseRequest);
    connect(ZirbUpdate1, &ZirbUpdate::StartDownloadUpdate, this, &frmOnlineUpdate::bringToFront);
    connect(ZirbUpdate1, &ZirbUpdate::ErrorRaised, this, &frmOnlineUpdate::bringToFront);
    connect(ZirbUpdate1, &ZirbUpdate::NoNewVersion, this, &frmOnlineUpdate::ZirbUpdate1_NoNewVersion);
    m_loaded.start();
    Form_Load();
}

void frmOnlineUpdate::Form_Load() {
    const bool ok = catchVbError(
        [this] {
            CheckConnection(ZirbUpdate1->configFileURL(), kCheckLimitMs,
                            [this](bool reachable) { connectionChecked(reachable); });
        },
        [this](long number, const QString& description) {
            ShowErrorBox(number, description, WindowName::frmOnlineUpdate, QStringLiteral("Form_Load"));
        });
    // A window that cannot check must not hold start-up: it goes as it would without network.
    if (!ok)
        QTimer::singleShot(0, this, [this] { connectionChecked(false); });
}

void frmOnlineUpdate::CheckConnection(const QString& address, int timeLimitMs, std::function<void(bool)> done) {
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid() || url.isRelative()) {
        QTimer::singleShot(0, this, [done] { done(false); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = m_network->head(request);
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(timeLimitMs);
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        // Any answer counts, whatever its status: only no answer at all means unreachable.
        done(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    });
}

void frmOnlineUpdate::connectionChecked(bool reachable) {
    if (!reachable) {
        g_bUnload = true;
        // Asked for by the user (the main window runs): say why nothing comes. At start-up nothing is shown.
        if (mainWindowLoaded())
            MsgBox(g_sMsgUpdateServerOnbereikbaar + QLatin1Char(' ') + ZirbUpdate1->configFileURL(), Vb::Exclamation,
                   g_sMelding);
        unloadUnlessStartUpWatches();
        return;
    }
    SettingKey disabled = SettingKeys::DisableLiveUpdate();
    disabled.defaultValue = QStringLiteral("0");
    ZirbUpdate1->setDisableLiveUpdate(IsTrueSetting(ShowOutcome(ReadSetting(disabled))));
    // Set for a check started later with "Start" as well.
    ZirbUpdate1->setNewVersionQuestion(g_sMsgUpdateBeschikbaar);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ZirbUpdate1->setVersion(locale.toString(kVersion, 'f', 2));
    ZirbUpdate1->setOutFile(UpdateFileName());
    resize(ZirbUpdate1->size());
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (ZirbUpdate1->disableLiveUpdate()) {
        // Start-up unloads the window. Asked for by the user, it shows that live update is off; unticking the box
        // offers "Start".
        if (mainWindowLoaded()) {
            ZirbUpdate1->showNotes(g_sMsgLiveUpdateUit);
            bringToFront();
        }
        return;
    }
    ZirbUpdate1->setDescriptionTimeLimit(int(qMax<qint64>(1, kCheckLimitMs - m_loaded.elapsed())));
    ZirbUpdate1->DownloadConfig();
}

void frmOnlineUpdate::bringToFront() {
    show();
    SetTopMost(this);
    raise();
    activateWindow();
    setFocus();
}

void frmOnlineUpdate::ZirbUpdate1_NoNewVersion() {
    // Asked for by the user (the main window runs): say so. At start-up nothing is shown.
    if (mainWindowLoaded())
        MsgBox(g_sMsgUpToDate, Vb::Information | Vb::OKOnly, g_sMelding);
}

void frmOnlineUpdate::ZirbUpdate1_CloseRequest(const QString& DownloadedFile) {
    if (DownloadedFile.isEmpty()) {
        Forms::unload(this);
        return;
    }
    // Before the update is handed over, what was typed in the program's windows is asked about: a window the user
    // keeps keeps the program running, and the update goes as when the window closes without "Finish".
    if (mainWindowLoaded() && !askEveryWindowAboutTyping()) {
        ZirbUpdate1->discardDownload();
        Forms::unload(this);
        return;
    }
    // The program quits only once the updater runs to start it again; otherwise it stays, and the update goes:
    // no later start of the updater runs it unasked.
    if (!StartUpdater()) {
        askAboutTypingAgain();
        ZirbUpdate1->discardDownload();
        MsgBox(g_sMsgUpdaterOntbreekt + QLatin1Char(' ') + UpdaterPath(), Vb::Exclamation, g_sMelding);
        Forms::unload(this);
        return;
    }
    m_handedOver = true;
    g_bAfsluiten = true;
    if (mainWindowLoaded()) {
        EnableMainTimer(MainListWindow::Timer::Quit);
        return;
    }
    Forms::unload(this);
}

void frmOnlineUpdate::unloadUnlessStartUpWatches() {
    if (mainWindowLoaded())
        Forms::unload(this);
}

void frmOnlineUpdate::closeEvent(QCloseEvent* event) {
    // An update the user did not hand over (live update switched off meanwhile, the window closed) is not left for
    // a later restart through the updater to run unasked.
    if (!m_handedOver)
        ZirbUpdate1->discardDownload();
    ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(),
                             ZirbUpdate1->disableLiveUpdate() ? QStringLiteral("True") : QStringLiteral("False")));
    event->accept();
}

bool frmOnlineUpdate::liveUpdateDisabled() const {
    return ZirbUpdate1 && ZirbUpdate1->disableLiveUpdate();
}

#include "moc_frmOnlineUpdate.cpp"
