/*
 * Builds five read-only, frameless boxes in the list pane and fills them from one summary read of
 * an address by its key. Each text goes through showIn, which sets it, shrinks the font in
 * quarter-point steps until it fits and scrolls back to its start. The box's design size and tool
 * tip are stored on it at the first fit, so every later fit starts again from them. An event
 * filter on the e-mail box turns a double click into the mail window.
 */
#include "mainwindow/AddressDetails.h"

#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/clsConfig.h"
#include "framework/MailWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressListPane.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/PaneControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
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
    // The design size and tip are remembered once, as dynamic properties, so a short text after a
    // long one grows back to the design size.
    QVariant design = box->property("designPoints");
    if (!design.isValid()) {
        design = box->font().pointSizeF();
        box->setProperty("designPoints", design);
        box->setProperty("designTip", box->toolTip());
    }
    QFont font = box->font();
    font.setPointSizeF(design.toDouble());
    // Usable width is the contents rect less a default frame on each side and four pixels more;
    // for example, 200 wide with a 2-pixel frame leaves 192.
    const int room = box->contentsRect().width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    // Steps of 0.25 point stop before going under 7, so 9 points takes at most eight steps down to
    // 7.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() - 0.25 >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    box->setFont(font);
    // The full text becomes the tip only when it still does not fit at the smallest size;
    // otherwise the design tip comes back.
    box->setToolTip(QFontMetrics(font).horizontalAdvance(text) > room ? text : box->property("designTip").toString());
}

void showIn(QLineEdit* box, const QString& text) {
    box->setText(text);
    fitToBox(box, text);
    // The beginning of a long text stays in view, as in a text box.
    box->setCursorPosition(0);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, vbColorToQColor(OleColor(g_lBackColor2)));
    box->setPalette(palette);
}

// Each box sits at the pane's margin at that top, in twips, and is 285 twips high; the callers'
// tops step by 300.
QLineEdit* detailBox(QWidget* pane, const char* name, int top) {
    auto* box = PaneControls::named(new QLineEdit(pane), name,
                                    twipsRectToPixels(AddressListPane::Margin, top, AddressListPane::DetailWidth, 285));
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}
} // namespace

AddressDetails::AddressDetails(QObject* owner, QWidget* pane)
    : QObject(owner), txtNaam(detailBox(pane, "txtNaam", 60)), txtAdres(detailBox(pane, "txtAdres", 360)),
      txtPostcodePlaats(detailBox(pane, "txtPostcodePlaats", 660)), txtContact(detailBox(pane, "txtContact", 960)),
      txtEmail(detailBox(pane, "txtEmail", 1260)) {
    QFont bold = txtNaam->font();
    bold.setBold(true);
    txtNaam->setFont(bold);
    txtEmail->setToolTip(QStringLiteral("Dubbelklik om een e-mail te sturen"));
    txtEmail->installEventFilter(this);
}

bool AddressDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEmail && event->type() == QEvent::MouseButtonDblClick)
        txtEmail_DblClick();
    // Returning false lets the double click go on to the box as well.
    return false;
}

void AddressDetails::place(int left, int width) {
    for (QWidget* box : {txtNaam, txtAdres, txtPostcodePlaats, txtContact, txtEmail})
        PaneControls::place(box, left, width);
}

void AddressDetails::show(AddressKey key) {
    const QString procedure = QStringLiteral("VulAdresgegevens");
    // Without a store the method returns at once, and the boxes keep what they showed.
    const std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure, kAddressDetailsSource);
    if (!store)
        return;
    const CoreOutcome<std::optional<AddressRecord>> row = store->readSummary(key);
    if (ShowFailure(row, kAddressDetailsSource, procedure))
        return;
    // A key without a row reads as Null in every field.
    const AddressRecord address = row.value.value_or(AddressRecord());
    showIn(txtNaam, address.adresnaam());
    showIn(txtAdres, Vb::Trim(address.postadres()));
    // Two spaces part postcode and place; Trim drops them when either is empty.
    showIn(txtPostcodePlaats, Vb::Trim(address.postcode() + QStringLiteral("  ") + address.plaats()));
    showIn(txtContact, Vb::Trim(QStringLiteral("T1:") + address.telefoon1() + QStringLiteral(" T2:") +
                                address.telefoon2() + QStringLiteral(" M:") + address.gsm()));
    showIn(txtEmail, Vb::Trim(address.email()));
}

void AddressDetails::txtEmail_DblClick() {
    const QString address = txtEmail->text();
    if (!address.isEmpty())
        OpenMailWindow(address, address, QString());
}

#include "moc_AddressDetails.cpp"
