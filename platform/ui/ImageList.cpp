/*
 * Keeps pictures by index in a map; adding at a used index replaces its picture.
 */
#include "platform/ui/ImageList.h"

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::add(int index, const QIcon& picture) {
    m_pictures.insert(index, picture);
}

QIcon ImageList::ListImage(int index) const {
    return m_pictures.value(index);
}

#include "moc_ImageList.cpp"
