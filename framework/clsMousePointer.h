#pragma once

#include <QtGlobal>
#include <optional>

// Sets the program-wide mouse pointer by its code (0 default, 11 hourglass, ...) and puts back the pointer
// that was there before the first SetPointer when it is destroyed.
class clsMousePointer {
public:
    clsMousePointer() = default;
    ~clsMousePointer();
    clsMousePointer(const clsMousePointer&) = delete;
    clsMousePointer& operator=(const clsMousePointer&) = delete;

    // Throws std::overflow_error for a code outside the 16-bit range.
    void SetPointer(qint32 NewPointer);

    // The program-wide pointer code now.
    static qint16 current();

private:
    static void set(qint16 code);

    std::optional<qint16> m_saved;
};
