/*
 * Drives the ZirbUpdate control against the fixture's local server through each outcome: no newer
 * version, a declined or accepted update, failed or refused downloads, retrying, and the extra
 * buttons. Control configures a widget against the fixture and records every signal as text, in
 * order, so a test can compare the whole event sequence. ended() tells a test when a run is over.
 * MessageBoxSeam answers and records the boxes. Failure rows change what the fixture serves before
 * DownloadConfig starts the check. Update_* files in the program and user folders show what a run
 * saved.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ProgramStart.h"
#include "config/ZirbUpdate.h"
#include "config/support/LiveUpdateFixture.h"
#include "core/Globals.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#endif

namespace {
// Compared whole, so the double spaces are part of the expected text.
const QString kConnectionError = "Error connecting to host.  Unable to complete Live Update.";
const QString kNotSigned = "De update is niet geïnstalleerd: de handtekening klopt niet.";
const QString kTooLarge = "De update is niet gedownload: het bestand is groter dan toegestaan.";
// The server answered, but not with the file: "{description}" or "{update}" stands for the file's address.
const QString kNotServed = "De updateserver heeft het bestand niet geleverd: %1 (%2)";

// The control as its host uses it, with the events it raises in the order they came.
struct Control {
    // The control under test; it lives as long as the Control holding it.
    ZirbUpdate widget;
    // One entry per signal: "NoNewVersion", "StartDownloadUpdate", "ErrorRaised(text)" or
    // "CloseRequest(file)". The file part is empty when nothing is handed over.
    QStringList events;

    // Current version 3.15, so a published 3.16 is newer and 3.15 is not; the saved update is
    // named Update_Quorvel2.
    explicit Control(const LiveUpdateFixture& f) {
        widget.setConfigFileURL(f.server.url(UpdateServer::kDescription));
        widget.setVersion("3.15");
        widget.setOutFile("Update_Quorvel2");
        QObject::connect(&widget, &ZirbUpdate::NoNewVersion, [this] { events << "NoNewVersion"; });
        QObject::connect(&widget, &ZirbUpdate::StartDownloadUpdate, [this] { events << "StartDownloadUpdate"; });
        QObject::connect(&widget, &ZirbUpdate::ErrorRaised,
                         [this](const QString& text) { events << "ErrorRaised(" + text + ")"; });
        QObject::connect(&widget, &ZirbUpdate::CloseRequest,
                         [this](const QString& file) { events << "CloseRequest(" + file + ")"; });
        widget.show();
    }
    QPushButton* button(const char* name) const { return CardParts::part<QPushButton>(&widget, name); }
    QLabel* progress() const { return CardParts::part<QLabel>(&widget, "lblPROGRESSUPDATE"); }
    QPlainTextEdit* notes() const { return CardParts::part<QPlainTextEdit>(&widget, "txtUpdate"); }
    QCheckBox* offBox() const { return CardParts::part<QCheckBox>(&widget, "chkDisableLiveUpdate"); }
    // A run is over only when the last event is CloseRequest or ErrorRaised. NoNewVersion and
    // StartDownloadUpdate are always followed by more.
    bool ended() const {
        return !events.isEmpty() &&
               (events.last().startsWith("CloseRequest") || events.last().startsWith("ErrorRaised"));
    }
};

// Lists files only, both the update and its .sig, whose names start with Update_.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList({"Update_*"}, QDir::Files);
}
} // namespace

class TestZirbUpdate : public QObject {
    Q_OBJECT

private slots:
    void checkEndsWithoutDownload_data() {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("questions");
        // With no newer version nothing is asked, and the check closes with an empty file. A No
        // answer skips NoNewVersion and closes the same way.
        QTest::newRow("no newer version") << "3.15" << 0 << QStringList{"NoNewVersion", "CloseRequest()"} << 0;
        QTest::newRow("declined") << "3.16" << int(Vb::No) << QStringList{"CloseRequest()"} << 1;
    }
    void checkEndsWithoutDownload() {
        QFETCH(QString, offered);
        QFETCH(int, answer);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        f.publish(offered, LiveUpdateFixture::updateOfSize(800000));
        // An answer of 0 scripts nothing, because no box is expected then.
        if (answer)
            MessageBoxSeam::scriptAnswer(answer);
        Control c(f);
        c.widget.DownloadConfig();
        QTRY_VERIFY(c.ended());
        QTEST(c.events, "events");
        QTEST(int(MessageBoxSeam::shown().size()), "questions");
        if (answer) {
            const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
            QCOMPARE(box.prompt, QString("Update is available. Do you want to update now?"));
            // The second button, No, is the default.
            QCOMPARE(box.buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
            QCOMPARE(box.title, QString("Melding"));
        }
        // Whatever the answer, the notes show the offered version and the fixture's published
        // notes.
        QCOMPARE(c.notes()->toPlainText(), QString("Versie %1\n- Etiketten per afdeling afdrukken\n- "
                                                   "Snellere adreslijst\n")
                                               .arg(offered));
        QVERIFY(filesIn(f.app).isEmpty());
    }

    void acceptedUpdateIsSavedAfterItsSignatureChecks_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("complete");
        // Which intermediate amount the label shows depends on how the slow/ path paces the bytes,
        // so only the form of the text is pinned.
        QTest::newRow("2,500,000 bytes") << 2500000 << "^\\d\\.\\d\\d MB of 2\\.50 MB downloaded\\.\\.\\.$"
                                         << "Download of 2.50 MB complete.";
        QTest::newRow("800,000 bytes") << 800000 << "^\\d+\\.\\d\\d KB of 800\\.00 KB downloaded\\.\\.\\.$"
                                       << "Download of 800.00 KB complete.";
    }
    void acceptedUpdateIsSavedAfterItsSignatureChecks() {
        QFETCH(int, size);
        QFETCH(QString, progress);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        const QByteArray update = LiveUpdateFixture::updateOfSize(size);
        f.publish("3.16", update, "slow/");
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        Control c(f);
        c.widget.DownloadConfig();
        // Waits until some intermediate progress text matches. The failure message adds the label
        // and the events.
        QTRY_VERIFY2(c.progress()->text().contains(QRegularExpression(progress)),
                     qPrintable(c.progress()->text() + c.events.join(",")));
        // The button turns to Finish only once the download is saved and its signature has
        // checked.
        QTRY_COMPARE(c.button("cmdCANCEL")->text(), QString("Finish"));
        QTEST(c.progress()->text(), "complete");
        // No CloseRequest yet: the hand-over waits for the user to click Finish.
        QCOMPARE(c.events, QStringList{"StartDownloadUpdate"});

        QFile saved(f.app + "Update_Quorvel2");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), update);
        // The mask keeps the user, group and other bits and drops Qt's separate owner bits. 0x0755
        // is read, write and execute for the user, and read and execute for group and others.
        QCOMPARE(int(saved.permissions() & 0x0777), 0x0755);
        QFile signature(f.app + "Update_Quorvel2.sig");
        QVERIFY(signature.open(QIODevice::ReadOnly));
        QVERIFY(UpdateSignature::verify(signature.readAll(), update, f.key.publicKey));

        QTest::mouseClick(c.button("cmdCANCEL"), Qt::LeftButton);
        // Finish hands over the full path of the saved update.
        QCOMPARE(c.events.last(), "CloseRequest(" + f.app + "Update_Quorvel2)");
    }

    // Whatever fails, nothing is saved. Without an answer the control says so in the connection's words; an answer
    // that is no file names the file and the server's answer; an update that is refused (its signature missing or
    // not checking, or too large) says so, in a box as well.
    void failedDownloadSavesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("boxed");
        // Description faults end before the question, so nothing is asked. A box comes only when a
        // downloaded update is refused.
        QTest::newRow("description refused") << "description refused" << false << kConnectionError << false;
        QTest::newRow("description 404") << "description 404" << false
                                         << kNotServed.arg("{description}", "HTTP 404 Not Found") << false;
        QTest::newRow("description 500") << "description 500" << false
                                         << kNotServed.arg("{description}", "HTTP 500 Internal Server Error") << false;
        // A description without end is stopped by the same size limit and reported as too large.
        QTest::newRow("description without end") << "description endless" << false << kTooLarge << false;
        QTest::newRow("update 404") << "update 404" << true << kNotServed.arg("{update}", "HTTP 404 Not Found")
                                    << false;
        QTest::newRow("update cut short")
            << "update short" << true << kNotServed.arg("{update}", "onvolledig antwoord") << false;
        QTest::newRow("update empty") << "update empty" << true << kNotServed.arg("{update}", "leeg antwoord") << false;
        // Every signature fault gives the same refusal, in the label and in a box.
        QTest::newRow("signature missing") << "signature missing" << true << kNotSigned << true;
        QTest::newRow("signature over other bytes") << "signature tampered" << true << kNotSigned << true;
        QTest::newRow("signature of another version") << "signature version" << true << kNotSigned << true;
        QTest::newRow("signature by another key") << "signature key" << true << kNotSigned << true;
        QTest::newRow("update altered after signing") << "update altered" << true << kNotSigned << true;
        QTest::newRow("signature without end") << "signature endless" << true << kNotSigned << true;
        QTest::newRow("update without end") << "update endless" << true << kTooLarge << true;
        QTest::newRow("update announced too large") << "update large" << true << kTooLarge << true;
    }
    void failedDownloadSavesNothing() {
        QFETCH(QString, fault);
        QFETCH(bool, asked);
        QFETCH(QString, told);
        QFETCH(bool, boxed);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        const QByteArray update = LiveUpdateFixture::updateOfSize(300000);
        const QString sig = QString(UpdateServer::kUpdate) + ".sig";
        // Rows not listed get an empty prefix from value(), so the update is served normally from
        // its plain path.
        const QMap<QString, QString> prefixes{
            {"update short", "short/"}, {"signature endless", "endless-sig/"}, {"update endless", "endless/"}};
        f.publish("3.16", update, prefixes.value(fault));
        Control c(f);
        // An update may be no larger than this here, so that an answer without end ends soon.
        c.widget.setMaxUpdateBytes(fault == "update large" ? update.size() - 1 : 1000000);
        if (fault == "description refused")
            c.widget.setConfigFileURL(UpdateServer::refusedUrl());
        else if (fault == "description 404")
            c.widget.setConfigFileURL(f.server.url("status/404/Update_Quorvel3.txt"));
        else if (fault == "description 500")
            c.widget.setConfigFileURL(f.server.url("status/500/Update_Quorvel3.txt"));
        else if (fault == "description endless")
            c.widget.setConfigFileURL(f.server.url("endless/Update_Quorvel3.txt"));
        else if (fault == "update 404")
            f.server.remove(UpdateServer::kUpdate);
        else if (fault == "update empty")
            f.publish("3.16", QByteArray());
        else if (fault == "signature missing")
            f.server.remove(sig);
        else if (fault == "signature tampered")
            f.server.put(sig, UpdateSignature::sign("3.16", update + "x", f.key.secretKey));
        else if (fault == "signature version")
            f.server.put(sig, UpdateSignature::sign("3.17", update, f.key.secretKey));
        else if (fault == "signature key")
            f.server.put(sig, UpdateSignature::sign("3.16", update, UpdateSignature::newKeyPair().secretKey));
        else if (fault == "update altered")
            f.server.put(UpdateServer::kUpdate, update + "touch gekaapt\n");
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        c.widget.DownloadConfig();
        QTRY_VERIFY(c.ended());
        // The placeholders are filled after the run, from the address the control ended with and
        // the update's path including its prefix.
        told.replace("{description}", c.widget.configFileURL())
            .replace("{update}", f.server.url(prefixes.value(fault) + UpdateServer::kUpdate));
        // An update fault comes after the Yes answer, so StartDownloadUpdate precedes the error.
        const QStringList expected = asked ? QStringList{"StartDownloadUpdate", "ErrorRaised(" + told + ")"}
                                           : QStringList{"ErrorRaised(" + told + ")"};
        QCOMPARE(c.events, expected);
        QCOMPARE(c.progress()->text(), told);
        // Shown whole: its lines, broken where they must, fit the label.
        QLabel* label = c.progress();
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(told));
        if (fault == "update short")
            QVERIFY(saveScreenshot(&c.widget, "frmOnlineUpdate_afgebroken.png"));
        // After a failure, Start is shown and enabled so the user can try again, and the other
        // button reads &Sluiten instead of Finish.
        QVERIFY(!c.button("cmdStartUpdate")->isHidden());
        QVERIFY(c.button("cmdStartUpdate")->isEnabled());
        QCOMPARE(c.button("cmdCANCEL")->text(), QString("&Sluiten"));
        QVERIFY(filesIn(f.app).isEmpty());
        // Neither folder keeps a partial or refused file.
        QVERIFY(filesIn(f.user).isEmpty());
        QStringList boxes;
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
            boxes << box.prompt;
        QStringList expectedBoxes;
        if (asked)
            expectedBoxes << "Update is available. Do you want to update now?";
        if (boxed)
            expectedBoxes << told;
        QCOMPARE(boxes, expectedBoxes);
        if (boxed) {
            // The refusal box carries only the exclamation icon, which means an OK-only box.
            QCOMPARE(MessageBoxSeam::shown().last().buttons, int(Vb::Exclamation));
            QCOMPARE(MessageBoxSeam::shown().last().title, QString("Melding"));
        }
        if (fault == "update altered")
            QVERIFY(saveScreenshot(&c.widget, "frmOnlineUpdate_geweigerd.png"));
    }

    // The first run fails because no description is published. Publishing 3.15 and clicking Start
    // then runs the check again.
    void startChecksAgainAfterAFailure() {
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        Control c(f); // nothing published yet: the description is missing
        c.widget.DownloadConfig();
        QTRY_VERIFY(c.ended());
        f.publish("3.15", LiveUpdateFixture::updateOfSize(1000));
        QTest::mouseClick(c.button("cmdStartUpdate"), Qt::LeftButton);
        // Start is disabled while the check runs and enabled again once it closes.
        QVERIFY(!c.button("cmdStartUpdate")->isEnabled());
        QTRY_COMPARE(c.events.last(), QString("CloseRequest()"));
        // mid(1) skips the first run's ErrorRaised; the second run behaves as a plain "no newer
        // version".
        QCOMPARE(c.events.mid(1), (QStringList{"NoNewVersion", "CloseRequest()"}));
        QVERIFY(c.button("cmdStartUpdate")->isEnabled());
    }

    // With no address, the error box comes at once, inside DownloadConfig, before any event loop
    // runs.
    void anEmptyAddressShowsTheErrorBox() {
        LiveUpdateFixture f;
        Control c(f);
        c.widget.setConfigFileURL(QString());
        c.widget.DownloadConfig();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
        QCOMPARE(box.prompt, QString("A configuration download URL was not provided.  Live Update cannot continue."));
        QCOMPARE(box.buttons, Vb::Critical | Vb::OKOnly);
        QCOMPARE(box.title, QString("Error"));
        // Lets queued events run, showing that no signal follows the box.
        QTest::qWait(0);
        QVERIFY(c.events.isEmpty());
    }

    // A program folder that cannot be created sends the update to the user folder. The user is
    // told where it went in a second box, after the question.
    void anUnwritableProgramFolderStagesTheUpdate() {
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        QFile blocker(f.root.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The program folder sits under a plain file here, so it can never be created.
        g_sAppPad = f.root.filePath("blocker/bin/"); // a folder under a plain file: nothing can be written there
        const QByteArray update = LiveUpdateFixture::updateOfSize(5000);
        f.publish("3.16", update);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        Control c(f);
        c.widget.DownloadConfig();
        QTRY_COMPARE(MessageBoxSeam::shown().size(), 2);
        const MessageBoxSeam::Shown told = MessageBoxSeam::shown().last();
        QVERIFY(told.prompt.endsWith(" " + f.user + "Update_Quorvel2"));
        QCOMPARE(told.buttons, int(Vb::Information));
        QCOMPARE(told.title, QString("Melding"));
        QFile staged(f.user + "Update_Quorvel2");
        QVERIFY(staged.open(QIODevice::ReadOnly));
        QCOMPARE(staged.readAll(), update);
        QCOMPARE(int(staged.permissions() & 0x0777), 0x0755);
        QVERIFY(QFile::exists(f.user + "Update_Quorvel2.sig"));
        // No hand-over: the button still closes, with no update to hand over.
        QCOMPARE(c.button("cmdCANCEL")->text(), QString("&Sluiten"));
        // 5000 bytes is below 1,000,000, so the text is in KB.
        QCOMPARE(c.progress()->text(), QString("Download of 5.00 KB complete."));
        QTest::mouseClick(c.button("cmdCANCEL"), Qt::LeftButton);
        QCOMPARE(c.events, (QStringList{"StartDownloadUpdate", "CloseRequest()"}));
    }

    // Ticking the box sets disableLiveUpdate, and unticking clears it. Once it has been unticked,
    // Start is shown.
    void theCheckBoxSwitchesLiveUpdateOff() {
        LiveUpdateFixture f;
        Control c(f);
        QVERIFY(!c.offBox()->isChecked());
        QVERIFY(c.button("cmdStartUpdate")->isHidden());
        QTest::mouseClick(c.offBox(), Qt::LeftButton);
        QVERIFY(c.widget.disableLiveUpdate());
        QTest::mouseClick(c.offBox(), Qt::LeftButton);
        QVERIFY(!c.widget.disableLiveUpdate());
        QVERIFY(!c.button("cmdStartUpdate")->isHidden());

        // Showing the control shows the property's state.
        ZirbUpdate hidden;
        // The property is set before show; showing the control ticks the box and keeps Start
        // hidden.
        hidden.setDisableLiveUpdate(true);
        hidden.show();
        QVERIFY(CardParts::part<QCheckBox>(&hidden, "chkDisableLiveUpdate")->isChecked());
        QVERIFY(CardParts::part<QPushButton>(&hidden, "cmdStartUpdate")->isHidden());
    }

    // The history button shows only when an UpdateHistory_<program>.txt file exists in the program
    // folder when the control is built.
    void theHistoryButtonOpensTheUpdateHistory() {
        LiveUpdateFixture f;
        DesktopOpenerSeam::setAutomatic(true);
        // Empties the record of opened paths, so only this test's click is counted.
        DesktopOpenerSeam::clear();
        {
            // Built and destroyed in its own block, before the history file exists.
            Control without(f);
            QVERIFY(without.button("cmdUpdateHistorie")->isHidden());
        }
        const QString history = f.app + "UpdateHistory_" + ProgramFileName() + ".txt";
        QFile file(history);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3.15 - Adreslijst sneller\n");
        file.close();
        Control with(f);
        QVERIFY(!with.button("cmdUpdateHistorie")->isHidden());
        QCOMPARE(with.button("cmdUpdateHistorie")->text(), QString("&Updates"));
        QTest::mouseClick(with.button("cmdUpdateHistorie"), Qt::LeftButton);
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{history});

        // Without a program for it the user is told, in a box answered in its own loop.
        const DesktopWithoutPrograms desktop;
        BoxAnswer answer({"OK"});
        QTest::mouseClick(with.button("cmdUpdateHistorie"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{"Er is geen programma gevonden om dit te openen: " + history});
    }
};

QUORVEL_TEST_MAIN(TestZirbUpdate)
#include "tst_zirbupdate.moc"
