/*
 * Builds the dialog that shows the text box's three property pages as tabs, with OK, Cancel and
 * Apply buttons. Every page gets the same fixed size and the selected controls, and is connected
 * so that a change of its changed flag re-evaluates Apply. OK and Apply ask each changed page to
 * write its values back, then clear its flag. Cancel closes without writing. addTab makes each
 * page a child of the tab widget, which then owns it.
 */
#include "textbox/PropertyPageHost.h"

#include "textbox/Property1.h"
#include "textbox/StandardColor.h"
#include "textbox/StandardFont.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ZirbTextbox {

PropertyPageHost::PropertyPageHost(const QList<QObject*>& selected, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Annuleren"), this)),
      m_apply(new QPushButton(QStringLiteral("Toepassen"), this)) {
    setObjectName(QStringLiteral("PropertyPageHost"));
    setWindowTitle(QStringLiteral("Eigenschappen"));
    // Property1 sets its own design size in its constructor; that size is the one every page takes
    // below.
    auto* settings = new Property1;
    addPage(new StandardColor({QStringLiteral("BackColor"), QStringLiteral("ForeColor")}));
    addPage(new StandardFont({QStringLiteral("Font")}));
    addPage(settings);
    // Every page takes the size of the control's own page, as the standard pages have none of their own.
    for (PropertyPage* page : m_pages)
        page->setFixedSize(settings->size());

    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_apply->setObjectName(QStringLiteral("cmdApply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // OK writes the changed pages back first, then closes the dialog as accepted.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &PropertyPageHost::apply);

    // Pages get their controls only after they are connected, so a page that marks itself changed
    // while loading, as Property1 does with a selection, already enables Apply. The call after the
    // loop sets the button's first state when no page is changed.
    for (PropertyPage* page : m_pages)
        page->setSelectedControls(selected);
    enableApply();
}

void PropertyPageHost::addPage(PropertyPage* page) {
    m_tabs->addTab(page, page->caption());
    m_pages.append(page);
    connect(page, &PropertyPage::changedChanged, this, &PropertyPageHost::enableApply);
}

void PropertyPageHost::apply() {
    for (PropertyPage* page : m_pages)
        if (page->changed()) {
            page->ApplyChanges();
            page->setChanged(false);
        }
}

void PropertyPageHost::enableApply() {
    bool changed = false;
    for (const PropertyPage* page : m_pages)
        changed = changed || page->changed();
    m_apply->setEnabled(changed);
}

} // namespace ZirbTextbox

#include "moc_PropertyPageHost.cpp"
