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

/// The body of a screen's `scene()`: an empty scene whose only child (z-order 0, no tag) is a
/// layer made by `T::create()`. When create() gives null the scene stays empty.
template <class T> Scene* sceneWith() {
    Scene* scene = Scene::create();
    if (T* layer = T::create())
        scene->addChild(layer, 0);
    return scene;
}

} // namespace eng
