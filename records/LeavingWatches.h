#pragma once

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class ValidateWatch;

// The inputs of a card whose leaving runs a rule of the card: the focus moving on to another control of the same
// card (switching to another window is no leaving). The card holds this as a member, so that the watches on the
// application's focus end with the card, before its controls give up the focus as they are destroyed.
class LeavingWatches {
public:
    explicit LeavingWatches(QWidget* card);
    ~LeavingWatches();
    LeavingWatches(const LeavingWatches&) = delete;
    LeavingWatches& operator=(const LeavingWatches&) = delete;

    void watch(QWidget* input, std::function<void()> rule);

private:
    QWidget* m_card;
    std::vector<std::unique_ptr<ValidateWatch>> m_watches;
};
