#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QPointer>
#endif

class QWidget;

// Qt has no Validate event. A control is validated when the keyboard focus leaves it for another widget of the
// program: the watch reports each such leaving once. The focus counts as in the control while it is in the
// control, in one of its parts (a part it moved onto its window included) or in a pop-up it opened. A window that
// loses the activation keeps its focus: that is no leaving.
class ValidateWatch : public QObject {
    Q_OBJECT

public:
    explicit ValidateWatch(QWidget* control, QObject* parent = nullptr);
    ~ValidateWatch() override;

    // Whether the widget is the control or belongs to it.
    bool owns(const QWidget* widget) const;

signals:
    void Validate();

private:
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> m_control;
};
