// The published interface of ZirbDrop: its dispatch identifiers, its saved settings and its properties.
#include "controls/ZirbDrop.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QToolButton>

// Each published name has its fixed dispatch identifier and its kind. The function-local static
// table is built on the first call and shared after it.
const DispatchTable& ZirbDrop::table() {
    static const DispatchTable t{
        {0x40030000, "g_sConnection", DispatchKind::Variable},
        {0x40030001, "CNN", DispatchKind::Variable},
        {0x40030002, "NotInList", DispatchKind::Variable},
        {0x40030004, "dRecordCount", DispatchKind::Variable},
        {0x40030006, "m_bDataLoaded", DispatchKind::Variable},
        {0x40030026, "GRID", DispatchKind::Variable},
        {0x40030025, "m_Form", DispatchKind::Variable},
        {0x40030023, "InfoBox", DispatchKind::Variable},
        {0x40030024, "InfoBoxRecordCount", DispatchKind::Variable},
        {0x68030012, "HugeAmountOfRecords", DispatchKind::Property},
        {0x68030011, "ColorGotFocus", DispatchKind::Property},
        {0x68030010, "Font", DispatchKind::Property},
        {0x6803000F, "BorderStyle", DispatchKind::Property},
        {0x6803000E, "TopRecords", DispatchKind::Property},
        {0x6803000D, "ScrollBars", DispatchKind::Property},
        {0x6803000C, "RecordIndex", DispatchKind::Property},
        {0x6803000B, "AantalRijen", DispatchKind::Property},
        {0x6803000A, "WidthDropDown", DispatchKind::Property},
        {0x68030009, "BackColor", DispatchKind::Property},
        {0x68030008, "g_sSQL_Search", DispatchKind::Property},
        {0x68030007, "Seperator", DispatchKind::Property},
        {0x68030006, "AutoSort", DispatchKind::Property},
        {0x68030005, "Locked", DispatchKind::Property},
        {0x68030004, "Dropdownlist", DispatchKind::Property},
        {0x68030003, "HideColumnHeaders", DispatchKind::Property},
        {0x68030002, "Text", DispatchKind::Property},
        {0x68030001, "TekstKolom", DispatchKind::Property},
        {0x68030000, "FirstColumnIndex", DispatchKind::Property},
        {0x60030014, "AutoSizeColumns", DispatchKind::Method},
        {0x60030015, "AddItem", DispatchKind::Method},
        {0x60030037, "Refresh", DispatchKind::Method},
        {0x60030038, "ClearList", DispatchKind::Method},
        {0x60030039, "ShowInfoBox", DispatchKind::Method},
        {0x6003003B, "ResizeColumns", DispatchKind::Method},
        {0x6003003D, "StripeGrid", DispatchKind::Method},
        {1, "Change", DispatchKind::Event},
        {2, "Changed", DispatchKind::Event},
        {3, "Click", DispatchKind::Event},
        {4, "ItemClick", DispatchKind::Event},
        {5, "ItemCheck", DispatchKind::Event},
        {6, "DblClick", DispatchKind::Event},
        {7, "ColumnClick", DispatchKind::Event},
    };
    return t;
}

// --- persistence -------------------------------------------------------------------------------------------

void ZirbDrop::initProperties() {
    m_dropdownlist = true;
    m_backColor = White;
    // A new control's drop-down is as wide as the control, in twips. Stored settings that lack the
    // value use 5000 instead.
    m_widthDropDown = pixelsToTwipsX(width());
    m_aantalRijen = 9;
    m_scrollBars = 3;
    m_colorGotFocus = DefaultColorGotFocus;
    m_hugeAmountOfRecords = false;
    m_seperator = QString();
    // TopRecords starts at 0 here, but stored settings that lack it read as 50. In the same way,
    // Seperator starts empty here but reads as a tab.
    m_topRecords = 0;
}

