/*
 * Runs a live update in three downloads: the update description, then the signature at the
 * update's address plus ".sig", then the update itself into a temporary file. DownloadConfig
 * starts the chain, and every download ends in AsyncReadComplete, which picks the next step from
 * the target and the kind of failure. DescriptionComplete stores m_description and
 * UpdateDownloaded reads it; the signature bytes wait in m_signature until the update has arrived.
 * Only after the signature checks is the update saved, first in the program folder and otherwise
 * in the user folder. m_downloadedPath is set only for a save in the program folder and is handed
 * to the host with CloseRequest.
 */
#include "config/ZirbUpdate.h"

#include "config/ProgramStart.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/NotOpenedText.h"
#include "framework/ShowOutcome.h"
#include "platform/crypto/UpdateSignature.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WrappingLabel.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryFile>
#include <memory>

namespace {
const QString kConnectionError = QStringLiteral("Error connecting to host.  Unable to complete Live Update.");
const QString kNoAddress =
    QStringLiteral("A configuration download URL was not provided.  Live Update cannot continue.");
const QString kDefaultQuestion = QStringLiteral("Update is available. Do you want to update now?");
// Shown through TranslateWord and followed by the full path of the update saved in the user
// folder.
const QString kStaged =
    QStringLiteral("De update kan niet in de programmamap worden opgeslagen. Laat een beheerder de update uitvoeren; "
                   "deze staat in:");

// The banner: a quiet band with the program's name, drawn so that no artwork file is needed.
QPixmap bannerPicture(QSize size) {
    // The gradient runs left to right and covers the whole pixmap, so nothing unpainted shows. For
    // a height of 60 the title rectangle starts 20 px from the left and ends 12 px above the
    // bottom (y 0..48). The subtitle rectangle moves 20 px down and 12 px back (y 20..60), so the
    // centred lines sit at about y 24 and y 40.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(28, 58, 112));
    gradient.setColorAt(1, QColor(86, 132, 196));
    p.fillRect(pixmap.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 15, QFont::Bold);
    p.setFont(title);
    const QRect text = pixmap.rect().adjusted(size.height() / 3, 0, 0, -size.height() / 5);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvel"));
    QFont sub(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(sub);
    p.drawText(text.adjusted(0, size.height() / 3, 0, size.height() / 5), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Live update"));
    return pixmap;
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}
} // namespace

ZirbUpdate::ZirbUpdate(QWidget* parent) : QWidget(parent) {
    // One network manager, owned by the widget, serves all three downloads.
    m_network = new QNetworkAccessManager(this);
    buildControls();
}

void ZirbUpdate::buildControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(twipsToPixelsX(5970), twipsToPixelsY(3735));
    setAutoFillBackground(true);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(twipsRectToPixels(0, 0, 6105, 1035));
    Image2->setFrameShape(QFrame::Box);
    // The geometry is set first, so the banner is drawn at the label's final size.
    Image2->setPixmap(bannerPicture(Image2->size()));

    fraFRAME = new QFrame(this);
    fraFRAME->setObjectName(QStringLiteral("fraFRAME"));
    fraFRAME->setProperty("Index", 2);
    fraFRAME->setGeometry(twipsRectToPixels(0, 1035, 5970, 2700));

    txtUpdate = new QPlainTextEdit(fraFRAME);
    txtUpdate->setObjectName(QStringLiteral("txtUpdate"));
    txtUpdate->setGeometry(twipsRectToPixels(120, 120, 5730, 960));
    txtUpdate->setFrameShape(QFrame::NoFrame);
    txtUpdate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text box takes the window colour, so the notes read like a label rather than an input.
    txtUpdate->setBackgroundRole(QPalette::Window);
    QPalette face = txtUpdate->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    txtUpdate->setPalette(face);
    txtUpdate->setPlainText(QStringLiteral("Versie controleren...\n"));

    // Four lines: a failure names the file's whole address and the server's answer.
    lblPROGRESSUPDATE = new WrappingLabel(QStringLiteral(" "), fraFRAME);
    lblPROGRESSUPDATE->setObjectName(QStringLiteral("lblPROGRESSUPDATE"));
    lblPROGRESSUPDATE->setGeometry(twipsRectToPixels(120, 1110, 5730, 840));

    chkDisableLiveUpdate = new QCheckBox(fraFRAME);
    chkDisableLiveUpdate->setObjectName(QStringLiteral("chkDisableLiveUpdate"));
    chkDisableLiveUpdate->setGeometry(twipsRectToPixels(120, 1980, 255, 255));
    Label1 = new QLabel(QStringLiteral("live-update uitschakelen"), fraFRAME);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRectToPixels(420, 1980, 3000, 255));
    Label1->setBuddy(chkDisableLiveUpdate);

