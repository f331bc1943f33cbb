#include "mainwindow/frmIntro.h"

#include "framework/WindowNames.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
// The start-up picture: a quiet card with the program's name, drawn so that no artwork file is needed.
QPixmap startupPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(250, 250, 252));
    gradient.setColorAt(1, QColor(222, 228, 238));
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(QColor(230, 33, 42));
    QFont font(QStringLiteral("DejaVu Sans"), 28, QFont::Bold);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Quorvel"));
    return pixmap;
}
} // namespace

frmIntro::frmIntro(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(WindowName::frmIntro);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(twipsToPixelsX(4425), twipsToPixelsY(5940));

    imgBackPro = new QLabel(this);
    imgBackPro->setObjectName(QStringLiteral("imgBackPro"));
    imgBackPro->setGeometry(twipsRectToPixels(0, 0, 4440, 5325));
    imgBackPro->setPixmap(startupPicture(imgBackPro->size()));
    imgBackPro->hide();

    // The program's language is not known yet: the word is Dutch, as the program starts in Dutch.
    LBL = new QLabel(QStringLiteral("Laden..."), this);
    LBL->setObjectName(QStringLiteral("LBL"));
    LBL->setProperty("Index", 1);
    LBL->setGeometry(twipsRectToPixels(1035, 5340, 2310, 465));
    LBL->setAlignment(Qt::AlignCenter);
    LBL->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));

    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmIntro::Form_Load() {
    // A failure here is shown, and the window still stands while the program starts.
    catchVbError(
        [this] {
            ControlProperty::setForeColor(LBL, vbRgb(230, 33, 42));
            imgBackPro->setVisible(true);
        },
        [](long number, const QString& description) {
            ShowErrorBox(number, description, WindowName::frmIntro, QStringLiteral("Form_Load"));
        });
}

#include "moc_frmIntro.cpp"
