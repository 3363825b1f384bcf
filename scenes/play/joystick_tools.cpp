// The inner-ear mission's five tools: laser, pin, ear bud, burner and gun, one kind of tool with
// a row of rules each (joystick_layout.h). Their down, move and up blocks stand together;
// JoyStickView's handlers run them in their fixed order.

#include "scenes/JoyStickView.h"
#include "scenes/play/kit.h"

namespace {

using namespace joystick;

eng::FrameAnimation* Flicker(const char* const* files) {
    ZEBArray* frames = ZEBArray::setObjects(ZEBString::stringWithFormat("%s", files[0]),
                                            ZEBString::stringWithFormat("%s", files[1]), nullptr);
    return ZEBFrameAnimation::applyFrame(kBeamFrameDelay, frames);
}

} // namespace

eng::Vec2 JoyStickView::Contact_Point(const Probe_Tool& tool) const {
    const Probe_Row& row = *tool.Rule;
    switch (row.contact) {
    case Contact::Held_Top:
        return {Touch_Point.x, tool.Move->boundingBox().getMaxY()};
    case Contact::Held_Bottom:
        return {Touch_Point.x, tool.Move->boundingBox().getMinY()};
    case Contact::Beam_Top:
        return {Touch_Point.x, tool.Beam->boundingBox().getMaxY() + row.contactDy};
    case Contact::Beam_Left: {
        const eng::Rect beam = tool.Beam->boundingBox();
        return {beam.getMinX(), beam.getMidY()};
    }
    }
    return Touch_Point;
}

void JoyStickView::Attach_Follower(const Probe_Tool& tool, eng::Vec2 at) const {
    const eng::Rect held = tool.Move->boundingBox();
    eng::Vec2 p;
    switch (tool.Rule->attach) {
    case Attach::None:
        return;
    case Attach::Mid_Top:
        p = {held.getMidX() + at.x, held.getMaxY() + at.y};
        break;
    case Attach::Left_Top:
        p = {held.getMinX() + at.x, held.getMaxY() + at.y};
        break;
    }
    if (tool.Beam != nullptr)
        tool.Beam->applyPosition(p.x, p.y);
    if (tool.Flame != nullptr)
        tool.Flame->setPosition(p);
}

bool JoyStickView::Probe_Down(Probe_Tool& tool) {
    if (tool.State != Tool::Idle || !tool.Touched(Touch_Point))
        return Go_On;
    const Probe_Row& row = *tool.Rule;
    tool.State = Tool::Held;
    tool.Pick_Up(Touch_Point);
    Attach_Follower(tool, row.attachAtPickUp);
    if (tool.Beam != nullptr && row.flicker != nullptr)
        tool.Beam->applyAction(ZEBRepeatForever::applyRepeatForever(Flicker(row.flicker)));
    Show_Hint(row.hint);
    if (tool.Flame != nullptr)
        Burst(tool.Flame);
    Play_Effect("Button.m4a");
    if (*row.loop)
        Play_Effect(row.loop, true);
    return Go_On;
}

bool JoyStickView::Probe_Move(Probe_Tool& tool) {
    const Probe_Row& row = *tool.Rule;
    if (tool.State != Tool::Held || !(Touch_Point.y < row.worksBelow))
        return Go_On;
    tool.Follow(Touch_Point);
    Attach_Follower(tool, row.attachAtMove);
    const eng::Vec2 contact = Contact_Point(tool);
    // The one wear rule: a target under the contact point and in view loses `wear` while its
    // opacity is above the floor, and goes once it is not (at once for a tool without wear).
    for (std::size_t i = 0; i < tool.Target_Count; ++i) {
        ZEBImage* target = tool.Targets[i];
        if (!target->boundingBox().containsPoint(contact) || !In_View(target))
            continue;
        if (row.wear > 0 && target->fetchAlpha() > kWearFloor) {
            target->applyAlpha(target->fetchAlpha() - static_cast<float>(row.wear));
            if (*row.wearSound)
                Play_Effect(row.wearSound);
            continue;
        }
        Remove_Target(tool, target);
        if (!row.sweeps)
            break;
    }
    return row.endsHandler ? End_Handler : Go_On;
}

void JoyStickView::Remove_Target(const Probe_Tool& tool, ZEBImage* target) {
    tool.Removal_Particle->setPosition(target->getPosition());
    Burst(tool.Removal_Particle);
    target->applyAlpha(0);
    target->applyPosition(kOffScreen.x, kOffScreen.y);
    if (*tool.Rule->removeSound)
        Play_Effect(tool.Rule->removeSound);
    Advance_Progress();
}

bool JoyStickView::Probe_Up(Probe_Tool& tool) {
    if (tool.State != Tool::Held)
        return Go_On;
    tool.State = Tool::Idle;
    // The button springs back onto the shelf; the held tool goes off screen.
    tool.Put_Back();
    tool.Move->applyPosition(kOffScreen.x, kOffScreen.y);
    if (tool.Beam != nullptr) {
        tool.Beam->applyPosition(kOffScreen.x, kOffScreen.y);
        tool.Beam->stopAllActions();
    }
    if (tool.Flame != nullptr)
        tool.Flame->stopSystem();
    Hide_Hint(tool.Rule->hint);
    if (*tool.Rule->loop)
        Stop_Tool_Sounds();
    return Go_On;
}
