/*
 * Keeps, for the page host, a page's caption, its selected controls and its changed flag. The
 * selection is held as guarded pointers, so controls destroyed since then drop out of
 * SelectedControls. Each new selection calls the page's SelectionChanged.
 */
#include "textbox/PropertyPage.h"

namespace ZirbTextbox {

PropertyPage::PropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

QList<QObject*> PropertyPage::SelectedControls() const {
    QList<QObject*> controls;
    for (const QPointer<QObject>& c : m_selected)
        if (c)
            controls.append(c);
    return controls;
}

void PropertyPage::setSelectedControls(const QList<QObject*>& controls) {
    m_selected.clear();
    for (QObject* c : controls)
        m_selected.append(c);
    SelectionChanged();
}

void PropertyPage::setChanged(bool on) {
    // changedChanged is emitted only when the flag really changes, so the host does not
    // re-evaluate Apply for nothing.
    if (on == m_changed)
        return;
    m_changed = on;
    emit changedChanged(on);
}

} // namespace ZirbTextbox

#include "moc_PropertyPage.cpp"
