#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QWidget>
#endif

class QLabel;

// The start-up window: a borderless white picture with "Laden..." in the middle of the screen, without an entry
// in the task bar. Its text is never translated: it shows before the translation is loaded.
class frmIntro : public QWidget {
    Q_OBJECT

public:
    explicit frmIntro(QWidget* parent = nullptr);

private:
    void Form_Load();

    QLabel* imgBackPro = nullptr;
    QLabel* LBL = nullptr; // element 1 of its control array
};
