#pragma once

#include "core/support/AdresboekFixture.h"
#include "platform/ui/VbColor.h"
#include "shared/ActiveWindow.h"

#include <QString>

class QWidget;

// A configuration record with a known theme over a real address book, a settings store in the user folder, the
// message boxes and the desktop's opener answered by the test, and "mdiMain" registered as a window with the main
// window's layout and quit timers.
struct ThemeFixture {
    static constexpr OleColor Back1 = vbRgb(206, 213, 220);
    static constexpr OleColor Back2 = vbRgb(241, 246, 249);
    static constexpr OleColor ReadOnly = vbRgb(255, 236, 214); // the read-only colour, changed apart from Back2
    static constexpr OleColor Text = vbRgb(0, 0, 128);
    static inline const QString Font = QStringLiteral("DejaVu Sans");
    static constexpr double FontSize = 9;

    explicit ThemeFixture(bool fontBold = false);
    ~ThemeFixture();

    AdresboekFixture book;
};
