/*
 * Builds the text box's settings page, where the kind of input is picked from a list and, for
 * Currency, a sign of up to three characters is typed or chosen in an editable list that shows
 * only for that kind. The host calls SelectionChanged to load the first selected control's
 * lValidation and ValutaSign into the two lists. It calls ApplyChanges to write them back, after
 * which the control lays itself out again through UserControl_Resize. Each edit calls setChanged,
 * which the host watches to enable Apply. Keys typed into the sign's edit box reach
 * ValutaSign_KeyPress through the page's event filter.
 */
#include "textbox/Property1.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"
#include "textbox/ZirbText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ZirbTextbox {

namespace {
// Longest sign that typing can reach: once the text has this many characters, ValutaSign_KeyPress
// refuses every key but Backspace.
constexpr int SignLength = 3;

// Converts a rectangle given in twips, the page's design unit, to pixels, each value on its own
// axis.
QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

// The list index that shows a control's kind. A kind outside the list behaves as Standard, so it shows as
// Standard rather than making the page fail.
int kindIndex(const QVariant& kind) {
    // Traced: 3 gives Currency; 7 lies outside the range and "abc" is no number, so both give
    // Standard; a value that Vb::CInt reports as not fitting an int also gives Standard.
    bool number = false;
    const double value = kind.toDouble(&number);
    bool fits = false;
    const int index = number ? Vb::CInt(value, &fits) : 0;
    return fits && index >= Standard && index <= Currency ? index : Standard;
}
} // namespace

// Widgets are placed in twips; the kind list starts with no choice and the sign list hidden, until
// SelectionChanged loads a control.
Property1::Property1(QWidget* parent)
    : PropertyPage(QStringLiteral("Settings"), parent), m_lbl(new QLabel(QStringLiteral("Validation:"), this)),
      m_cmbValidate(new QComboBox(this)), m_valutaSign(new QComboBox(this)) {
    setObjectName(QStringLiteral("Property1"));
    resize(twipsToPixelsX(4800), twipsToPixelsY(3600));

    m_lbl->setObjectName(QStringLiteral("LBL"));
    m_lbl->setGeometry(twipsRect(240, 720, 975, 255));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_lbl->setFont(bold);

    m_cmbValidate->setObjectName(QStringLiteral("cmbValidate"));
    m_cmbValidate->setGeometry(twipsRect(1320, 720, 2055, 315));
    m_cmbValidate->addItems(
        {QStringLiteral("Standard"), QStringLiteral("Numbers"), QStringLiteral("Date"), QStringLiteral("Currency")});
    m_cmbValidate->setCurrentIndex(-1);
    // activated is emitted for a choice the user makes, not for setCurrentIndex.
    connect(m_cmbValidate, &QComboBox::activated, this, &Property1::cmbValidate_Click);

    m_valutaSign->setObjectName(QStringLiteral("ValutaSign"));
    m_valutaSign->setGeometry(twipsRect(3480, 720, 735, 315));
    // Editable so that a sign outside the three items can be typed; NoInsert keeps typed signs out
    // of the list.
    m_valutaSign->setEditable(true);
    m_valutaSign->setInsertPolicy(QComboBox::NoInsert);
    m_valutaSign->addItems({ZirbText::Euro, QStringLiteral("$"), QStringLiteral("fl.")});
    m_valutaSign->setEditText(ZirbText::Euro);
    m_valutaSign->setVisible(false);
    // The filter sees each key before the line edit does, so a key that ValutaSign_KeyPress
    // refuses never reaches the text.
    m_valutaSign->lineEdit()->installEventFilter(this);
    connect(m_valutaSign, &QComboBox::activated, this, &Property1::ValutaSign_Click);

    setTabOrder(m_cmbValidate, m_valutaSign);
}

void Property1::SelectionChanged() {
    const QList<QObject*> selected = SelectedControls();
    if (selected.isEmpty())
        return;
    QObject* first = selected.first();
    // Only the first control is read; its lValidation becomes a row through kindIndex, rows
    // running Standard to Currency in order.
    m_cmbValidate->setCurrentIndex(kindIndex(first->property("lValidation")));
    cmbValidate_Click(); // setting the list's choice runs its click handling
    // Set after cmbValidate_Click, which for Currency resets the edit text to the first item; set
    // before it, the control's stored sign would be replaced by that item.
    m_valutaSign->setEditText(first->property("ValutaSign").toString());
}

void Property1::ApplyChanges() {
    const QList<QObject*> selected = SelectedControls();
    if (selected.isEmpty())
        return;
    QObject* first = selected.first();
    const int index = m_cmbValidate->currentIndex();
    // The row number is stored as the kind, since the rows follow the values of Kind.
    first->setProperty("lValidation", index);
    first->setProperty("ValutaSign", m_valutaSign->currentText());
    // Called by name because the control is known only as a QObject; it lays the boxes out for the
    // kind and sign just written.
    QMetaObject::invokeMethod(first, "UserControl_Resize");
    if (index != Date)
        first->setProperty("Text", QString());
}

void Property1::cmbValidate_Click() {
    setChanged(true);
    // Choosing Currency shows the sign list and resets it to its first item, the Euro sign. Any
    // other kind hides the list without clearing its text, and ApplyChanges still writes that
    // text.
    if (m_cmbValidate->currentIndex() == Currency) {
        m_valutaSign->setVisible(true);
        m_valutaSign->setCurrentIndex(0);
        m_valutaSign->setEditText(m_valutaSign->itemText(0));
    } else {
        m_valutaSign->setVisible(false);
    }
}

void Property1::ValutaSign_Click() {
    setChanged(true);
}

// Every key, let through or not, marks the page changed. With "fl." in the box a letter is refused
// but Backspace passes.
bool Property1::ValutaSign_KeyPress(int KeyAscii) {
    setChanged(true);
    return KeyAscii == VirtualKey::Backspace || m_valutaSign->currentText().size() < SignLength;
}

// Only key presses in the sign's edit box are examined; returning true swallows the key.
bool Property1::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_valutaSign->lineEdit() || e->type() != QEvent::KeyPress)
        return false;
    // Keys that yield no character give 0 and pass untouched.
    const int keyAscii = VirtualKey::keyAscii(static_cast<QKeyEvent*>(e));
    // Enter and Escape belong to the page host's OK and Cancel, as in a dialog.
    if (keyAscii == 0 || keyAscii == VirtualKey::Enter || keyAscii == VirtualKey::Escape)
        return false;
    return !ValutaSign_KeyPress(keyAscii);
}

} // namespace ZirbTextbox

#include "moc_Property1.cpp"
