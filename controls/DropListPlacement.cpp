#include "controls/DropListPlacement.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QWidget>
#include <cmath>

namespace {
int whole(double value) {
    return int(std::nearbyint(value));
} // halves to even, as VB rounds
} // namespace

int DropListPlacement::rowsShown(int aantalRijen) {
    return aantalRijen < 3 ? 3 : aantalRijen;
}

int DropListPlacement::listWidth(int widthDropDown, int controlWidth) {
    return widthDropDown < controlWidth ? controlWidth : widthDropDown;
}

int DropListPlacement::top(const Rect& control, const Form& form, int listHeight) {
    const double ty = form.twipsPerPixelY;
    if (form.window.bottom * ty >= control.bottom * ty + listHeight)
        return whole((control.bottom - form.window.top) * ty - form.chromeHeight);
    return whole((control.top - form.window.top) * ty - (listHeight + form.chromeHeight - form.sideBorder));
}

int DropListPlacement::left(const Rect& control, const Form& form, int listWidth, int controlWidth) {
    const double tx = form.twipsPerPixelX;
    // The list stays left-aligned only when it would also fit to the right of the whole control.
    if (form.window.right * tx >= control.right * tx + listWidth)
        return whole((control.left - form.window.left) * tx - form.sideBorder);
    return whole((control.left - form.window.left) * tx - (listWidth - controlWidth) - form.sideBorder);
}

DropListPlacement::Rect DropListPlacement::screenRect(const QWidget* widget) {
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

DropListPlacement::Form DropListPlacement::formOf(const QWidget* form) {
    Form f;
    f.twipsPerPixelX = twipsPerPixelX();
    f.twipsPerPixelY = twipsPerPixelY();
    if (form->isWindow()) {
        const QRect frame = form->frameGeometry();
        f.window = {frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
        f.chromeHeight = whole((frame.height() - form->height()) * f.twipsPerPixelY);
        f.sideBorder = whole((frame.width() - form->width()) * f.twipsPerPixelX / 2.0);
    } else {
        f.window = screenRect(form);
    }
    return f;
}

void DropListPlacement::place(const QWidget* control, FlexGrid* grid, QWidget* form, int& aantalRijen,
                              int& widthDropDown) {
    const Rect c = screenRect(control);
    if (grid->parentWidget() != form)
        grid->setParent(form);
    const Form f = formOf(form);
    aantalRijen = rowsShown(aantalRijen);
    // The rows in sight that hold a text, counted as far as the rows shown go.
    int held = 0;
    int captions = 0;
    for (int r = 0; r < grid->rows() && held < aantalRijen; ++r) {
        bool text = false;
        for (int c = 0; c < grid->cols() && !text; ++c)
            text = !grid->textMatrix(r, c).trimmed().isEmpty();
        if (grid->rowHeight(r) > 0 && text)
            ++(r < grid->fixedRows() ? captions : held);
    }
    // Lines shown: the rows and a caption line, as designed; a list of fewer rows only those and its own caption.
    const int lines = held > 0 && held < aantalRijen ? held + captions : aantalRijen + 1;
    // Whole rows in the list's own font, which may make a row higher than its 250 twips: a row cut in half at the
    // bottom would read as the last one.
    const int rowPixels = qMax(twipsToPixelsY(250), grid->rowHeightPx(grid->rows() > 1 ? 1 : 0));
    grid->setHeightTwips(qMax(lines * 250, pixelsToTwipsY(lines * rowPixels + 2 * grid->frameWidth())));
    const int controlWidth = pixelsToTwipsX(control->width());
    widthDropDown = listWidth(widthDropDown, controlWidth);
    grid->resize(twipsToPixelsX(widthDropDown), grid->height());
    const int y = top(c, f, grid->heightTwips());
    const int x = left(c, f, grid->widthTwips(), controlWidth);
    grid->move(twipsToPixelsX(x), twipsToPixelsY(y));
    grid->raise();
    grid->setRedraw(true);
    grid->setVisible(true);
    grid->raise();
}
