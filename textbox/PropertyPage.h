#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QList>
#include <QPointer>
#include <QWidget>
#endif

namespace ZirbTextbox {

// A page of a control's settings, shown by a page host for the controls selected in a designer. The host
// hands the page its selected controls (SelectionChanged follows) and, on OK or Apply, asks a changed page
// to write them back (ApplyChanges); the page marks itself changed as the author edits it.
class PropertyPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Changed READ changed WRITE setChanged NOTIFY changedChanged)

public:
    QString caption() const { return m_caption; }

    // The selected controls; the host sets them, and the page hears of it through SelectionChanged.
    QList<QObject*> SelectedControls() const;
    void setSelectedControls(const QList<QObject*>& controls);

    bool changed() const { return m_changed; }
    void setChanged(bool on);

    virtual void SelectionChanged() = 0;
    virtual void ApplyChanges() = 0;

signals:
    void changedChanged(bool on);

protected:
    PropertyPage(const QString& caption, QWidget* parent);

private:
    QString m_caption;
    QList<QPointer<QObject>> m_selected;
    bool m_changed = false;
};

} // namespace ZirbTextbox
