#include "mainwindow/frmToolbar.h"

#include "platform/ui/Twips.h"

frmToolbar::frmToolbar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    resize(width(), twipsToPixelsY(450));
}

int frmToolbar::Width() const {
    return pixelsToTwipsX(width());
}

void frmToolbar::setWidth(int twips) {
    resize(twipsToPixelsX(twips), height());
}
