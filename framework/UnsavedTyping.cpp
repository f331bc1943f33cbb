#include "framework/UnsavedTyping.h"

#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ListFollow.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <utility>

namespace {
// Every window has answered about its typing for the closing under way.
bool s_everyWindowAnswered = false;

void bringForward(QWidget* window) {
    if (!window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}
} // namespace

bool mayLeaveTyping(QWidget* window, const QList<UnsavedTyping*>& parts,
                    const std::function<void(UnsavedTyping&)>& showPart) {
    if (s_everyWindowAnswered)
        return true;
    QList<UnsavedTyping*> holding;
    for (UnsavedTyping* part : parts)
        if (part && part->holdsTyping())
            holding << part;
    if (holding.isEmpty())
        return true;
    const QPointer<QWidget> guard(window);
    const int answer = MsgBox(g_sMsgWijzigingenOpslaan, Vb::YesNoCancel | Vb::Question, g_sMelding);
    // The window may have gone while the box was up (the program quit meanwhile): there is nothing left to keep.
    if (window && !guard)
        return false;
    if (answer == Vb::No)
        return true;
    if (answer != Vb::Yes)
        return false;
    for (UnsavedTyping* part : std::as_const(holding)) {
        // A part saved in turn may have saved another's typing with its own (a page that stores another's lists).
        if (!part->holdsTyping())
            continue;
        if (showPart)
            showPart(*part);
        if (!part->saveTyping())
            return false;
        if (window && !guard)
            return false;
    }
    return true;
}

bool askEveryWindowAboutTyping() {
    if (s_everyWindowAnswered)
        return true;
    const QList<QWidget*> windows = Forms::loaded();
    QList<QPointer<QWidget>> newestFirst;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        newestFirst << *it;
    for (const QPointer<QWidget>& window : std::as_const(newestFirst)) {
        auto* typing = dynamic_cast<TypingWindow*>(window.data());
        if (!typing || !typing->holdsAnyTyping())
            continue;
        // The question is about the window in front of the user.
        bringForward(window);
        // A window that closed itself after its save (a card of a row) has answered as well.
        if (typing->mayLeaveTyping() || !window || !Forms::loaded().contains(window.data()))
            continue;
        // Kept: the window stays in front with the keyboard where its reason put it.
        bringForward(window);
        return false;
    }
    s_everyWindowAnswered = true;
    return true;
}

void noMoreTypingQuestions() {
    s_everyWindowAnswered = true;
}

void askAboutTypingAgain() {
    s_everyWindowAnswered = false;
}

namespace {
// The rows picked in one list, shown in its editor after the question about what was typed there.
class RowPicks : public QObject {
public:
    RowPicks(QAbstractItemView* list, UnsavedTyping& editor, RowEditing editing)
        : QObject(list), m_list(list), m_editor(editor), m_editing(std::move(editing)) {
        // The list keeps one row highlighted, the current one; the editor is shown from here, after the question.
        followHighlightedRow(list, [](const QModelIndex&) {});
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected) {
                    if (!selected.isEmpty())
                        picked(selected.indexes().first());
                });
        connect(list, &QAbstractItemView::pressed, this, [this](const QModelIndex& row) {
            if (!isShown(row) && m_list->selectionModel()->isRowSelected(row.row(), row.parent()))
                picked(row);
        });
    }

private:
    QVariant keyOf(const QModelIndex& row) const { return row.siblingAtColumn(0).data(m_editing.keyRole); }
    bool isShown(const QModelIndex& row) const { return keyOf(row) == m_editing.shownKey(); }
    QModelIndex rowOf(const QVariant& key) const {
        QAbstractItemModel* model = m_list->model();
        if (!key.isValid() || model->rowCount(m_list->rootIndex()) == 0)
            return {};
        return model->match(model->index(0, 0, m_list->rootIndex()), m_editing.keyRole, key, 1, Qt::MatchExactly)
            .value(0);
    }

    void picked(const QModelIndex& index) {
        if (m_quiet || !index.isValid())
            return;
        const QModelIndex row = index.siblingAtColumn(0);
        if (isShown(row) || !m_editor.holdsTyping()) {
            // Back on the row shown before the question came up: there is nothing to ask.
            m_waiting = QVariant();
            m_editing.show(row);
            return;
        }
        // Keys pressed before the question comes up move the pick on: one question, about the last row reached.
        const bool asking = m_waiting.isValid();
        m_waiting = keyOf(row);
        if (asking)
            return;
        // The list ends its key or click first: the question then comes from a loop of its own.
        QMetaObject::invokeMethod(
            this, [this] { settle(); }, Qt::QueuedConnection);
    }

    void settle() {
        const QVariant key = std::exchange(m_waiting, QVariant());
        if (!key.isValid() || key == m_editing.shownKey())
            return;
        const QPointer<RowPicks> self(this);
        const bool leave = mayLeaveTyping(m_list->window(), {&m_editor});
        if (!self)
            return;
        const QModelIndex row = leave ? rowOf(key) : QModelIndex();
        if (!row.isValid()) {
            highlight(rowOf(m_editing.shownKey()));
            return;
        }
        highlight(row);
        m_editing.show(row);
    }

    // The row highlighted without being picked; none takes the highlight away.
    void highlight(const QModelIndex& row) {
        const QScopedValueRollback quiet(m_quiet, true);
        QItemSelectionModel* rows = m_list->selectionModel();
        if (row.isValid()) {
            rows->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            rows->clearSelection();
            rows->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }

    QAbstractItemView* m_list;
    UnsavedTyping& m_editor;
    RowEditing m_editing;
    // The key of the row picked last over typing, while its question is still to come.
    QVariant m_waiting;
    bool m_quiet = false;
};
} // namespace

void followRowAskingFirst(QAbstractItemView* list, UnsavedTyping& editor, RowEditing editing) {
    new RowPicks(list, editor, std::move(editing));
}
