#pragma once
// ZEBArray: an ordered list of engine objects that keeps each of them alive.
//
// Scenes build their lists of frame names, thumbnail buttons and actions once, in the
// initialiser, and keep them for the life of the scene. They construct the array plainly, own
// that one reference, and release it in their destructor:
//
//     Walk_Frames_1 = new ZEBArray();
//     Walk_Frames_1->setObject(ZEBString::stringWithFormat("Character_%d_walk1.png", 1));
//     Walk_Frames_1->setObject(ZEBString::stringWithFormat("Character_%d_walk2.png", 1));
//     ...
//     Walk_Frames_1->release();   // in the scene's destructor
//
// Lifetime: the array retains every object added and releases them all when it dies.

#include "engine/ref.h"

#include <cstddef>
#include <type_traits>
#include <vector>

class ZEBArray : public eng::Ref {
public:
    /// An empty array; the caller owns the one reference.
    ZEBArray() = default;
    ~ZEBArray() override;

    /// An array of the given objects, read up to the first null (which must end the list);
    /// released at the end of the current frame unless retained. Null, and no array, when the
    /// first object is null.
    template <class... Rest> static ZEBArray* setObjects(eng::Ref* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, eng::Ref*> && ...),
                      "setObjects takes engine objects, ending with nullptr");
        if (first == nullptr)
            return nullptr;
        auto* array = new ZEBArray();
        array->autorelease();
        bool open = true; // objects after the terminating null are not read
        auto take = [&](eng::Ref* object) {
            if (object == nullptr)
                open = false;
            else if (open)
                array->setObject(object);
        };
        take(first);
        (take(static_cast<eng::Ref*>(rest)), ...);
        return array;
    }

    /// Appends the object and retains it; a null object is ignored.
    void setObject(eng::Ref* object);
    /// Number of objects.
    std::size_t fetchObjectCount() const { return objects_.size(); }
    /// The object at index i (from 0), or null past the end.
    eng::Ref* fetchObject(std::size_t i) const;

private:
    std::vector<eng::RefPtr<eng::Ref>> objects_; // retained, in insertion order
};
