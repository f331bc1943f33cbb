#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QDialog>
#include <QList>
#endif

class QPushButton;
class QTabWidget;

namespace ZirbTextbox {

class PropertyPage;

// The host of a control's property pages, as a form designer shows them for the selected controls: the pages
// in the control's order, one tab each, with OK, Cancel and Apply. Apply is enabled while a page is changed;
// OK and Apply have every changed page write its values back.
class PropertyPageHost : public QDialog {
    Q_OBJECT

public:
    // The pages of the text box: the colour page (BackColor, ForeColor), the font page (Font), then Property1.
    explicit PropertyPageHost(const QList<QObject*>& selected, QWidget* parent = nullptr);

    QList<PropertyPage*> pages() const { return m_pages; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }
    QPushButton* cmdApply() const { return m_apply; }

private:
    void addPage(PropertyPage* page);
    void apply();
    void enableApply();

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    QList<PropertyPage*> m_pages;
};

} // namespace ZirbTextbox
