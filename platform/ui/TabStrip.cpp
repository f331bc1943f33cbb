/*
 * Keeps each tab's fixed key in its tab data and finds a tab by a linear search of that data.
 * m_building is raised around adding, inserting and removing, so any currentChanged those calls
 * cause is not reported; only the user's choices and selectKey reach TabSelected. With m_narrow
 * set by useBoldCaptions, tabSizeHint and paintEvent take over the sizing and caption drawing from
 * the style.
 */
#include "platform/ui/TabStrip.h"

#include "platform/ui/ImageList.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
// The room of a narrow tab: at either side, and between its picture and its caption, in pixels.
constexpr int kNarrowMargin = 2;
constexpr int kPictureGap = 3;
} // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    setDrawBase(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        // The index is -1 once no tab is left, and then nothing is reported.
        if (!m_building && index >= 0)
            emit TabSelected(keyAt(index));
    });
}

int TabStrip::addKeyedTab(const QString& key, const QString& caption, int imageIndex) {
    m_building = true;
    const int index = addTab(m_images ? m_images->ListImage(imageIndex) : QIcon(), caption);
    m_building = false;
    // The key is stored only after addTab returns, so a report sent during addTab would have
    // carried an empty key; m_building keeps it from being sent.
    setTabData(index, key);
    return index;
}

int TabStrip::insertKeyedTab(int index, const QString& key, const QString& caption, int imageIndex) {
    m_building = true;
    const int at = insertTab(index, m_images ? m_images->ListImage(imageIndex) : QIcon(), caption);
    m_building = false;
    setTabData(at, key);
    return at;
}

void TabStrip::removeKey(const QString& key) {
    const int index = indexOfKey(key);
    if (index < 0)
        return;
    // Removing the selected tab moves the selection; that change stays unreported, and the caller
    // selects the tab it wants.
    m_building = true;
    removeTab(index);
    m_building = false;
}

int TabStrip::indexOfKey(const QString& key) const {
    // With duplicate keys, the first tab that has the key wins.
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toString() == key)
            return i;
    return -1;
}

QString TabStrip::keyAt(int index) const {
    return tabData(index).toString();
}

QString TabStrip::selectedKey() const {
    return keyAt(currentIndex());
}

void TabStrip::selectKey(const QString& key) {
    const int index = indexOfKey(key);
    if (index < 0)
        return;
    // setCurrentIndex on the current index emits no currentChanged, so the report is sent directly
    // here.
    if (index == currentIndex())
        emit TabSelected(key);
    else
        setCurrentIndex(index);
}

void TabStrip::setKeyEnabled(const QString& key, bool enabled) {
    const int index = indexOfKey(key);
    if (index >= 0)
        setTabEnabled(index, enabled);
}

bool TabStrip::isKeyEnabled(const QString& key) const {
    const int index = indexOfKey(key);
    return index >= 0 && isTabEnabled(index);
}

void TabStrip::useBoldCaptions(bool narrow) {
    // Set on the bar itself, so both looks and captionFont start from this font.
    QFont tabFont(QStringLiteral("MS Sans Serif"));
    tabFont.setPointSizeF(8.25);
    setFont(tabFont);
    m_narrow = narrow;
    // Narrow tabs draw their captions themselves: the style's own room around a caption leaves too little width.
    setStyleSheet(narrow ? QString()
                         : QStringLiteral("QTabBar::tab { font-weight: bold; } "
                                          "QTabBar::tab:selected { font-weight: normal; } "
                                          "QTabBar::tab:disabled { color: %1; }")
                               .arg(disabledCaption().name()));
}

QColor TabStrip::disabledCaption() const {
    // Halfway between the text and the tab leaves it plainly greyed and still readable; the style's own disabled
    // text is light grey on grey.
    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor tab = palette().color(QPalette::Active, QPalette::Window);
    // Weights the text 11 and the tab 9 out of 20: black text (0) on a tab of 240 gives (0*11 +
    // 240*9)/20 = 108 per channel.
    const auto mix = [](int a, int b) { return (a * 11 + b * 9) / 20; };
    return QColor(mix(text.red(), tab.red()), mix(text.green(), tab.green()), mix(text.blue(), tab.blue()));
}

QFont TabStrip::captionFont(bool bold) const {
    QFont caption = font();
    caption.setBold(bold);
    return caption;
}

QSize TabStrip::tabSizeHint(int index) const {
    const QSize natural = QTabBar::tabSizeHint(index);
    if (!m_narrow)
        return natural;
    // The width is the margin on both sides, the picture plus its gap when there is one, and the
    // caption measured in bold, so the wider bold form always fits. A 16-pixel icon and a 40-pixel
    // caption give 2*2 + 16 + 3 + 40 = 63. The height stays the style's.
    const int picture = tabIcon(index).isNull() ? 0 : iconSize().width() + kPictureGap;
    return {2 * kNarrowMargin + picture + QFontMetrics(captionFont(true)).horizontalAdvance(tabText(index)),
            natural.height()};
}

void TabStrip::paintEvent(QPaintEvent* event) {
    if (!m_narrow) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    // The selected tab last, over its neighbours.
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            order << i;
    if (currentIndex() >= 0)
        order << currentIndex();
    for (int i : std::as_const(order)) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        // The style draws only the tab's shape; the picture and caption are placed by hand inside
        // the narrow margins.
        QRect room = tab.rect.adjusted(kNarrowMargin, 0, -kNarrowMargin, 0);
        if (i == currentIndex())
            room.translate(0, -1);
        const bool enabled = isTabEnabled(i);
        if (const QIcon picture = tabIcon(i); !picture.isNull()) {
            // The picture is vertically centred at the left of the room, and the caption starts
            // kPictureGap past its right edge.
            const QRect place(room.left(), room.center().y() - iconSize().height() / 2, iconSize().width(),
                              iconSize().height());
            picture.paint(&painter, place, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
            room.setLeft(place.right() + 1 + kPictureGap);
        }
        // Unselected tabs get the bold caption and the selected tab the plain one, the same as the
        // style sheet of the wide look.
        painter.setFont(captionFont(i != currentIndex()));
        painter.setPen(enabled ? palette().color(QPalette::Active, QPalette::WindowText) : disabledCaption());
        // TextShowMnemonic underlines the letter after an '&' instead of drawing the ampersand.
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, tabText(i));
    }
}

#include "moc_TabStrip.cpp"
