#include "controls/ZirbDrop.h"

#include "controls/VirtualKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridStripes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int DesignWidthTwips = 1635;
constexpr int DesignHeightTwips = 300;
constexpr int ButtonWidthTwips = 275;
constexpr int InfoBoxWidthTwips = 40;

void setBoxColor(QLineEdit* box, OleColor color) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vbColorToQColor(color));
    box->setPalette(p);
}
} // namespace

ZirbDrop::ZirbDrop(QWidget* parent)
    : ZirbControl(QStringLiteral("ZirbDrop"), parent), m_txtInput(new QLineEdit(this)),
      m_cmdDropdown(new QToolButton(this)), m_cmdUp(new QToolButton(this)), m_list(new FlexGrid(this)),
      m_timerChange(new QTimer(this)) {
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_txtInput->setFrame(false);
    m_txtInput->installEventFilter(this);
    setFocusProxy(m_txtInput);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_txtInput, &QLineEdit::textChanged, this, &ZirbDrop::txtInput_Change);

    for (QToolButton* button : {m_cmdDropdown, m_cmdUp}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { background: rgb(209,227,251); border: none; }"));
    }
    m_cmdDropdown->setObjectName(QStringLiteral("cmdDropdown"));
    m_cmdDropdown->setArrowType(Qt::DownArrow);
    m_cmdUp->setObjectName(QStringLiteral("cmdUp"));
    m_cmdUp->setArrowType(Qt::UpArrow);
    m_cmdUp->hide();
    connect(m_cmdDropdown, &QToolButton::clicked, this, &ZirbDrop::cmdDropdown_Click);
    connect(m_cmdUp, &QToolButton::clicked, this, &ZirbDrop::closeList);

    // A flex grid starts as two rows and two columns, the first of each fixed.
    m_list->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_list->setRows(2);
    m_list->setCols(2);
    m_list->setFixedRows(1);
    m_list->setFixedCols(1);
    m_list->setGeometry(4, 4, 17, 9);
    m_list->setFocusPolicy(Qt::ClickFocus); // reached with the arrow keys, not with Tab
    m_list->hide();
    connect(m_list, &FlexGrid::KeyPress, this, &ZirbDrop::Grid_KeyPress);
    connect(m_list, &FlexGrid::LostFocus, this, [this] {
        if (!m_list->isAncestorOf(QApplication::focusWidget()))
            closeList();
    });
    connect(m_list, &FlexGrid::MouseDown, this, [this](int button, int, float, float y) {
        // The cell under the pointer becomes current before the button is handled, as the grid does on a click.
        const int yPx = m_list->pixelsFromTwips(int(y));
        const int row = m_list->rowAt(m_list->viewport()->mapFrom(m_list, QPoint(0, yPx)).y());
        Grid_MouseDown(button, yPx < m_list->viewport()->y() || row < 0 ? 0 : row + m_list->fixedRows());
    });

    m_timerChange->setObjectName(QStringLiteral("TimerChange"));
    m_timerChange->setInterval(300);
    connect(m_timerChange, &QTimer::timeout, this, &ZirbDrop::TimerChange_Timer);
    connect(qApp, &QApplication::focusChanged, this, &ZirbDrop::onFocusChanged);

    resize(twipsToPixelsX(DesignWidthTwips), twipsToPixelsY(DesignHeightTwips));
    initProperties();
    readProperties(PropertyBag());
}

ZirbDrop::~ZirbDrop() {
    // The list and its info boxes live in the form's window.
    delete m_infoBox;
    delete m_infoBoxRecordCount;
    if (m_list->parentWidget() != this)
        delete m_list;
}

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
    m_widthDropDown = pixelsToTwipsX(width());
    m_aantalRijen = 9;
    m_scrollBars = 3;
    m_colorGotFocus = DefaultColorGotFocus;
    m_hugeAmountOfRecords = false;
    m_seperator = QString();
    m_topRecords = 0;
}

