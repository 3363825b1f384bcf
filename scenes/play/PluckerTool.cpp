#include "scenes/play/PluckerTool.h"

#include "scenes/play/kit.h"

eng::Vec2 PluckerTool::Tip(eng::Vec2 p) const {
    const eng::Rect box = Move->boundingBox();
    return Style->tip_on_top ? eng::Vec2(p.x, box.getMaxY()) : eng::Vec2(box.getMinX(), p.y);
}

int PluckerTool::Target_At(eng::Vec2 point) const {
    // A dropped target flies into the hand for 0.2 s under the tip: picked again, it would be
    // dropped again every frame, one praise line each time.
    for (std::size_t i = 0; i < Count; ++i)
        if (!Removed[i] && Targets[i]->boundingBox().containsPoint(point))
            return static_cast<int>(i);
    return -1;
}

ZEBImage* PluckerTool::Carried_Target() const {
    return Carried >= 0 && static_cast<std::size_t>(Carried) < Count ? Targets[Carried] : nullptr;
}

int PluckerTool::Away() const {
    int away = 0;
    // The comparison is exact and ignores y, so a target gliding home counts until its x equals
    // the start value.
    for (std::size_t i = 0; i < Count; ++i)
        if (Targets[i]->fetchPositionX() != Start_Points[i].x)
            ++away;
    return away;
}
