#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QWidget>
#endif

// The picture of the format editor: a sheet of labels with dimension arrows. The inputs for a label's height and
// width and for the number of columns and rows lie on it, each on its arrow; the inputs for the margins and gaps
// lie beside it, each joined by a short line to the place on the sheet it measures. The picture tells the window
// where those inputs and lines go.
class LabelSheetPicture : public QWidget {
    Q_OBJECT

public:
    enum class OnSheet { Hoogte, Breedte, Kolommen, Rijen };
    enum class Beside { Topmarge, Linkermarge, HorizontaleRuimte, VerticaleRuimte };

    explicit LabelSheetPicture(QWidget* parent = nullptr);

    // Where the input of that length or count lies, in the parent's pixels. The picture must be placed first.
    QRect placeOf(OnSheet input, int widthTwips, int heightTwips) const;
    // The place on the sheet that input measures, in the parent's pixels. Its line runs level to it.
    QPoint joinPoint(Beside input) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The drawing's lengths, in twips from the picture's top left corner.
    QRect sheet() const;
    QRect label(int row, int column) const;
    QPoint joinTarget(Beside input) const;
    QPoint toParent(const QPoint& twips) const;
};
