#pragma once
// PlayArea_2: a treatment scene. For now the bare scene object, so that navigation can reach it.

#include "engine/layer.h"

namespace eng {
class Scene;
}

class PlayArea_2 : public eng::Layer {
public:
    // An empty scene holding one PlayArea_2 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_2* create();

    bool init() override;
    const char* className() const override { return "PlayArea_2"; }
};
