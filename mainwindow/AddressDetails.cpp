#include "mainwindow/AddressDetails.h"

#include "controls/ZirbFlexPager.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/MailWindow.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressCardOpener.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace {
const QString kAddressDetailsSource = WindowName::mdiMain;

constexpr double kSmallestPoints = 7;

// A line wider than its box goes down in size, to 7 points at the least, so that the whole of it shows (two phone
// numbers and a mobile one side by side); the tool tip holds it too.
void fitToBox(QLineEdit* box, const QString& text) {
    QVariant design = box->property("designPoints");
    if (!design.isValid()) {
        design = box->font().pointSizeF();
        box->setProperty("designPoints", design);
        box->setProperty("designTip", box->toolTip());
    }
    QFont font = box->font();
    font.setPointSizeF(design.toDouble());
    const int room = box->contentsRect().width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() - 0.25 >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    box->setFont(font);
    box->setToolTip(QFontMetrics(font).horizontalAdvance(text) > room ? text : box->property("designTip").toString());
}

void show(QLineEdit* box, const QString& text) {
    box->setText(text);
    fitToBox(box, text);
    // The beginning of a long text stays in view, as in a text box.
    box->setCursorPosition(0);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, vbColorToQColor(OleColor(g_lBackColor2)));
    box->setPalette(palette);
}
} // namespace

AddressDetails::AddressDetails(mdiMain* main) : QObject(main), m(main) {
    m->txtEmail->installEventFilter(this);
}

bool AddressDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m->txtEmail && event->type() == QEvent::MouseButtonDblClick)
        txtEmail_DblClick();
    return false;
}

void AddressDetails::VulAdresgegevens() {
    const qint64 key = m->cardOpener()->currentAddress().value_or(0);
    const QueryRows rows = readRows(ProgramConnection(),
                                    QStringLiteral("SELECT Adresnaam, Postadres, Postcode, Plaats, Telefoon1, "
                                                   "Telefoon2, GSM, Email FROM tblAdres WHERE AdresID=?"),
                                    {Variant(key)}, 1);
    if (!rows.ok) {
        ShowErrorBox(rows.errorNumber, rows.error, kAddressDetailsSource, QStringLiteral("VulAdresgegevens"));
        return;
    }
    // A key without a row reads as Null in every field.
    const auto field = [&](const char* name) {
        return rows.rows.isEmpty() ? QString()
                                   : NzStr(rows.value(0, QLatin1String(name)), Variant(QString())).toString();
    };
    show(m->txtNaam, field("Adresnaam"));
    show(m->txtAdres, Vb::Trim(field("Postadres")));
    show(m->txtPostcodePlaats, Vb::Trim(field("Postcode") + QStringLiteral("  ") + field("Plaats")));
    show(m->txtContact, Vb::Trim(QStringLiteral("T1:") + field("Telefoon1") + QStringLiteral(" T2:") +
                                 field("Telefoon2") + QStringLiteral(" M:") + field("GSM")));
    show(m->txtEmail, Vb::Trim(field("Email")));
}

void AddressDetails::txtEmail_DblClick() {
    const QString address = m->txtEmail->text();
    if (!address.isEmpty())
        OpenMailWindow(address, address, QString());
}

#include "moc_AddressDetails.cpp"
