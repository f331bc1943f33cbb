/*
 * Parses the live update's description text and builds the texts shown while and after the update
 * downloads. read removes CR LF and lone CR, splits the rest on "|" and takes fields 1 to 3.
 * IsNewerVersion compares two version texts as numbers in the user's locale. The progress and
 * completion texts pick MB or KB by the total size.
 */
#include "config/UpdateDescription.h"

#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"

#include <QLocale>

namespace {
// Units are decimal: a megabyte is 1,000,000 bytes and a kilobyte 1,000.
constexpr qint64 kMega = 1000000;
constexpr qint64 kKilo = 1000;

QString amount(qint64 bytes, qint64 unit) {
    // The division is done in doubles with two decimals: 1,500,000 bytes in MB gives 1.50, written
    // with the locale's separator.
    return Vb::Format(double(bytes) / double(unit), QStringLiteral("#0.00"));
}
} // namespace

UpdateDescription UpdateDescription::read(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // CR LF is removed before lone CR, so each pair disappears whole and its LF is not left
    // behind.
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\r'));

    UpdateDescription description;
    // Without a "|" the description is returned empty, with offersUpdate false.
    if (!text.contains(QLatin1Char('|')))
        return description;
    description.offersUpdate = true;
    const QStringList fields = text.split(QLatin1Char('|'));
    // Missing fields read as empty, so "x|2.1" gives version 2.1 with an empty address and empty
    // notes.
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    description.version = field(1).remove(QLatin1Char('\n'));
    description.address = field(2).remove(QLatin1Char('\n'));
    QString notes = field(3);
    // Only one leading LF is dropped from the notes; every other LF becomes CR LF.
    if (notes.startsWith(QLatin1Char('\n')))
        notes.remove(0, 1);
    description.notes = notes.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return description;
}

bool IsNewerVersion(const QString& current, const QString& offered) {
    // The locale's separator is "," or "."; any other counts as ".".
    const QString separator =
        QLocale().decimalPoint() == QLatin1String(",") ? QStringLiteral(",") : QStringLiteral(".");
    const auto number = [&separator](QString text, bool* ok) {
        // Each "." becomes the locale's separator before IsNumeric and CDbl read the text, so with
        // "," as the separator "3.15" becomes "3,15".
        text.replace(QLatin1Char('.'), separator);
        *ok = Vb::IsNumeric(text);
        return *ok ? Vb::CDbl(text) : 0.0;
    };
    bool currentOk = false;
    bool offeredOk = false;
    const double currentNumber = number(current, &currentOk);
    const double offeredNumber = number(offered, &offeredOk);
    // If either text is not a number the result is false, never an error.
    return currentOk && offeredOk && currentNumber < offeredNumber;
}

QString DescriptionProgressText(qint64 bytesRead, qint64 total) {
    return QStringLiteral("%1 bytes of %2 bytes of configuration retreived.").arg(bytesRead).arg(total);
}

QString UpdateProgressText(qint64 bytesRead, qint64 total) {
    // The switch to MB happens at a total of exactly 1,000,000 bytes, and both amounts use the
    // same unit: 250,000 of 2,000,000 gives "0.25 MB of 2.00 MB".
    if (total >= kMega)
        return amount(bytesRead, kMega) + QStringLiteral(" MB of ") + amount(total, kMega) +
               QStringLiteral(" MB downloaded...");
    return amount(bytesRead, kKilo) + QStringLiteral(" KB of ") + amount(total, kKilo) +
           QStringLiteral(" KB downloaded...");
}

QString UpdateCompleteText(qint64 total) {
    // The unit is chosen the same way as in UpdateProgressText, so the completion text matches the
    // last progress text.
    if (total >= kMega)
        return QStringLiteral("Download of ") + amount(total, kMega) + QStringLiteral(" MB complete.");
    return QStringLiteral("Download of ") + amount(total, kKilo) + QStringLiteral(" KB complete.");
}
