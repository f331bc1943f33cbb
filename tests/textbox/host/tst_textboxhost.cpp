#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "shared/TestMain.h"

#include <QLibrary>
#include <QLineEdit>
#include <QTest>
#endif

// A host that knows the text-box library only by its file in the program folder: it loads it, makes its
// objects by program identifier and reaches their members by name.
class TestTextboxHost : public QObject {
    Q_OBJECT

    using GetClassObject = QObject* (*)(const char*, QWidget*);
    using CanUnloadNow = bool (*)();

private slots:
    void controlFromTheLoadedLibraryTakesKeys() {
        QLibrary library(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/libZirbTextbox.so");
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const auto make = reinterpret_cast<GetClassObject>(library.resolve("DllGetClassObject"));
        const auto canUnload = reinterpret_cast<CanUnloadNow>(library.resolve("DllCanUnloadNow"));
        QVERIFY(make && canUnload);
        QVERIFY(canUnload());

        QWidget window;
        QCOMPARE(make("ZirbTextbox.Nothing", &window), nullptr);
        QObject* control = make("ZirbTextbox.ZirbText", &window);
        QVERIFY(control);
        QCOMPARE(control->metaObject()->className(), "ZirbTextbox::ZirbText");
        QVERIFY(!canUnload());
        QObject* page = make("zirbtextbox.property1", nullptr);
        QVERIFY(page && page->property("Changed").isValid());
        delete page;
        QVERIFY(!canUnload());

        QVERIFY(control->setProperty("lValidation", 1));
        QVERIFY(QMetaObject::invokeMethod(control, "UserControl_Resize"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* txt = control->findChild<QLineEdit*>("TXT");
        QVERIFY(txt);
        txt->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(txt, "a7b8");
        QCOMPARE(control->property("Text").toString(), QString("78"));

        delete control;
        QVERIFY(canUnload());
    }
};

QUORVEL_TEST_MAIN(TestTextboxHost)
#include "tst_textboxhost.moc"
