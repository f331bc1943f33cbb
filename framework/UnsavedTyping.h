#pragma once

#include <QList>

class QWidget;

// What the user typed in one part of a window (a page, an editor, a card) and did not save yet.
class UnsavedTyping {
public:
    // Whether the part shows something the user changed since it was filled or saved, and may save. A value put
    // back after a refusal is no change; what this user may not save is not asked about.
    virtual bool holdsTyping() const = 0;
    // Saves it as the part's own "Opslaan" does, with its checks and messages: what cannot be saved is told, with
    // the reason, and kept. True when nothing unsaved is left.
    virtual bool saveTyping() = 0;

protected:
    ~UnsavedTyping() = default;
};

// The one question before a window closes (Esc, "Sluiten", the close box) or shows something else over what was
// typed: "Wilt u de wijzigingen opslaan?", once for every part that holds typing. "Ja" saves each such part in turn
// and keeps the window at the first that cannot be saved; "Nee" lets the typing go; "Annuleren" (Esc) keeps it.
// Nothing is asked when no part holds typing. True when the window may close or show something else; false when it
// stays as it is, or when it was closed meanwhile.
bool mayLeaveTyping(QWidget* window, const QList<UnsavedTyping*>& parts);
