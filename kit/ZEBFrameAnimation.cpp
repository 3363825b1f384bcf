/*
 * Collects image names from an array and hands them to the engine as one animation. Three names at
 * 0.2 seconds last 0.6.
 */
#include "kit/ZEBFrameAnimation.h"

#include "kit/ZEBString.h"

#include <string>
#include <vector>

eng::FrameAnimation* ZEBFrameAnimation::applyFrame(float delay, const ZEBArray* names) {
    std::vector<std::string> images;
    if (names != nullptr) {
        // An upper bound, since objects that are not strings add no name.
        images.reserve(names->fetchObjectCount());
        for (std::size_t i = 0; i < names->fetchObjectCount(); ++i) {
            if (const auto* name = dynamic_cast<const ZEBString*>(names->fetchObject(i)))
                images.emplace_back(name->fetchstring());
        }
    }
    return eng::FrameAnimation::create(delay, images);
}
