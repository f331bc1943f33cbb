#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemView;
class QModelIndex;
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
    // What the user typed there, one line a field ("<field>: <text>"), for a file that keeps it when the program must
    // end without an answer; empty when the part does not say, and the window's inputs are kept as they show.
    virtual QStringList typedLines() const { return {}; }

protected:
    ~UnsavedTyping() = default;
};

// The one question before a window closes (Esc, "Sluiten", the close box) or shows something else over what was
// typed: "Wilt u de wijzigingen opslaan?", once for every part that holds typing. "Ja" saves each such part in turn
// and keeps the window at the first that cannot be saved; "Nee" lets the typing go; "Annuleren" (Esc) keeps it.
// Nothing is asked when no part holds typing. True when the window may close or show something else; false when it
// stays as it is, or when it was closed meanwhile. showPart brings a part where the user sees it (its page in front)
// before it is saved, so that what its save says, and the input that is refused, stand in view.
bool mayLeaveTyping(QWidget* window, const QList<UnsavedTyping*>& parts,
                    const std::function<void(UnsavedTyping&)>& showPart = {});

// A window whose typing is asked about before the program quits, logs off or starts again.
class TypingWindow {
public:
    // Whether a part of the window holds typing.
    virtual bool holdsAnyTyping() = 0;
    // The one question about the window's typing, as its own close asks it: true when it may go.
    virtual bool mayLeaveTyping() = 0;
    // What was typed in the window, as its parts tell it (UnsavedTyping::typedLines).
    virtual QStringList typedInWindow() { return {}; }

protected:
    ~TypingWindow() = default;
};

// Before the program quits, logs off or starts again: every loaded window that holds typing is asked the one question
// about it, the newest first, each brought to the front before its question. False as soon as the user keeps a
// window's typing ("Annuleren", or a "Ja" whose save is refused): that window stays in front with its reason, the
// windows asked before keep what their answers made of them, and nothing is to close. True once every window has
// answered: from then on the windows close without asking again, until askAboutTypingAgain.
bool askEveryWindowAboutTyping();
// The program's shut-down closes the windows, every one asked before or no choice left: none asks.
void noMoreTypingQuestions();
// The closing every window answered for is over or did not come about: the windows ask again before they close.
void askAboutTypingAgain();

// An editor beside a list: which row it shows, and how it shows another. Rows are known by a key in a role of their
// first column, so that a row is found again after the list was read anew.
struct RowEditing {
    int keyRole;
    // The key of the row the editor shows; an invalid value while it shows none.
    std::function<QVariant()> shownKey;
    // Shows the row, which the list highlights, as stored; the row shown, given again, keeps what was typed for it.
    std::function<void(const QModelIndex&)> show;
};

// The editor follows the row the list highlights, however the user picks it (a click, the arrow keys, Home, End,
// PageUp, PageDown, a typed letter), and a click on the highlighted row picks it when the editor shows another or
// none. Over typing, the pick waits for the question first: "Ja" saves the typing for the row it was typed for (or
// as a new row) and then shows the row picked, found again by its key when the save read the list anew; "Nee" lets
// the typing go and shows it; "Annuleren" (Esc), or a save that cannot be done, keeps the typing and puts the
// highlight back on the row the editor shows. The question is asked once the list has handled the key or click.
void followRowAskingFirst(QAbstractItemView* list, UnsavedTyping& editor, RowEditing editing);