void ZirbDrop::readProperties(const PropertyBag& bag) {
    m_bHostNotified = false;
    m_firstColumnIndex = bag.read("FirstColumnIndex", false).toBool();
    m_tekstKolom = bag.read("TekstKolom", 0);
    m_hideColumnHeaders = bag.read("HideColumnHeaders", false).toBool();
    m_dropdownlist = bag.read("Dropdownlist", true).toBool();
    m_locked = bag.read("Locked", false).toBool();
    m_autoSort = bag.read("AutoSort", false).toBool();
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
    m_txtInput->setMaxLength(bag.read("MaxLength", 0).toInt() > 0 ? bag.read("MaxLength", 0).toInt() : 32767);
    const int start = bag.read("SelStart", 0).toInt();
    const int length = bag.read("SelLength", 0).toInt();
    m_txtInput->setSelection(start, length);
    const QString selected = bag.read("SelText", QString()).toString();
    if (!selected.isEmpty())
        m_txtInput->insert(selected);
    ApplyLocked();
}

void ZirbDrop::writeProperties(PropertyBag& bag) const {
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
    bag.write("SelStart", m_txtInput->hasSelectedText() ? m_txtInput->selectionStart() : m_txtInput->cursorPosition(),
              0);
    bag.write("SelText", m_txtInput->selectedText(), QString());
    bag.write("MaxLength", m_txtInput->maxLength() == 32767 ? 0 : m_txtInput->maxLength(), 0);
    bag.write("ColorGotFocus", m_colorGotFocus, DefaultColorGotFocus);
    bag.write("HugeAmountOfRecords", m_hugeAmountOfRecords, false);
}

// --- properties --------------------------------------------------------------------------------------------

QObject* ZirbDrop::gridObject() const {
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

void ZirbDrop::setRecordIndex(const QVariant& value) {
    m_recordIndex = value;
    propertyWritten("RecordIndex");
}

void ZirbDrop::setAantalRijen(const QVariant& value) {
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

void ZirbDrop::ApplyLocked() {
    m_txtInput->setReadOnly(m_locked);
    m_cmdDropdown->setEnabled(!m_locked);
    setBoxColor(m_txtInput, m_backColor);
    m_cmdUp->setEnabled(!m_locked);
}

// --- methods -----------------------------------------------------------------------------------------------

void ZirbDrop::AutoSizeColumns() {
    guarded("AutoSizeColumns", [this] {
        if (m_grid)
            ResizeColumns();
    });
}

void ZirbDrop::ResizeColumns() {
    if (m_grid)
        GridStripes::resizeColumns(*m_grid, m_firstColumnIndex);
}

void ZirbDrop::StripeGrid(bool bRedraw) {
    guarded("StripeGrid", [&] {
        if (m_grid)
            GridStripes::stripeGrid(*m_grid, vbColorToQColor(White), bRedraw);
    });
}

void ZirbDrop::ShowInfoBox() {
    if (!m_infoBox || !m_infoBoxRecordCount)
        return;
    const QRect g = m_list->geometry();
    const int top = g.y() + twipsToPixelsY(30);
    const int height = twipsToPixelsY(m_list->rowHeight(1));
    const int width = qMax(0, g.width() - twipsToPixelsX(200) - m_infoBoxRecordCount->width());
    m_infoBox->setGeometry(g.x() + twipsToPixelsX(30), top, width, height);
    m_infoBoxRecordCount->setGeometry(m_infoBox->x() + m_infoBox->width(), top, m_infoBoxRecordCount->width(), height);
    for (QLineEdit* box : {m_infoBox.data(), m_infoBoxRecordCount.data()}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, m_list->backColorFixed());
        box->setPalette(p);
        box->show();
        box->raise();
    }
}

// --- the text box ------------------------------------------------------------------------------------------

void ZirbDrop::txtInput_Change() {
    emit Change();
    if (m_bTypeAhead)
        m_timerChange->start();
}

void ZirbDrop::txtInput_GotFocus() {
    guarded("txtInput_GotFocus", [this] {
        if (m_locked)
            return;
        setBoxColor(m_txtInput, m_colorGotFocus);
        if (!isListOpen())
            m_txtInput->selectAll();
    });
}

void ZirbDrop::txtInput_LostFocus() {
    if (!m_locked)
        setBoxColor(m_txtInput, m_backColor);
}

bool ZirbDrop::txtInput_KeyDown(int keyCode) {
    bool toList = false;
    guarded("txtInput_KeyDown", [&] {
        if (keyCode == VirtualKey::Enter || m_locked)
            return;
        if (!m_grid || !isListOpen())
            cmdDropdown_Click();
        if ((keyCode == 40 || keyCode == 38) && m_grid) {
            m_grid->setFocus();
            toList = true;
            return;
        }
        m_bTypeAhead = true;
        m_txtInput->setFocus();
        if (!m_bHostNotified)
            NotifyEdit();
    });
    return toList;
}

void ZirbDrop::txtInput_DblClick() {
    if (isListOpen())
        closeList();
    else
        cmdDropdown_Click();
}

bool ZirbDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtInput) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tab moves the focus on; the box never sees it as a key.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                break;
            if (txtInput_KeyDown(VirtualKey::fromQtKey(key->key())))
                return true;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !m_locked) {
                // The box does not take the key: it commits.
                UserControl_ExitFocus();
                m_txtInput->selectAll();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            txtInput_GotFocus();
            break;
        case QEvent::FocusOut:
            txtInput_LostFocus();
            break;
        case QEvent::MouseButtonDblClick:
            txtInput_DblClick();
            return true;
        default:
            break;
        }
    } else if (watched == m_form && event->type() == QEvent::Resize) {
        closeList();
    }
    return ZirbControl::eventFilter(watched, event);
}

