/*
 * Builds the main window's six bar buttons from the design table below, places them and runs their
 * actions. The constructor makes one ZirbButton per table entry and routes its Click to the main
 * window's cmdToolbar_Click with the entry's index; click takes such an index and opens the
 * matching window. layOut and narrowest read each button's widthNeeded, so the bar's width limits
 * depend on the captions' font as well as on the table. All positions in the table are in twips
 * and are turned into pixels only when a button is placed.
 */
#include "mainwindow/ButtonBar.h"

#include "controls/ZirbButton.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/SettingsOpener.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/Twips.h"

#include <QPointer>

namespace {
struct BarButton {
    const char* caption;
    const char* toolTip;
    int left;
    int width;
};
// The bar's margins and the room between its buttons and rows, in twips, as the design places them.
constexpr int kBarMargin = 60;
constexpr int kBarGap = 90;
constexpr int kBarButtonTop = 60;
constexpr int kBarButtonHeight = 255;
constexpr int kBarHeight = 375;
// One entry per button, in index order: the index is both the button's place in m_buttons and its
// case in click, so reordering entries changes which action each caption runs.
constexpr BarButton kBarButtons[] = {
    {"Selecties exporteren", "Exporteren naar Word, Excel, Email en etiketten", 60, 2310},
    {"Instellingen", "Open Opties/instellingen", 2460, 1830},
    {"Etiketten afdrukken", "Open afdrukmogelijkheden voor etiketten", 4380, 2310},
    {"Wordkoppeling", "Open Wordkoppeling", 6780, 1890},
    {"Actielijst", "Open actielijst", 8760, 1530},
    {"Herinneringen", "Toon de herinneringen die nu aan de beurt zijn", 10380, 1830},
};
} // namespace

ButtonBar::ButtonBar(mdiMain* main, QWidget* picToolbar) : QObject(main), m_main(main) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    for (int index = 0; index < int(std::size(kBarButtons)); ++index) {
        const BarButton& design = kBarButtons[index];
        auto* button = new ZirbButton(picToolbar);
        button->setObjectName(QStringLiteral("cmdToolbar"));
        button->setIndex(index);
        button->setCaption(QString::fromUtf8(design.caption));
        button->setToolTip(QString::fromUtf8(design.toolTip));
        button->setCaptionFont(font);
        // No pictures: the caption alone, centred, so that a narrowed button still shows it whole.
        button->setBtnType(ZirbControls::TextOnly);
        // The design place; layOut replaces it on the first resize.
        button->setGeometry(twipsToPixelsX(design.left), twipsToPixelsY(kBarButtonTop), twipsToPixelsX(design.width),
                            twipsToPixelsY(kBarButtonHeight));
        connect(button, &ZirbButton::Click, main, [main, index] { main->cmdToolbar_Click(index); });
        m_buttons.append(button);
    }
}

int ButtonBar::narrowest() const {
    int widest = 0;
    for (const ZirbButton* button : m_buttons)
        widest = qMax(widest, button->widthNeeded());
    // Example: if the widest caption needs 140 pixels, the bar needs 140 plus the two 60-twip
    // margins, since a row may hold a single button.
    return widest + 2 * twipsToPixelsX(kBarMargin);
}

