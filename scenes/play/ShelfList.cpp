/*
 * Gathers the addresses of the tools' State fields, then of the states without a button, into one
 * list, so that blocking and freeing can walk plain integers without knowing the tools.
 */
#include "scenes/play/ShelfList.h"

#include "kit/ZEBImage.h"

ShelfList::ShelfList(std::initializer_list<ShelfTool*> tools,
                     std::initializer_list<std::int32_t*> states)
    : tools_(tools) {
    for (ShelfTool* tool : tools_)
        states_.push_back(&tool->State);
    states_.insert(states_.end(), states.begin(), states.end());
}

void ShelfList::Block_Others(const ShelfTool& keeper) const {
    // The keeper is recognised by the address of its State, not by its value, so another tool in
    // the same state is still blocked.
    for (std::int32_t* state : states_)
        if (state != &keeper.State)
            Tool::Block(*state);
}

void ShelfList::Unblock_Others(const ShelfTool& keeper) const {
    for (std::int32_t* state : states_)
        if (state != &keeper.State)
            Tool::Unblock(*state);
}

void ShelfList::Disable_All() const {
    for (std::int32_t* state : states_)
        Tool::Block(*state);
    for (const ShelfTool* tool : tools_)
        tool->Button->applyAlpha(Tool::kDisabledOpacity);
}
