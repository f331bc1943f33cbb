#pragma once

#include "platform/ui/ControlKind.h"

#include <QList>
#include <QPointer>
#include <optional>

class QWidget;

// Keeps a window's layout proportional to its size: SaveSizes records where every control sits, in twips in
// its container, with the window's inner size; ResizeControls moves and stretches every control by the ratio
// of the window's inner size now to the recorded one. Buttons and month views keep their size; grids, lists,
// frames, picture boxes, rich and multi-line text boxes stretch both ways; other controls only in width.
//
// The arithmetic is in single precision over twips, as the window's scale units are; new widths and heights
// are rounded half to even and must fit a 16-bit integer, else the control keeps them.
class clsResize {
public:
    // Left, Top, Width, Height; for a line X1, Y1, X2 - X1, Y2 - Y1.
    struct ControlSize {
        float Left = 0;
        float Top = 0;
        float Width = 0;
        float Height = 0;
    };
    // An axis whose recorded size is 0 has no factor and is left as it is.
    struct Factors {
        std::optional<float> x;
        std::optional<float> y;
    };
    // What a control gets; an empty value is kept as it is.
    struct Placement {
        std::optional<float> left;
        std::optional<float> top;
        std::optional<qint16> width;
        std::optional<qint16> height;
    };
    struct LineEnds {
        std::optional<float> x1;
        std::optional<float> y1;
        std::optional<float> x2;
        std::optional<float> y2;
    };

    static Factors factors(float scaleWidth, float scaleHeight, float savedScaleWidth, float savedScaleHeight);
    static Placement scaled(const ControlSize& saved, ControlKind kind, bool multiLine, const Factors& factors);
    static LineEnds scaledLine(const ControlSize& saved, const Factors& factors);

    void SaveSizes(QWidget* fForm);
    void ResizeControls(QWidget* fForm);

private:
    struct Saved {
        QPointer<QWidget> control;
        ControlSize size;
        ControlKind kind; // by the control's class, which it keeps
    };
    void apply(QWidget* control, const Saved& saved, const Factors& factors) const;

    // Each record holds its control, so that a change of stacking order cannot swap them.
    QList<Saved> m_sizes;
    float m_scaleWidth = 0;
    float m_scaleHeight = 0;
};
