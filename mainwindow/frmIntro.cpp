#include "mainwindow/frmIntro.h"

#include "platform/ui/Twips.h"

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
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(twipsToPixelsX(4425), twipsToPixelsY(5940));

    m_picture = new QLabel(this);
    m_picture->setGeometry(0, 0, twipsToPixelsX(4440), twipsToPixelsY(5325));
    m_picture->setPixmap(startupPicture(m_picture->size()));

    m_loading = new QLabel(QStringLiteral("Loading..."), this);
    m_loading->setObjectName(QStringLiteral("LBL_1"));
    m_loading->setGeometry(twipsToPixelsX(1035), twipsToPixelsY(5340), twipsToPixelsX(2310), twipsToPixelsY(465));
    m_loading->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"), 18, QFont::Bold);
    m_loading->setFont(font);
    m_loading->setStyleSheet(QStringLiteral("color: rgb(230, 33, 42); background: transparent;"));

    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
