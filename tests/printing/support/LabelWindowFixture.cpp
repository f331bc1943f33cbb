/*
 * Gives the label windows' tests the program with its main window and the address view, and ways
 * to open a window by name, read a stored value and collect the message boxes shown. Boxes are
 * cleared after setup and again after teardown, so takeBoxes returns only what a test itself
 * caused.
 */
#include "printing/support/LabelWindowFixture.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "printing/PrintingForms.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

LabelWindowFixture::LabelWindowFixture() {
    m_program = std::make_unique<MainWindowFixture>();
    registerPrintingForms();
    m_main = m_program->open();
    m_program->showAddresses(m_main);
    MessageBoxSeam::clear();
}

LabelWindowFixture::~LabelWindowFixture() {
    m_program.reset();
    MessageBoxSeam::clear();
}

Connection& LabelWindowFixture::db() {
    return m_program->db();
}

QWidget* LabelWindowFixture::open(const QString& name) {
    QWidget* window = Forms::load(name);
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    // Null when the load fails or the window is not active before qWaitForWindowActive gives up.
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

Variant LabelWindowFixture::stored(const QString& sql) {
    return db().scalar(sql);
}

QStringList LabelWindowFixture::takeBoxes() {
    QStringList boxes;
    for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
        boxes << box.title + QLatin1Char('|') + box.prompt + QLatin1Char('|') + QString::number(box.buttons);
    MessageBoxSeam::clear();
    return boxes;
}

void click(ZirbButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

bool typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Keys typed before the box has focus could land in another widget, so typing only starts once
    // the focus has arrived.
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
        return false;
    box->selectAll();
    QTest::keyClicks(box, text);
    return true;
}

bool typeChoice(ZirbDrop* drop, const QString& text) {
    if (!typeInto(drop->txtInput(), text))
        return false;
    QTest::keyClick(drop->txtInput(), Qt::Key_Tab);
    // True only once Tab has closed the list.
    return !drop->isListOpen();
}
