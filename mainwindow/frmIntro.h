#pragma once

#include <QWidget>

class QLabel;

// The start-up window: a borderless white picture with "Loading..." in the middle of the screen.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(QWidget* parent = nullptr);

private:
    QLabel* m_picture = nullptr;
    QLabel* m_loading = nullptr;
};
