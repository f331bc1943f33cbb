#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QColor>
#include <QIcon>
#include <QTabBar>
#endif

class ImageList;

// A strip of tabs as the program's windows use them: each tab has a key that never changes (its caption may be
// translated), an image from an image list and an enabled state. Choosing a tab, by the user or by code through its
// key, reports the tab's key with TabSelected; code that selects the tab already selected is told again, so that a
// window asking for a tab always gets its page shown.
class TabStrip : public QTabBar {
    Q_OBJECT
    // The key of the selected tab; writing it selects the tab of that key.
    Q_PROPERTY(QString SelectedKey READ selectedKey WRITE selectKey)

public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The image list the tabs take their images from.
    void setImageList(const ImageList* images) { m_images = images; }
    // Adds a tab at the end; the first tab added becomes the selected one without a report.
    int addKeyedTab(const QString& key, const QString& caption, int imageIndex);
    // Inserts a tab at that place, the tab selected staying selected; without a report.
    int insertKeyedTab(int index, const QString& key, const QString& caption, int imageIndex);
    // Removes the tab of that key, without a report; when it was the selected one, another is selected, which the
    // caller reports by selecting the tab it wants shown.
    void removeKey(const QString& key);
    // The position of the tab with that key, -1 when there is none.
    int indexOfKey(const QString& key) const;
    QString keyAt(int index) const;
    QString selectedKey() const;
    // Selects the tab of that key, whether enabled or not, and reports it; a key without a tab does nothing.
    Q_INVOKABLE void selectKey(const QString& key);
    // A tab's Enabled by its key; a key without a tab reads as disabled and is not changed.
    void setKeyEnabled(const QString& key, bool enabled);
    bool isKeyEnabled(const QString& key) const;
    // The look of the program's tab strips: captions in bold "MS Sans Serif" 8.25, the selected tab's plain; with
    // narrow, each tab only as wide as its picture and bold caption with a little room around them, so that a
    // window's tabs fit its width.
    void useBoldCaptions(bool narrow = false);

signals:
    void TabSelected(const QString& key);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont captionFont(bool bold) const;
    // The caption of a tab that cannot be chosen: greyed, yet dark enough to read on the tab.
    QColor disabledCaption() const;

    const ImageList* m_images = nullptr;
    bool m_building = false;
    bool m_narrow = false;
};