void ZirbDrop::readProperties(const PropertyBag& bag) {
    m_bHostNotified = false;
    m_firstColumnIndex = bag.read("FirstColumnIndex", false).toBool();
    // Kept as a variant; textColumn() converts it, and a non-number gives column 0.
    m_tekstKolom = bag.read("TekstKolom", 0);
    m_hideColumnHeaders = bag.read("HideColumnHeaders", false).toBool();
    m_dropdownlist = bag.read("Dropdownlist", true).toBool();
    m_locked = bag.read("Locked", false).toBool();
    m_autoSort = bag.read("AutoSort", false).toBool();
    // The text goes straight into the edit box, without setText, so no open list is closed and no
    // Text change is reported.
    m_txtInput->setText(bag.read("Text", QString()).toString());
    m_seperator = bag.read("Seperator", QStringLiteral("\t")).toString();
    m_sqlSearch = bag.read("g_sSQL_Search", QString()).toString();
    m_backColor = bag.read("BackColor", White).toUInt();
    m_widthDropDown = bag.read("WidthDropDown", 5000).toInt();
    m_aantalRijen = bag.read("AantalRijen", 9).toInt();
    m_scrollBars = bag.read("ScrollBars", 3).toInt();
    m_borderStyle = bag.read("BorderStyle", 0).toInt(); // applied by the next layout
    m_topRecords = bag.read("TopRecords", 50).toDouble();
    m_colorGotFocus = bag.read("ColorGotFocus", DefaultColorGotFocus).toUInt();
    m_hugeAmountOfRecords = bag.read("HugeAmountOfRecords", false).toBool();
    m_txtInput->setFont(bag.read("Font", ambientFont()).value<QFont>());
    m_foreColor = bag.read("ForeColor", VbSystemColor::WindowText).toUInt();
    QPalette p = m_txtInput->palette();
    p.setColor(QPalette::Text, vbColorToQColor(m_foreColor));
    m_txtInput->setPalette(p);
    // A MaxLength of 0 or less means 32767. writeProperties stores 32767 back as 0, so the round
    // trip keeps the default.
    m_txtInput->setMaxLength(bag.read("MaxLength", 0).toInt() > 0 ? bag.read("MaxLength", 0).toInt() : 32767);
    const int start = bag.read("SelStart", 0).toInt();
    const int length = bag.read("SelLength", 0).toInt();
    // The stored selection is set before SelText is inserted. Because insert replaces the selected
    // text, SelText takes the place of the stored selection.
    m_txtInput->setSelection(start, length);
    const QString selected = bag.read("SelText", QString()).toString();
    if (!selected.isEmpty())
        m_txtInput->insert(selected);
    // This runs last because it reads both m_locked and m_backColor, which are read above.
    ApplyLocked();
}

void ZirbDrop::writeProperties(PropertyBag& bag) const {
    // Each key and default matches readProperties, so a saved control reads back as it was.
    bag.write("FirstColumnIndex", m_firstColumnIndex, false);
    bag.write("TekstKolom", m_tekstKolom, 0);
    bag.write("HideColumnHeaders", m_hideColumnHeaders, false);
    bag.write("Dropdownlist", m_dropdownlist, true);
    bag.write("Locked", m_locked, false);
    bag.write("AutoSort", m_autoSort, false);
    bag.write("Text", m_txtInput->text(), QString());
    bag.write("Seperator", m_seperator.toString(), QStringLiteral("\t"));
    bag.write("g_sSQL_Search", m_sqlSearch.toString(), QString());
    bag.write("BackColor", m_backColor, White);
    bag.write("WidthDropDown", m_widthDropDown.toInt(), 5000);
    bag.write("AantalRijen", m_aantalRijen.toInt(), 9);
    bag.write("ScrollBars", m_scrollBars, 3);
    bag.write("BorderStyle", m_borderStyle, 0);
    bag.write("TopRecords", m_topRecords, 50.0);
    bag.write("Font", m_txtInput->font(), ambientFont());
    bag.write("ForeColor", m_foreColor, VbSystemColor::WindowText);
    bag.write("SelLength", m_txtInput->selectedText().size(), 0);
    // Without a selection, the cursor position is stored as SelStart.
    bag.write("SelStart", m_txtInput->hasSelectedText() ? m_txtInput->selectionStart() : m_txtInput->cursorPosition(),
              0);
    bag.write("SelText", m_txtInput->selectedText(), QString());
    bag.write("MaxLength", m_txtInput->maxLength() == 32767 ? 0 : m_txtInput->maxLength(), 0);
    bag.write("ColorGotFocus", m_colorGotFocus, DefaultColorGotFocus);
    bag.write("HugeAmountOfRecords", m_hugeAmountOfRecords, false);
}

// --- properties --------------------------------------------------------------------------------------------

