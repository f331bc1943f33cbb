#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#endif

// The two enumerations that the control library publishes, with their fixed 32-bit values.
namespace ZirbControls {
Q_NAMESPACE

// Layout of a ZirbButton.
enum enmbtnType : qint32 {
    TextImage = 0, // icon at the left, caption to its right
    ImageOnly = 1, // icon centred, caption hidden
    TextOnly = 2,  // caption centred, icon hidden
};
Q_ENUM_NS(enmbtnType)

// Input mask of a ZirbText.
enum ZirbMask : qint32 {
    zmNoMask = 0,
    zmDateMask = 1,
    zmNumeric = 2,
    zmCurrency = 3,
    zmTime = 4,
};
Q_ENUM_NS(ZirbMask)
} // namespace ZirbControls
