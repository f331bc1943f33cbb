/*
 * Lays out the control's two boxes in the control's own scale, converting each position and size
 * through m_scale to the pixels of the inner line edit and the sign box. Resize and show events
 * call UserControl_Resize and UserControl_Show. A Currency box puts the sign box at the left,
 * widened for a sign of several characters, and the text box to its right. Every other kind hides
 * the sign and gives the text box the whole width.
 */
#include "textbox/ZirbText.h"

#include <QLineEdit>

namespace ZirbTextbox {

namespace {
constexpr double SignWidth = 200;    // one character
constexpr double SignWidening = 0.8; // of the read-back width, per character of a longer sign
constexpr double SignOverlap = 20;   // the text box lies this far over the sign box
} // namespace

// Positions count from the scale's corner; a length below nothing is no length.
void ZirbText::setLeftInScale(QWidget* w, double left) {
    w->move(qRound(m_scale.toPixelsX(left - m_scale.left())), w->y());
}

void ZirbText::setTopInScale(QWidget* w, double top) {
    w->move(w->x(), qRound(m_scale.toPixelsY(top - m_scale.top())));
}

void ZirbText::setWidthInScale(QWidget* w, double width) {
    w->resize(qMax(0, int(qRound(m_scale.toPixelsX(width)))), w->height());
}

void ZirbText::setHeightInScale(QWidget* w, double height) {
    w->resize(w->width(), qMax(0, int(qRound(m_scale.toPixelsY(height)))));
}

double ZirbText::topInScale(const QWidget* w) const {
    // The inverse of setTopInScale: the pixel row read back in scale units, with the scale's top
    // added again.
    return m_scale.fromPixelsY(w->y()) + m_scale.top();
}

double ZirbText::widthInScale(const QWidget* w) const {
    return m_scale.fromPixelsX(w->width());
}

double ZirbText::heightInScale(const QWidget* w) const {
    return m_scale.fromPixelsY(w->height());
}

void ZirbText::UserControl_Resize() {
    QLineEdit* txt = TXT();
    if (kind() == Currency) {
        setWidthInScale(m_valuta, SignWidth);
        m_valuta->setText(m_valutaSign);
        // Example: read back at 200 with a sign of 3 characters, the sign box becomes 200 × 3 ×
        // 0.8 = 480; a one-character sign keeps 200.
        const qsizetype characters = m_valuta->text().size();
        if (characters > 1) // the width as the box reports it, rounded to its pixels
            setWidthInScale(m_valuta, widthInScale(m_valuta) * double(characters) * SignWidening);
        // A sign wider than the control leaves the text box a width of nothing, through the clamp
        // in setWidthInScale.
        setWidthInScale(txt, m_scale.width() - widthInScale(m_valuta));
        setLeftInScale(txt, widthInScale(m_valuta) - SignOverlap);
        setHeightInScale(txt, m_scale.height());
        // The sign box takes the text box's height, top and point size, so the two read as one
        // line.
        setHeightInScale(m_valuta, heightInScale(txt));
        setTopInScale(m_valuta, topInScale(txt));
        QFont font = m_valuta->font();
        font.setPointSizeF(txt->font().pointSizeF());
        m_valuta->setFont(font);
        setBoxColor(m_valuta, QPalette::Base, m_backColor);
        setBoxColor(m_valuta, QPalette::Text, m_foreColor);
        m_valuta->setText(m_valutaSign);
        m_valuta->setVisible(true);
        return;
    }
    m_valuta->setVisible(false);
    setLeftInScale(txt, 0);
    setWidthInScale(txt, m_scale.width());
    setHeightInScale(txt, m_scale.height());
}

void ZirbText::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void ZirbText::showEvent(QShowEvent*) {
    UserControl_Show();
}

void ZirbText::UserControl_Show() {
    guarded([&] {
        switch (kind()) {
        case Numbers:
            m_valuta->setVisible(false);
            TXT()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_txt.setMaxLength(0);
            break;
        case Date:
            m_valuta->setVisible(false);
            TXT()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Ten characters hold a date written as dd-mm-yyyy.
            m_txt.setMaxLength(10);
            if (text().isEmpty())
                m_txt.setText(DateTemplate);
            break;
        case Currency:
            m_valuta->setVisible(true);
            TXT()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_txt.setMaxLength(0);
            break;
        case Standard:
            break;
        }
    });
}

} // namespace ZirbTextbox