QObject* ZirbDrop::gridObject() const {
    // QPointer::data() gives null once the widget is destroyed.
    return m_grid.data();
}
QObject* ZirbDrop::formObject() const {
    return m_form.data();
}
QObject* ZirbDrop::infoBoxObject() const {
    return m_infoBox.data();
}
QObject* ZirbDrop::infoBoxRecordCountObject() const {
    return m_infoBoxRecordCount.data();
}
int ZirbDrop::textColumn() const {
    return m_tekstKolom.toInt();
}
// The list counts as open whenever it is not hidden.
bool ZirbDrop::isListOpen() const {
    return !m_list->isHidden();
}

void ZirbDrop::setHugeAmountOfRecords(bool on) {
    m_hugeAmountOfRecords = on;
    propertyWritten("HugeAmountOfRecords");
}

void ZirbDrop::setColorGotFocus(OleColor color) {
    m_colorGotFocus = color;
    propertyWritten("ColorGotFocus");
}

QFont ZirbDrop::textFont() const {
    return m_txtInput->font();
}

void ZirbDrop::setTextFont(const QFont& font) {
    m_txtInput->setFont(font);
    propertyWritten("Font");
}

int ZirbDrop::borderStyle() {
    layOut(); // the border is applied whenever it is read
    return m_borderStyle;
}

void ZirbDrop::setBorderStyle(int style) {
    m_borderStyle = style;
    propertyWritten("BorderStyle");
    layOut();
}

void ZirbDrop::setTopRecords(double value) {
    m_topRecords = value;
    propertyWritten("TopRecords");
}

void ZirbDrop::setScrollBars(int value) {
    m_scrollBars = value;
    propertyWritten("ScrollBars");
}

// The value is kept twice: RecordIndex and the known index are set together.
void ZirbDrop::setRecordIndex(const QVariant& value) {
    m_recordIndex = value;
    m_knownIndex = value;
    propertyWritten("RecordIndex");
}

void ZirbDrop::setAantalRijen(const QVariant& value) {
    // A value that is not a number stores 0.
    m_aantalRijen = value.toInt();
    propertyWritten("AantalRijen");
}

void ZirbDrop::setWidthDropDown(const QVariant& value) {
    m_widthDropDown = value.toInt();
    propertyWritten("WidthDropDown");
}

void ZirbDrop::setBackColor(OleColor color) {
    m_backColor = color;
    propertyWritten("BackColor");
    ApplyLocked();
}

void ZirbDrop::setSqlSearch(const QVariant& sql) {
    m_sqlSearch = sql.toString();
    propertyWritten("g_sSQL_Search");
    // A new query marks the list unloaded, so the next openList queries again.
    m_bDataLoaded = false;
}

void ZirbDrop::setSeperator(const QVariant& value) {
    m_seperator = value.toString();
    propertyWritten("Seperator");
}

void ZirbDrop::setAutoSort(bool on) {
    m_autoSort = on;
    propertyWritten("AutoSort");
}

void ZirbDrop::setLocked(bool on) {
    m_locked = on;
    propertyWritten("Locked");
    ApplyLocked();
}

void ZirbDrop::setDropdownlist(bool on) {
    m_dropdownlist = on;
    propertyWritten("Dropdownlist");
}

void ZirbDrop::setHideColumnHeaders(bool on) {
    m_hideColumnHeaders = on;
    propertyWritten("HideColumnHeaders");
}

QString ZirbDrop::text() const {
    return m_txtInput->text();
}

void ZirbDrop::setText(const QString& text) {
    // A text from the host (another record shown, a value put back) ends the choosing in progress: a list left open
    // would stand for the value before, and a click in it would store on this one.
    closeList();
    m_bChosen = false;
    m_knownText = text;
    // The edit box is set only when its text differs. The info box always mirrors the new text.
    if (m_txtInput->text() != text)
        m_txtInput->setText(text);
    propertyWritten("Text");
    if (m_infoBox)
        m_infoBox->setText(text);
}

void ZirbDrop::setTekstKolom(const QVariant& value) {
    m_tekstKolom = value;
    propertyWritten("TekstKolom");
}

void ZirbDrop::setFirstColumnIndex(bool on) {
    m_firstColumnIndex = on;
    propertyWritten("FirstColumnIndex");
}

// Locked makes the edit box read-only and disables both buttons. The back color is applied again
// on every call.
void ZirbDrop::ApplyLocked() {
    m_txtInput->setReadOnly(m_locked);
    m_cmdDropdown->setEnabled(!m_locked);
    setTextBackColor(m_backColor);
    m_cmdUp->setEnabled(!m_locked);
}