// --- the list window ---------------------------------------------------------------------------------------

void ZirbDrop::closeList() {
    if (m_closing)
        return;
    m_closing = true;
    // Hiding the focused list would pass the focus on along the tab order, out of the control.
    if (m_list->hasFocus())
        m_txtInput->setFocus();
    m_list->hide();
    m_cmdDropdown->show();
    m_cmdUp->hide();
    if (m_infoBoxRecordCount)
        m_infoBoxRecordCount->hide();
    if (m_infoBox)
        m_infoBox->hide();
    m_closing = false;
}

void ZirbDrop::Grid_KeyPress(int& keyAscii) {
    if (keyAscii != 32 && keyAscii != 13)
        return;
    keyAscii = 0;
    Grid_MouseDown(1, m_grid ? m_grid->row() : 0);
}

void ZirbDrop::Grid_MouseDown(int button, int row) {
    guarded("Grid_MouseDown", [&] {
        if (!m_grid || row < 0 || row >= m_grid->rows())
            return;
        if (m_grid->textMatrix(row, 0).trimmed().isEmpty())
            return;
        if (!((row > 1 && button == 1) || m_grid->fixedRows() == 0))
            return;
        m_grid->setRow(row);
        m_bTypeAhead = false;
        NotifyEdit();
        NotInList = false;
        m_txtInput->setText(m_grid->textMatrix(row, textColumn()));
        if (m_infoBox)
            m_infoBox->setText(m_txtInput->text());
        if (m_firstColumnIndex)
            m_recordIndex = m_grid->textMatrix(row, 0);
        closeList();
        m_txtInput->setFocus();
        emit Changed();
    });
}

// --- focus and commit --------------------------------------------------------------------------------------

bool ZirbDrop::ownsWidget(const QWidget* widget) const {
    if (!widget)
        return false;
    return widget == this || isAncestorOf(widget) || widget == m_list || m_list->isAncestorOf(widget) ||
           (m_infoBox && widget == m_infoBox) || (m_infoBoxRecordCount && widget == m_infoBoxRecordCount);
}

