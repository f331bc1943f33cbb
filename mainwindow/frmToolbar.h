#pragma once

#include <QWidget>

// The menu-bar window, shown inside the main window's top pane. Its width is set in twips.
class frmToolbar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
public:
    explicit frmToolbar(QWidget* parent = nullptr);

    int Width() const;
    void setWidth(int twips);
};
