#include "framework/KeptTyping.h"

#include "core/Globals.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/UnsavedTyping.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextEdit>
#include <QWidget>

namespace {
// What the box at the next start shows of the file at most; the rest is in the file it names.
constexpr qsizetype kToldChars = 1500;

// The name the user knows an input by: its own, or that of the control it is part of.
QString inputName(const QWidget* input, const QWidget* window) {
    for (const QWidget* w = input; w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

// A window that does not say what was typed in it: every text its inputs hold, the read-only ones and passwords left
// out.
QStringList inputTexts(const QWidget* window) {
    QStringList lines;
    for (const QWidget* input : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* line = qobject_cast<const QLineEdit*>(input)) {
            if (line->echoMode() != QLineEdit::Normal || line->isReadOnly())
                continue;
            text = line->text();
        } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(input)) {
            if (plain->isReadOnly())
                continue;
            text = plain->toPlainText();
        } else if (auto* rich = qobject_cast<const QTextEdit*>(input)) {
            if (rich->isReadOnly())
                continue;
            text = rich->toPlainText();
        }
        if (!text.isEmpty())
            lines << inputName(input, window) + QStringLiteral(": ") + text;
    }
    return lines;
}

bool writeOwnFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    // What the user typed about others is the user's alone.
    return out.open(QIODevice::WriteOnly) && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           out.write(text.toUtf8()) >= 0 && out.commit();
}
} // namespace

namespace KeptTyping {

QString path() {
    return g_sUserPad + QStringLiteral("NietOpgeslagen.txt");
}

void keepForNextStart() {
    if (g_sUserPad.isEmpty())
        return;
    QStringList windows;
    for (QWidget* window : Forms::loaded()) {
        auto* typing = dynamic_cast<TypingWindow*>(window);
        if (!typing || !typing->holdsAnyTyping())
            continue;
        QStringList lines = typing->typedInWindow();
        if (lines.isEmpty())
            lines = inputTexts(window);
        windows << QLatin1Char('[') + window->windowTitle() + QStringLiteral("]\n") + lines.join(QLatin1Char('\n'));
    }
    if (windows.isEmpty())
        return;
    const QString user = g_clsUser ? g_clsUser->Gebruikersnaam : QString();
    const QString head = Clock::now().toString(QStringLiteral("dd-MM-yyyy hh:mm")) +
                         (user.isEmpty() ? QString() : QStringLiteral(", ") + user);
    writeOwnFile(path(), head + QStringLiteral("\n\n") + windows.join(QStringLiteral("\n\n")) + QLatin1Char('\n'));
}

void forget() {
    if (!g_sUserPad.isEmpty())
        QFile::remove(path());
}

void tellIfAny() {
    QFile file(path());
    if (g_sUserPad.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QString kept = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    const QString aside = g_sUserPad + QStringLiteral("NietOpgeslagen-") +
                          Clock::now().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QStringLiteral(".txt");
    // Told once: the text stays where the box says, under a name of its own.
    const QString whereKept = QFile::rename(path(), aside) ? aside : path();
    if (kept.size() > kToldChars)
        kept = kept.left(kToldChars) + QStringLiteral("...");
    kept.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    MsgBox(TranslateWord(QStringLiteral("Het programma werd de vorige keer afgesloten voordat het volgende was "
                                        "opgeslagen. Typ het opnieuw waar het nodig is.")) +
               QStringLiteral("\r\n\r\n") + kept + QStringLiteral("\r\n\r\n") +
               TranslateWord(QStringLiteral("Deze tekst staat in %1.")).arg(QDir::toNativeSeparators(whereKept)),
           Vb::Exclamation, g_sMelding);
}

} // namespace KeptTyping
