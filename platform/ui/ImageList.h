#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QIcon>
#include <QMap>
#include <QObject>
#endif

// An image list: pictures by index, shared by the controls that show them (menus, tab strips, list views).
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    void add(int index, const QIcon& picture);
    // The picture at that index; a null icon where the list has none.
    Q_INVOKABLE QIcon ListImage(int index) const;

private:
    QMap<int, QIcon> m_pictures;
};