    const auto button = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, fraFRAME);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    cmdUpdateHistorie =
        button("cmdUpdateHistorie", QStringLiteral("&Updates"), twipsRectToPixels(120, 2295, 1215, 345));
    cmdStartUpdate = button("cmdStartUpdate", QStringLiteral("&Start"), twipsRectToPixels(1455, 2295, 1215, 345));
    cmdCANCEL = button("cmdCANCEL", QStringLiteral("&Sluiten"), twipsRectToPixels(4635, 2295, 1215, 345));
    // Start is shown later by showFailure or by clearing the tick. The history button is shown in
    // showEvent when the history file exists.
    cmdUpdateHistorie->hide();
    cmdStartUpdate->hide();

    connect(cmdCANCEL, &QPushButton::clicked, this, &ZirbUpdate::cmdCANCEL_Click);
    connect(cmdStartUpdate, &QPushButton::clicked, this, &ZirbUpdate::cmdStartUpdate_Click);
    connect(cmdUpdateHistorie, &QPushButton::clicked, this, &ZirbUpdate::cmdUpdateHistorie_Click);
    // toggled, not clicked: the setChecked in showEvent also runs this slot when it changes the
    // tick, which keeps Start's visibility in step.
    connect(chkDisableLiveUpdate, &QCheckBox::toggled, this, &ZirbUpdate::chkDisableLiveUpdate_Click);
}

QString ZirbUpdate::updateHistoryPath() {
    // The name is appended straight onto g_sAppPad, with no separator added here.
    return g_sAppPad + QStringLiteral("UpdateHistory_") + ProgramFileName() + QStringLiteral(".txt");
}

void ZirbUpdate::showEvent(QShowEvent* event) {
    chkDisableLiveUpdate->setChecked(m_disableLiveUpdate);
    cmdUpdateHistorie->setVisible(QFile::exists(updateHistoryPath()));
    QWidget::showEvent(event);
}

void ZirbUpdate::DownloadConfig() {
    // The running version is taken when the check starts; a later setVersion does not affect a
    // check already under way.
    m_currentVersion = m_version;
    if (m_configFileURL.isEmpty()) {
        MsgBox(kNoAddress, Vb::Critical | Vb::OKOnly, QStringLiteral("Error"));
        return;
    }
    BeginDownload(m_configFileURL, Target::Description);
}

void ZirbUpdate::BeginDownload(const QString& address, Target target) {
    const QUrl url(address);
    if (!isWebAddress(url)) {
        MsgBox(QStringLiteral("%1:Error in call to BeginDownload().\r\n\r\nError Description: Invalid address: %2")
                   .arg(VbErrInvalidProcedureCall)
                   .arg(address),
               Vb::Critical | Vb::OKOnly, QStringLiteral("Warning"));
        return;
    }
    // Each target has its own byte limit: 1,000,000 for the description, the signature module's
    // own limit, and m_maxUpdateBytes (200,000,000 unless set) for the update.
    const qint64 limit = target == Target::Description ? kMaxDescriptionBytes
                         : target == Target::Signature ? UpdateSignature::kMaxSignatureBytes
                                                       : m_maxUpdateBytes;
    // The update goes into a file as it comes: however large the answer, it never sits in memory. The file goes
    // with its download.
    std::unique_ptr<QTemporaryFile> file;
    if (target == Target::Update) {
        // QTemporaryFile replaces XXXXXX with a unique part of the name.
        file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/Update_XXXXXX.download"));
        if (!file->open()) {
            showFailure(g_sMsgSchrijvenMislukt + QLatin1Char(' ') + QDir::tempPath());
            return;
        }
    }
    QTemporaryFile* updateFile = file.get();
    // Only the description gets a time limit; 0 leaves the signature and the update unbounded in
    // time.
    auto* download = new AsyncDownload(m_network, url, QString(), limit,
                                       target == Target::Description ? m_descriptionTimeLimitMs : 0, this, updateFile);
    // The file becomes a child of the download, so the raw updateFile pointer captured below stays
    // valid as long as the download object.
    if (file)
        file.release()->setParent(download);
    connect(download, &AsyncDownload::progress, this,
            [this, target](const QString&, qint64 read, qint64 total) { DownloadProgress(target, read, total); });
    connect(download, &AsyncDownload::completed, this,
            [this, target, address, updateFile](const QString&, const QByteArray& bytes, qint64 total,
                                                AsyncDownload::Failure failure, const QString& answer) {
                AsyncReadComplete(target, address, bytes, updateFile, total, failure, answer);
            });
}