int ButtonBar::layOut(int width) {
    const int margin = twipsToPixelsX(kBarMargin);
    const int gap = twipsToPixelsX(kBarGap);
    const int top = twipsToPixelsY(kBarButtonTop);
    const int height = twipsToPixelsY(kBarButtonHeight);
    const BarButton& last = kBarButtons[std::size(kBarButtons) - 1];
    // The design places end with the last button at 10380 + 1830 twips plus the 60-twip margin,
    // 12270 twips; a bar at least that wide keeps every button where the design puts it.
    if (twipsToPixelsX(last.left + last.width + kBarMargin) <= width) {
        for (int index = 0; index < int(m_buttons.size()); ++index) {
            const BarButton& design = kBarButtons[index];
            m_buttons[index]->setGeometry(twipsToPixelsX(design.left), top, twipsToPixelsX(design.width), height);
        }
        return twipsToPixelsY(kBarHeight);
    }
    // Rows filled in order with the buttons as narrow as their captions allow; the room a row has left is shared
    // out in the measure of the design widths, up to those.
    int rowTop = top;
    int first = 0;
    while (first < int(m_buttons.size())) {
        int end = first;
        int needed = 0;
        int design = 0;
        while (end < int(m_buttons.size())) {
            // The first button of a row is always taken, even when it alone is wider than the bar,
            // so every row holds at least one button and the outer loop always moves on.
            const int more = m_buttons[end]->widthNeeded() + (end > first ? gap : 0);
            if (end > first && margin + needed + more + margin > width)
                break;
            needed += more;
            design += twipsToPixelsX(kBarButtons[end].width);
            ++end;
        }
        // Room is never negative, so buttons shrink no further than widthNeeded.
        const int room = qMax(0, width - 2 * margin - needed);
        int left = margin;
        for (int index = first; index < end; ++index) {
            const int need = m_buttons[index]->widthNeeded();
            const int wide = twipsToPixelsX(kBarButtons[index].width);
            // The product is taken in 64 bits so that room times width cannot overflow. Example:
            // room 100, design widths 154 and 122 (design 276): the first gets 100 * 154 / 276 =
            // 55; with need 120 it becomes min(154, 175) = 154, its design width.
            const int share = design > 0 ? int(qint64(room) * wide / design) : 0;
            const int buttonWidth = qMax(need, qMin(wide, need + share));
            m_buttons[index]->setGeometry(left, rowTop, buttonWidth, height);
            left += buttonWidth + gap;
        }
        first = end;
        if (first < int(m_buttons.size()))
            rowTop += height + top;
    }
    // The bottom margin is the one the design leaves under its single row: 375 - 60 - 255 = 60
    // twips.
    return rowTop + height + twipsToPixelsY(kBarHeight - kBarButtonTop - kBarButtonHeight);
}

void ButtonBar::click(int index) {
    // A QPointer, because a modal window's event loop may destroy the button before the action
    // returns; the end checks it before re-enabling.
    QPointer<ZirbButton> button = m_buttons.value(index);
    if (!button)
        return;
    button->writeEnabled(false);
    // The windows open by name; a name that nothing registered opens nothing and the button comes back.
    const auto openModal = [](const QString& name, QWidget* owner) {
        if (QWidget* window = Forms::load(name))
            Forms::show(window, Forms::Modality::Modal, owner);
    };
    const auto startFromCurrentAddress = [](QWidget* window) {
        if (auto* source = Forms::handover<AddressSourceWindow>(window))
            source->chooseSource(TranslateWord(QStringLiteral("Huidig adres")));
    };
    switch (index) {
    case 0:
        openModal(WindowName::frmSelectie, m_main);
        break;
    case 1:
        openSettings(m_main);
        break;
    case 2:
        // The label window takes the current address from the address card, so a card is opened
        // first when none is loaded; without one the key passed is 0.
        if (!FormLoaded(WindowName::frmAdres))
            m_main->OpenOrNewAddress();
        if (QWidget* window = Forms::load(WindowName::frmPrintEtiket)) {
            if (auto* labels = Forms::handover<LabelSheetWindow>(window)) {
                const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
                labels->chooseCurrentAddress(card ? card->currentKey().value : 0);
            }
            Forms::show(window, Forms::Modality::Modal, m_main);
        }
        break;
    case 3:
        if (!FormLoaded(WindowName::frmAdres))
            m_main->cmdOpenActie_Click();
        if (QWidget* window = Forms::load(WindowName::frmWord)) {
            startFromCurrentAddress(window);
            Forms::show(window, Forms::Modality::Modal, m_main);
        }
        break;
    case 4:
        if (QWidget* window = Forms::load(WindowName::frmActielijst))
            Forms::show(window, Forms::Modality::Modeless, m_main);
        break;
    case 5:
        // Opened without an owner window.
        openModal(WindowName::frmReminder, nullptr);
        break;
    default:
        break;
    }
    if (button)
        button->writeEnabled(true);
}

#include "moc_ButtonBar.cpp"
