/*
 * Turns drawing off on construction and back on at destruction unless leaveToCaller was called.
 */
#include "platform/ui/GridRedrawPause.h"

#include "platform/ui/FlexGrid.h"

GridRedrawPause::GridRedrawPause(FlexGrid& grid) : m_grid(grid) {
    m_grid.setRedraw(false);
}

GridRedrawPause::~GridRedrawPause() {
    if (m_restore)
        m_grid.setRedraw(true);
}
