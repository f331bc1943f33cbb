#include "controls/ZirbDrop.h"

#include "platform/ui/ControlCollection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridStripes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/RefusalMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {
constexpr int DropDesignWidthTwips = 1635;
constexpr int DropDesignHeightTwips = 300;
constexpr int ButtonWidthTwips = 275;
constexpr int InfoBoxWidthTwips = 40;

// Keys as a host or the list gives them: a number as text or as a number, none (Empty, "") as 0.
bool sameKey(const QVariant& a, const QVariant& b) {
    const auto number = [](const QVariant& key) -> std::optional<double> {
        const QString text = key.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    };
    const std::optional<double> x = number(a);
    const std::optional<double> y = number(b);
    return x && y ? *x == *y : a.toString() == b.toString();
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
    connect(m_txtInput, &QLineEdit::textEdited, this, [this] {
        m_bChosen = true;
        // Text put in without a key (pasted or dropped with the mouse) filters the list as typed text does.
        if (!m_bTypeAhead && !m_locked) {
            txtInput_KeyDown(0);
            m_timerChange->start();
        }
    });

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
    markAsPartOf(m_list, this); // it moves onto the form, but stays this control's list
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

    resize(twipsToPixelsX(DropDesignWidthTwips), twipsToPixelsY(DropDesignHeightTwips));
    initProperties();
    readProperties(PropertyBag());
}

ZirbDrop::~ZirbDrop() {
    disconnect(qApp, nullptr, this, nullptr);
    // The list and its info boxes live in the form's window.
    delete m_infoBox;
    delete m_infoBoxRecordCount;
    if (m_list && m_list->parentWidget() != this)
        delete m_list;
}

void ZirbDrop::setTextBackColor(OleColor color) {
    QPalette p = m_txtInput->palette();
    p.setColor(QPalette::Base, vbColorToQColor(color));
    m_txtInput->setPalette(p);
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
        setTextBackColor(m_colorGotFocus);
        if (!isListOpen())
            m_txtInput->selectAll();
    });
}

void ZirbDrop::txtInput_LostFocus() {
    if (!m_locked)
        setTextBackColor(m_backColor);
}

bool ZirbDrop::txtInput_KeyDown(int keyCode) {
    bool toList = false;
    guarded("txtInput_KeyDown", [&] {
        // Esc is the key that closes a list: it opens none (answered "Nee" to the window's question, it would leave
        // a list open behind the box).
        if (keyCode == VirtualKey::Enter || keyCode == VirtualKey::Escape || m_locked)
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
    // A closed list is not loaded again for what was typed: the step would show it.
    m_timerChange->stop();
    m_bTypeAhead = false;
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
        // A list closed meanwhile (the record shown changed) takes no click.
        if (!m_grid || !isListOpen() || row < 0 || row >= m_grid->rows())
            return;
        if (m_grid->textMatrix(row, 0).trimmed().isEmpty())
            return;
        if (!((row > 1 && button == 1) || m_grid->fixedRows() == 0))
            return;
        m_grid->setRow(row);
        m_bChosen = true;
        m_bTypeAhead = false;
        NotifyEdit();
        m_notInList = false;
        m_txtInput->setText(m_grid->textMatrix(row, textColumn()));
        if (m_infoBox)
            m_infoBox->setText(m_txtInput->text());
        if (m_firstColumnIndex)
            m_recordIndex = m_grid->textMatrix(row, 0);
        closeList();
        m_txtInput->setFocus();
        emitChanged();
    });
}

// --- focus and commit --------------------------------------------------------------------------------------

bool ZirbDrop::ownsWidget(const QWidget* widget) const {
    if (!widget || !m_list)
        return false;
    return widget == this || isAncestorOf(widget) || widget == m_list || m_list->isAncestorOf(widget) ||
           (m_infoBox && widget == m_infoBox) || (m_infoBoxRecordCount && widget == m_infoBoxRecordCount);
}

