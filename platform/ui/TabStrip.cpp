#include "platform/ui/TabStrip.h"

#include "platform/ui/ImageList.h"

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    setDrawBase(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_building && index >= 0)
            emit TabSelected(keyAt(index));
    });
}

int TabStrip::addKeyedTab(const QString& key, const QString& caption, int imageIndex) {
    m_building = true;
    const int index = addTab(m_images ? m_images->ListImage(imageIndex) : QIcon(), caption);
    m_building = false;
    setTabData(index, key);
    return index;
}

int TabStrip::indexOfKey(const QString& key) const {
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
    QFont tabFont(QStringLiteral("MS Sans Serif"));
    tabFont.setPointSizeF(8.25);
    setFont(tabFont);
    const QString padding = narrow ? QStringLiteral(" padding: 4px 3px 4px 3px;") : QString();
    setStyleSheet(QStringLiteral("QTabBar::tab { font-weight: bold;%1 } QTabBar::tab:selected { font-weight: normal; }")
                      .arg(padding));
}
