#pragma once

#include <QObject>

// A method under a condition that only the C++ library's own headers decide: moc must read them to keep it.
class LibraryConditional : public QObject {
    Q_OBJECT

public:
#if defined(__GLIBCXX__) || defined(_LIBCPP_VERSION)
    Q_INVOKABLE void withLibrary();
#endif
};
