#pragma once

namespace ZirbTextbox {

// One living object that the library handed out (a control or a property page); the library may be unloaded
// only while none lives.
class LibraryInstance {
public:
    LibraryInstance();
    ~LibraryInstance();
    LibraryInstance(const LibraryInstance&) = delete;
    LibraryInstance& operator=(const LibraryInstance&) = delete;

    static int living();
};

} // namespace ZirbTextbox