void ZirbUpdate::DownloadProgress(Target target, qint64 bytesRead, qint64 total) {
    // With a total of zero the label keeps its text; progress is only shown for the description
    // and the update.
    if (total == 0)
        return;
    if (target == Target::Description)
        lblPROGRESSUPDATE->setText(DescriptionProgressText(bytesRead, total));
    else if (target == Target::Update)
        lblPROGRESSUPDATE->setText(UpdateProgressText(bytesRead, total));
}

void ZirbUpdate::AsyncReadComplete(Target target, const QString& address, const QByteArray& bytes,
                                   QIODevice* updateFile, qint64 total, AsyncDownload::Failure failure,
                                   const QString& answer) {
    using Failure = AsyncDownload::Failure;
    // The order of the branches decides the message. For a signature, any failure except NoAnswer
    // refuses the update with a box, so a missing .sig stops everything. NoAnswer for any target
    // gives the connection error. A description that is too large is only shown, without a box.
    if (target == Target::Signature && failure != Failure::None && failure != Failure::NoAnswer) {
        // The server answered without a signature that can be one: the update is not fetched at all.
        refuse(g_sMsgUpdateNietOndertekend);
    } else if (target == Target::Update && failure == Failure::TooLarge) {
        refuse(g_sMsgUpdateTeGroot);
    } else if (failure == Failure::NoAnswer) {
        ErrorMessage();
    } else if (failure == Failure::TooLarge) {
        showFailure(g_sMsgUpdateTeGroot);
    } else if (failure != Failure::None) {
        // The server answered, but not with the file: the user reads which file and what the server said.
        showFailure(g_sMsgUpdateNietGeleverd + QLatin1Char(' ') + address + QStringLiteral(" (") + answer +
                    QLatin1Char(')'));
    } else if (target == Target::Description) {
        DescriptionComplete(bytes);
    } else if (target == Target::Signature) {
        // The update follows its signature, so that a release without one fails before the long download.
        m_signature = bytes;
        BeginDownload(m_description.address, Target::Update);
    } else {
        UpdateDownloaded(*updateFile, total);
    }
    // The button is enabled only when it is visible; a hidden Start stays hidden.
    if (!cmdStartUpdate->isHidden())
        cmdStartUpdate->setEnabled(true);
}

void ZirbUpdate::ErrorMessage() {
    showFailure(kConnectionError);
}

void ZirbUpdate::showFailure(const QString& text) {
    lblPROGRESSUPDATE->setText(text);
    emit ErrorRaised(text);
    cmdStartUpdate->show();
    cmdStartUpdate->setEnabled(true);
}

void ZirbUpdate::refuse(const QString& text) {
    showFailure(text);
    MsgBox(text, Vb::Exclamation, g_sMelding);
}