void ZirbDrop::onFocusChanged(QWidget*, QWidget* now) {
    // A window that loses the activation keeps its focus widget: that is no leaving.
    const bool mine = now && ownsWidget(now);
    if (now && mine && !m_hasFocus) {
        m_hasFocus = true;
        UserControl_EnterFocus();
    } else if (now && !mine && m_hasFocus) {
        m_hasFocus = false;
        UserControl_ExitFocus();
    }
    // The list is for the field the user works in: once the keyboard is elsewhere (another field, a box over the
    // window, another window), whether or not the control knew it had the focus, it closes.
    if (!mine && isListOpen())
        closeList();
}

void ZirbDrop::UserControl_EnterFocus() {
    m_bChosen = false;
    // A locked box is not the user's to change: the keyboard passing through leaves its value as it was.
    if (!m_locked && (!m_recordIndex.isValid() || m_recordIndex.toString().isEmpty()))
        m_recordIndex = 0;
}

void ZirbDrop::UserControl_ExitFocus() {
    guarded("UserControl_ExitFocus", [this] { commit(); });
}

void ZirbDrop::commit() {
    if (!m_grid)
        return;
    // Left without a choice, the value stays as it was: the row the opened list happens to show is none.
    if (!std::exchange(m_bChosen, false)) {
        if (isListOpen())
            closeList();
        return;
    }
    const bool itemList = m_sqlSearch.toString().isEmpty() && m_sConnection.isEmpty();
    const bool caseA = isListOpen() && (!m_txtInput->text().isEmpty() || itemList);
    if (caseA) {
        m_bTypeAhead = true;
        m_sLastText = m_txtInput->text();
        TimerChange_Timer();
    }
    const QString candidate = m_infoBox ? m_infoBox->text() : QString();
    if (candidate != m_txtInput->text() && m_dropdownlist && !m_notInList) {
        // A text that names no row is no value of the list: emptied unseen, it would store nothing over the value
        // the box held.
        if (candidate.isEmpty() && !m_txtInput->text().isEmpty()) {
            refuseNotInList();
            return;
        }
        m_txtInput->setText(candidate);
    }
    // The key is that of the row the box names, not of a row the highlight was moved to and left on.
    if (m_firstColumnIndex) {
        const QString settled = m_txtInput->text();
        if (const std::optional<QString> key = keyOfRowWith(settled))
            m_recordIndex = *key;
        else if (settled.isEmpty())
            m_recordIndex = 0;
    }
    if (isListOpen())
        closeList();
    // Also a value settled on with the list closed is a choice the window acts on.
    const bool changed =
        m_txtInput->text() != m_knownText || (m_firstColumnIndex && !sameKey(m_recordIndex, m_knownIndex));
    if (caseA || changed) {
        NotifyEdit();
        emitChanged();
    }
}

void ZirbDrop::refuseNotInList() {
    const QString typed = m_txtInput->text();
    if (isListOpen())
        closeList();
    m_txtInput->setText(m_knownText);
    m_recordIndex = m_knownIndex;
    MsgBox(RefusalMessages::notInList(typed), Vb::Exclamation, RefusalMessages::title());
    // The keys typed next go to the box refused, to choose a value.
    if (isVisible()) {
        window()->activateWindow();
        m_txtInput->setFocus();
        m_txtInput->selectAll();
    }
}

std::optional<QString> ZirbDrop::keyOfRowWith(const QString& text) const {
    const auto keyOf = [this, &text](int row) -> std::optional<QString> {
        if (row < m_grid->fixedRows() || row >= m_grid->rows() || m_grid->textMatrix(row, textColumn()) != text)
            return std::nullopt;
        bool numeric = false;
        const QString key = m_grid->textMatrix(row, 0);
        key.trimmed().toDouble(&numeric);
        return numeric ? std::optional(key) : std::nullopt;
    };
    if (const std::optional<QString> current = keyOf(m_grid->row()))
        return current;
    for (int row = m_grid->fixedRows(); row < m_grid->rows(); ++row)
        if (const std::optional<QString> key = keyOf(row))
            return key;
    return std::nullopt;
}

void ZirbDrop::emitChanged() {
    m_knownText = m_txtInput->text();
    m_knownIndex = m_recordIndex;
    emit Changed();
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
    markAsPartOf(box, this);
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

#include "moc_ZirbDrop.cpp"
