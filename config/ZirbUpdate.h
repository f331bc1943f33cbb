#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "config/AsyncDownload.h"
#include "config/UpdateDescription.h"

#include <QWidget>
#endif

class QCheckBox;
class QIODevice;
class QFrame;
class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;

// The live-update control: on its host's request it fetches the update description, compares the version on
// offer with the running one, asks the user, downloads the update with its signature while showing progress,
// and saves the update in the program folder once the signature checks. It tells its host of each outcome
// through its events.
class ZirbUpdate : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ConfigFileURL READ configFileURL WRITE setConfigFileURL)
    Q_PROPERTY(bool DisableLiveUpdate READ disableLiveUpdate WRITE setDisableLiveUpdate)
public:
    static constexpr qint64 kMaxUpdateBytes = 200 * 1000 * 1000;

    explicit ZirbUpdate(QWidget* parent = nullptr);

    // The address of the update description.
    QString configFileURL() const { return m_configFileURL; }
    void setConfigFileURL(const QString& address) { m_configFileURL = address; }
    // Live update switched off (DisableLiveUpdate), mirrored by the check box.
    bool disableLiveUpdate() const { return m_disableLiveUpdate; }
    void setDisableLiveUpdate(bool disabled) { m_disableLiveUpdate = disabled; }
    // The running version, as the host writes it (g_sVersion).
    QString version() const { return m_version; }
    void setVersion(const QString& version) { m_version = version; }
    // The question asked when a newer version exists (g_sNewVersion).
    void setNewVersionQuestion(const QString& question) { m_newVersionQuestion = question; }
    // The update's file name in the program folder (mstrOUTFILE).
    QString outFile() const { return m_outFile; }
    void setOutFile(const QString& name) { m_outFile = name; }
    // The longest the description may take, in ms (0: no limit); the host bounds its silent check with it.
    void setDescriptionTimeLimit(int ms) { m_descriptionTimeLimitMs = ms; }
    // The most bytes the update may bring (kMaxUpdateBytes unless set); a larger answer ends the download with a
    // message.
    void setMaxUpdateBytes(qint64 bytes) { m_maxUpdateBytes = bytes; }

    void DownloadConfig();
    // Removes the update and signature this control saved in the program folder: nothing is left there for a
    // later start of the updater to run. "Finish" then hands nothing over.
    void discardDownload();
    // Shows the host's text where the description's notes go.
    void showNotes(const QString& text);

    // The history of updates that may lie in the program folder: "UpdateHistory_" + program name + ".txt".
    static QString updateHistoryPath();

signals:
    void CloseRequest(const QString& DownloadedFile);
    void StartDownloadUpdate();
    void ErrorRaised(const QString& ErrorMessage);
    void NoNewVersion();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Target { Description, Signature, Update };
    // The most bytes the description may bring.
    static constexpr qint64 kMaxDescriptionBytes = 1000 * 1000;

    void buildControls();
    void BeginDownload(const QString& address, Target target);
    void DownloadProgress(Target target, qint64 bytesRead, qint64 total);
    // The bytes of a small download; the file the update went into.
    void AsyncReadComplete(Target target, const QString& address, const QByteArray& bytes, QIODevice* updateFile,
                           qint64 total, AsyncDownload::Failure failure, const QString& answer);
    void ErrorMessage();
    // A failed check shown in the control, told to the host, with the Start button offered again.
    void showFailure(const QString& text);
    // An update that is refused is also told in a box, as nothing of it is saved.
    void refuse(const QString& text);
    void DescriptionComplete(const QByteArray& bytes);
    void UpdateDownloaded(QIODevice& update, qint64 total);
    bool saveUpdate(const QString& folder, QIODevice& update) const;
    void DownloadComplete(const QString& path, qint64 total);

    void cmdCANCEL_Click();
    void cmdStartUpdate_Click();
    void chkDisableLiveUpdate_Click(bool checked);
    void cmdUpdateHistorie_Click();

    QString m_configFileURL;
    bool m_disableLiveUpdate = false;
    QString m_version;
    QString m_newVersionQuestion;
    QString m_outFile;
    int m_descriptionTimeLimitMs = 0;
    qint64 m_maxUpdateBytes = kMaxUpdateBytes;

    QLabel* Image2 = nullptr;
    QFrame* fraFRAME = nullptr;
    QPlainTextEdit* txtUpdate = nullptr;
    QLabel* lblPROGRESSUPDATE = nullptr;
    QPushButton* cmdUpdateHistorie = nullptr;
    QPushButton* cmdStartUpdate = nullptr;
    QCheckBox* chkDisableLiveUpdate = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdCANCEL = nullptr;

    QNetworkAccessManager* m_network = nullptr;
    QString m_currentVersion;
    UpdateDescription m_description;
    QByteArray m_signature;
    QString m_downloadedPath; // empty until an update has been saved in the program folder
};
