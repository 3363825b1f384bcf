#pragma once
// ZEBString: a reference-counted holder of one text, so that texts can sit in a ZEBArray.
//
// The frame animations read their image names out of arrays of these:
//
//     names->setObject(ZEBString::stringWithFormat("Eye_Blink_%d.png", i));   // autoreleased
//     ZEBString* mine = ZEBString::string("Face.png");                        // caller owns
//     const char* text = mine->fetchstring();
//     mine->release();

#include "engine/ref.h"

#include <string>
#include <utility>

class ZEBString : public eng::Ref {
public:
    /// A string holding a copy of text; the caller owns the one reference.
    explicit ZEBString(std::string text = {}) : text_(std::move(text)) {}

    /// The printf-style formatted text, released at the end of the current frame unless retained.
    static ZEBString* stringWithFormat(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    /// A new string holding a copy of text (null counts as empty); the caller owns it.
    static ZEBString* string(const char* text);
    /// The printf-style formatted text as a plain string: how scenes build numbered asset names
    /// ("Hairs%d.png") without an object to release.
    static std::string format(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    /// The text as a C string, valid until the text is replaced or the object dies.
    const char* fetchstring() const {
        return text_.c_str();
    }
    /// Replaces the text (null counts as empty).
    void applystring(const char* text) {
        text_ = text != nullptr ? text : "";
    }

private:
    std::string text_;
};
