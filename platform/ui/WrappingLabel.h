#pragma once

#include <QLabel>

// A label of plain text that breaks its lines at blanks and, where one word (an address) is wider than the label,
// inside that word: a long text shows whole as long as its lines fit the label's height.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

    // The height the text takes at that width.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
