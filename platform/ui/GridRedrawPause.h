#pragma once

class FlexGrid;

// Switches a grid's drawing and updates off for the work of a scope and on again when the scope ends, on every
// path, an error thrown through it included. A fill that a caller finishes (and switches on) itself keeps it off
// on success only.
class GridRedrawPause {
public:
    explicit GridRedrawPause(FlexGrid& grid);
    ~GridRedrawPause();
    GridRedrawPause(const GridRedrawPause&) = delete;
    GridRedrawPause& operator=(const GridRedrawPause&) = delete;

    // The scope ended well and its caller switches drawing on when it is done.
    void leaveToCaller() { m_restore = false; }

private:
    FlexGrid& m_grid;
    bool m_restore = true;
};
