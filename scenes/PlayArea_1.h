#pragma once
// PlayArea_1: a treatment scene. For now the bare scene object, so that navigation can reach it.

#include "engine/layer.h"

namespace eng {
class Scene;
}

class PlayArea_1 : public eng::Layer {
public:
    // An empty scene holding one PlayArea_1 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_1* create();

    bool init() override;
    const char* className() const override { return "PlayArea_1"; }
};