void ZirbDrop::onFocusChanged(QWidget*, QWidget* now) {
    // A window that loses the activation keeps its focus widget: that is no leaving.
    if (!now)
        return;
    const bool mine = ownsWidget(now);
    if (mine && !m_hasFocus) {
        m_hasFocus = true;
        UserControl_EnterFocus();
    } else if (!mine && m_hasFocus) {
        m_hasFocus = false;
        UserControl_ExitFocus();
    }
}

void ZirbDrop::UserControl_EnterFocus() {
    if (!m_recordIndex.isValid() || m_recordIndex.toString().isEmpty())
        m_recordIndex = 0;
}

void ZirbDrop::UserControl_ExitFocus() {
    guarded("UserControl_ExitFocus", [this] { commit(); });
}

void ZirbDrop::commit() {
    if (!m_grid)
        return;
    const bool itemList = m_sqlSearch.toString().isEmpty() && g_sConnection.isEmpty();
    const bool caseA = isListOpen() && (!m_txtInput->text().isEmpty() || itemList);
    if (caseA) {
        m_bTypeAhead = true;
        m_sLastText = m_txtInput->text();
        TimerChange_Timer();
    }
    const QString candidate = m_infoBox ? m_infoBox->text() : QString();
    if (candidate != m_txtInput->text() && m_dropdownlist && !NotInList)
        m_txtInput->setText(candidate);
    if (m_firstColumnIndex) {
        bool numeric = false;
        const QString key = m_grid->textMatrix(m_grid->row(), 0);
        key.trimmed().toDouble(&numeric);
        if (numeric)
            m_recordIndex = key;
    }
    if (isListOpen())
        closeList();
    if (caseA) {
        NotifyEdit();
        emit Changed();
    }
}

void ZirbDrop::NotifyEdit() {
    notifyHostEdit();
    m_bHostNotified = true;
}

// --- layout and showing ------------------------------------------------------------------------------------

void ZirbDrop::resizeEvent(QResizeEvent* event) {
    ZirbControl::resizeEvent(event);
    layOut();
}

void ZirbDrop::layOut() {
    const int border = m_borderStyle != 0 ? 1 : 0;
    setStyleSheet(border ? QStringLiteral("ZirbDrop { border: 1px solid black; }") : QString());
    const int w = pixelsToTwipsX(width());
    const int h = pixelsToTwipsY(height());
    const int d = ButtonWidthTwips;
    m_txtInput->move(0, 0);
    const int textWidth = w - d - (border ? 40 : 0);
    if (textWidth > 0)
        m_txtInput->resize(twipsToPixelsX(textWidth), m_txtInput->height());
    m_txtInput->resize(m_txtInput->width(), twipsToPixelsY(h));
    const int buttonHeight = border ? qMax(0, m_txtInput->height() - twipsToPixelsY(40)) : m_txtInput->height();
    m_cmdDropdown->setGeometry(m_txtInput->width(), 0, twipsToPixelsX(d), buttonHeight);
    m_cmdUp->setGeometry(m_cmdDropdown->geometry());
}

void ZirbDrop::showEvent(QShowEvent* event) {
    ZirbControl::showEvent(event);
    showSteps();
}

void ZirbDrop::showSteps() {
    BuildGrid();
    CreateControls();
}

QLineEdit* ZirbDrop::makeInfoBox(const QString& name, QWidget* form) {
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setFocusPolicy(Qt::NoFocus);
    box->setReadOnly(true);
    box->setFrame(false);
    box->hide();
    box->raise();
    return box;
}

void ZirbDrop::CreateControls() {
    guarded("CreateControls", [this] {
        if (m_infoBox || !parentWidget())
            return;
        QWidget* form = window();
        m_infoBox = makeInfoBox(QStringLiteral("InfoBoxZirbFlexPager"), form);
        m_infoBoxRecordCount = makeInfoBox(QStringLiteral("InfoBoxRecordZirbDrop"), form);
        m_infoBoxRecordCount->resize(twipsToPixelsX(InfoBoxWidthTwips), m_infoBoxRecordCount->height());
    });
}
