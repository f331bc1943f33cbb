#pragma once

class FlexGrid;
class QWidget;

// Where the list of a drop-down control opens on its form: under the control, or above it when the form's window
// has no room below; left-aligned with the control, or right-aligned when it would pass the form's right edge.
// The form's window bounds the list, not the screen. Places are in twips in the form's client coordinates;
// window rectangles are in screen pixels.
class DropListPlacement {
public:
    // A window rectangle; right and bottom lie just past the window, as the window system reports them.
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // The form's window with what its frame adds: chromeHeight is the frame's height less the client height,
    // sideBorder half the difference in width (rounded halves to even), both in twips.
    struct Form {
        Rect window;
        int chromeHeight = 0;
        int sideBorder = 0;
        double twipsPerPixelX = 15;
        double twipsPerPixelY = 15;
    };

    // Fewer than three rows show three; the list is one row taller than its rows, 250 twips each.
    static int rowsShown(int aantalRijen);
    static int listHeight(int rows) { return (rows + 1) * 250; }
    // The list is never narrower than the control.
    static int listWidth(int widthDropDown, int controlWidth);

    static int top(const Rect& control, const Form& form, int listHeight);
    static int left(const Rect& control, const Form& form, int listWidth, int controlWidth);

    static Rect screenRect(const QWidget* widget);
    static Form formOf(const QWidget* form);

    // Moves the grid into the form's window and places it there; aantalRijen and widthDropDown come back raised
    // when they were below the least the list shows. A list that holds fewer rows than it would show is as high as
    // its rows (and its caption, when it shows one): blank rows under them read as choices that are not there.
    static void place(const QWidget* control, FlexGrid* grid, QWidget* form, int& aantalRijen, int& widthDropDown);
};
