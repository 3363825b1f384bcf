// Scenes: the root of a node tree shown by the director.
//
// A Scene is an empty full-window node whose only job is to hold the screen's layer (and, for a
// transition, the two scenes it blends). Only one scene runs at a time, apart from the two halves
// of a transition. The director retains the running scene; the scene retains its children.
//
//     eng::Scene* scene = eng::Scene::create();
//     scene->addChild(MainScreen::create());
//     eng::Director::instance().runWithScene(scene);
#pragma once

#include "engine/node.h"

namespace eng {

class Scene : public Node {
public:
    /// An empty window-sized scene, autoreleased.
    static Scene* create();
    Scene();
    const char* className() const override { return "Scene"; }
    /// True for transition scenes.
    virtual bool isTransition() const { return false; }
};

} // namespace eng
