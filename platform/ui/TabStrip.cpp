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
