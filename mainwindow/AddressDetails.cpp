#include "mainwindow/AddressDetails.h"

#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/clsConfig.h"
#include "framework/MailWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressCardOpener.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/MainWindowParts.h"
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

AddressDetails::AddressDetails(mdiMain* main, MainWindowParts* ui) : QObject(main), m(main), ui(ui) {
    ui->txtEmail->installEventFilter(this);
}

bool AddressDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->txtEmail && event->type() == QEvent::MouseButtonDblClick)
        txtEmail_DblClick();
    return false;
}

void AddressDetails::VulAdresgegevens() {
    const QString procedure = QStringLiteral("VulAdresgegevens");
    const std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure, kAddressDetailsSource);
    if (!store)
        return;
    const AddressKey key{m->cardOpener()->currentAddress().value_or(0)};
    const CoreOutcome<std::optional<AddressRecord>> row = store->readSummary(key);
    if (ShowFailure(row, kAddressDetailsSource, procedure))
        return;
    // A key without a row reads as Null in every field.
    const AddressRecord address = row.value.value_or(AddressRecord());
    show(ui->txtNaam, address.adresnaam());
    show(ui->txtAdres, Vb::Trim(address.postadres()));
    show(ui->txtPostcodePlaats, Vb::Trim(address.postcode() + QStringLiteral("  ") + address.plaats()));
    show(ui->txtContact, Vb::Trim(QStringLiteral("T1:") + address.telefoon1() + QStringLiteral(" T2:") +
                                  address.telefoon2() + QStringLiteral(" M:") + address.gsm()));
    show(ui->txtEmail, Vb::Trim(address.email()));
}

void AddressDetails::txtEmail_DblClick() {
    const QString address = ui->txtEmail->text();
    if (!address.isEmpty())
        OpenMailWindow(address, address, QString());
}

#include "moc_AddressDetails.cpp"
