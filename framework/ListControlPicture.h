#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QWidget>
#endif

// What the framework's list controls show of themselves: their picture, 240 by 240 twips, and nothing else. The
// control keeps the picture's size whatever its window asks.
class ListControlPicture : public QWidget {
    Q_OBJECT

public:
    explicit ListControlPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
