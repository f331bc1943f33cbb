/*
 * Gives each watched input its own ValidateWatch, owned here; its Validate signal runs the rule
 * only when the focus now lies in the card's window, so switching windows skips it.
 */
#include "records/LeavingWatches.h"

#include "platform/ui/ValidateWatch.h"

#include <QApplication>
#include <QWidget>

LeavingWatches::LeavingWatches(QWidget* card) : m_card(card) {}

LeavingWatches::~LeavingWatches() = default;

void LeavingWatches::watch(QWidget* input, std::function<void()> rule) {
    auto watch = std::make_unique<ValidateWatch>(input);
    QWidget* card = m_card;
    QObject::connect(watch.get(), &ValidateWatch::Validate, watch.get(), [card, rule = std::move(rule)] {
        const QWidget* now = QApplication::focusWidget();
        if (now && now->window() == card)
            rule();
    });
    m_watches.push_back(std::move(watch));
}
