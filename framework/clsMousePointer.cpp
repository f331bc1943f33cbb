#include "framework/clsMousePointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <limits>
#include <stdexcept>

namespace {
// The pointer codes and Qt's shapes for them; code 0 is the default pointer, which needs no override.
constexpr struct {
    qint16 code;
    Qt::CursorShape shape;
} kPointers[] = {
    {1, Qt::ArrowCursor},   {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},    {4, Qt::ArrowCursor},
    {5, Qt::SizeAllCursor}, {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},  {8, Qt::SizeFDiagCursor},
    {9, Qt::SizeHorCursor}, {10, Qt::UpArrowCursor},   {11, Qt::WaitCursor},    {12, Qt::ForbiddenCursor},
    {13, Qt::BusyCursor},   {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
};

// The code in force; Qt's override cursor shows it.
qint16 g_code = 0;

Qt::CursorShape shapeOf(qint16 code) {
    for (const auto& pointer : kPointers)
        if (pointer.code == code)
            return pointer.shape;
    return Qt::ArrowCursor;
}
} // namespace

clsMousePointer::~clsMousePointer() {
    if (m_saved)
        set(*m_saved);
}

void clsMousePointer::SetPointer(qint32 NewPointer) {
    if (NewPointer < std::numeric_limits<qint16>::min() || NewPointer > std::numeric_limits<qint16>::max())
        throw std::overflow_error("Overflow");
    if (!m_saved)
        m_saved = current();
    set(qint16(NewPointer));
}

qint16 clsMousePointer::current() {
    return g_code;
}

void clsMousePointer::set(qint16 code) {
    const bool overridden = g_code != 0;
    g_code = code;
    if (code == 0) {
        if (overridden)
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Codes without a shape here (an icon, a custom picture) show the arrow.
    const QCursor cursor(shapeOf(code));
    if (overridden)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}