void ZirbUpdate::DescriptionComplete(const QByteArray& bytes) {
    m_description = UpdateDescription::read(bytes);
    QString notes = Vb::Trim(m_description.notes);
    // The notes are trimmed and CRLF becomes LF for the plain text box.
    txtUpdate->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // No newer version: NoNewVersion is emitted first, then CloseRequest with whatever was saved
    // before (normally empty).
    if (!IsNewerVersion(m_currentVersion, m_description.version)) {
        emit NoNewVersion();
        emit CloseRequest(m_downloadedPath);
        return;
    }
    if (m_newVersionQuestion.isEmpty())
        m_newVersionQuestion = kDefaultQuestion;
    // DefaultButton2 makes No the default; any answer other than Yes closes without downloading.
    if (MsgBox(m_newVersionQuestion, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes) {
        emit CloseRequest(m_downloadedPath);
        return;
    }
    emit StartDownloadUpdate();
    // For example, ".../setup.bin" first fetches ".../setup.bin.sig"; the update itself follows
    // only once the signature has arrived.
    BeginDownload(m_description.address + QStringLiteral(".sig"), Target::Signature);
}

void ZirbUpdate::UpdateDownloaded(QIODevice& update, qint64 total) {
    // Nothing is saved unless the signature names the version on offer and checks against the key.
    const UpdateSignature::Signature signature = UpdateSignature::parse(m_signature);
    const QByteArray key = UpdateSignature::publicKeyFromText(ShowOutcome(ReadSetting(SettingKeys::UpdatePublicKey())));
    // The checks short-circuit in order. The signature must parse and must name the very version
    // the description offers, so a signature for another version is refused. seek(0) rewinds the
    // temporary file, which was written to its end during the download, before verify reads it.
    if (!signature.valid || signature.version != m_description.version || !update.seek(0) ||
        !UpdateSignature::verify(m_signature, update, key)) {
        qWarning("The update's signature does not check: nothing is saved.");
        refuse(g_sMsgUpdateNietOndertekend);
        return;
    }
    // The program folder is tried first; only a save there sets the path that "Finish" hands to
    // the host.
    if (saveUpdate(g_sAppPad, update)) {
        DownloadComplete(g_sAppPad + m_outFile, total);
        return;
    }
    // A program folder the user may not write to: an administrator runs the update from the user folder.
    if (saveUpdate(g_sUserPad, update)) {
        // A save in the user folder passes an empty path: the caption stays "Sluiten" and the host
        // is handed nothing to run.
        DownloadComplete(QString(), total);
        MsgBox(TranslateWord(kStaged) + QLatin1Char(' ') + g_sUserPad + m_outFile, Vb::Information, g_sMelding);
        return;
    }
    // Both folders failed, and the generic connection message is shown.
    ErrorMessage();
}

namespace {
// Copies the checked update in pieces, so that it is never whole in memory.
bool copyInPieces(QIODevice& from, QIODevice& to) {
    if (!from.seek(0))
        return false;
    // The buffer is 1 MiB. A 2.5 MiB update is read as 1, 1 and 0.5 MiB, and then a read of 0
    // returns true.
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = from.read(piece.data(), piece.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        // A short write counts as a failure, so a partial copy is never committed.
        if (to.write(piece.constData(), read) != read)
            return false;
    }
}
} // namespace

bool ZirbUpdate::saveUpdate(const QString& folder, QIODevice& update) const {
    // An empty folder or file name fails without touching the disk.
    if (folder.isEmpty() || m_outFile.isEmpty())
        return false;
    const QString path = folder + m_outFile;
    // QSaveFile only replaces the target on commit; a file left uncommitted when the && chain
    // stops is discarded on destruction. The signature is committed before the update.
    QSaveFile signatureFile(path + QStringLiteral(".sig"));
    QSaveFile updateFile(path);
    const bool written = signatureFile.open(QIODevice::WriteOnly) &&
                         signatureFile.write(m_signature) == m_signature.size() &&
                         updateFile.open(QIODevice::WriteOnly) && copyInPieces(update, updateFile) &&
                         signatureFile.commit() && updateFile.commit();
    // The update is made executable for everyone and writable by the owner. If this fails, false
    // is returned and UpdateDownloaded goes on to the user folder.
    return written &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

void ZirbUpdate::DownloadComplete(const QString& path, qint64 total) {
    // Only a save in the program folder changes the button to "Finish".
    if (!path.isEmpty()) {
        cmdCANCEL->setText(QStringLiteral("Finish"));
        cmdCANCEL->setFocus();
    }
    lblPROGRESSUPDATE->setText(UpdateCompleteText(total));
    m_downloadedPath = path;
}

void ZirbUpdate::discardDownload() {
    // Without a save in the program folder this does nothing. Otherwise both files go, the path is
    // cleared and the caption returns to "Sluiten".
    if (m_downloadedPath.isEmpty())
        return;
    QFile::remove(m_downloadedPath);
    QFile::remove(m_downloadedPath + QStringLiteral(".sig"));
    m_downloadedPath.clear();
    cmdCANCEL->setText(QStringLiteral("&Sluiten"));
}

void ZirbUpdate::showNotes(const QString& text) {
    txtUpdate->setPlainText(text);
}

void ZirbUpdate::cmdCANCEL_Click() {
    // An empty path tells the host that nothing was saved for it to run.
    emit CloseRequest(m_downloadedPath);
}

void ZirbUpdate::cmdStartUpdate_Click() {
    // Start stays disabled until AsyncReadComplete or showFailure enables it again.
    cmdStartUpdate->setEnabled(false);
    DownloadConfig();
}

void ZirbUpdate::chkDisableLiveUpdate_Click(bool checked) {
    m_disableLiveUpdate = checked;
    cmdStartUpdate->setVisible(!checked);
}

void ZirbUpdate::cmdUpdateHistorie_Click() {
    const QString history = updateHistoryPath();
    // The reason is worked out before the attempt: a history that exists but does not open means
    // no program could open it; otherwise the file is missing.
    const NotOpened why = QFile::exists(history) ? NotOpened::NoProgram : NotOpened::Missing;
    if (!OpenWithDesktopProgram(history))
        MsgBox(NotOpenedText(why, history), Vb::Exclamation, g_sMelding);
}

#include "moc_ZirbUpdate.cpp"
