/*
 * Records a frame as commands over shared vertex and index arrays. quad and triangles both get
 * their batch from drawCommand, append their geometry, then raise that batch's indexCount. reset
 * comes before the rest of a frame, because addTarget copies the size it stores.
 */
#include "engine/render/draw_list.h"

namespace eng::render {

void DrawList::reset(int width, int height) {
    width_ = width;
    height_ = height;
    current_ = 0;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    targets_.clear();
}

int DrawList::addTarget() {
    targets_.push_back({width_, height_});
    // The size after the push is the index, so the first target is 1 and 0 stays free for the
    // output.
    return static_cast<int>(targets_.size());
}

void DrawList::setTarget(int target) {
    if (!commands_.empty() && commands_.back().kind == Command::Kind::SetTarget) {
        commands_.back().target = target; // two switches in a row: only the last one matters
    } else {
        Command c;
        c.kind = Command::Kind::SetTarget;
        c.target = target;
        commands_.push_back(c);
    }
    current_ = target;
}

void DrawList::clear(Color4 color) {
    // Draws made to this target since it was selected are wiped by the clear: drop them so the
    // backend never fills those pixels twice.
    while (!commands_.empty() && (commands_.back().kind == Command::Kind::Draw ||
                                  commands_.back().kind == Command::Kind::Clear)) {
        // Stops at a SetTarget, so draws made to other targets survive. Only commands are removed;
        // the dropped draws' vertices and indices stay in the arrays, unreferenced.
        commands_.pop_back();
    }
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = color;
    commands_.push_back(c);
}

Command& DrawList::drawCommand(const TextureRef& texture, BlendMode blend) {
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the last command may grow, which keeps the drawing order. Its range must also end
        // where the index array ends, since a command covers one unbroken run of indices.
        if (last.kind == Command::Kind::Draw && last.blend == blend && last.texture == texture &&
            last.firstIndex + last.indexCount == indices_.size()) {
            return last;
        }
    }
    Command c;
    c.kind = Command::Kind::Draw;
    c.texture = texture;
    c.blend = blend;
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(c);
    return commands_.back();
}

void DrawList::quad(const TextureRef& texture, BlendMode blend, const std::array<float, 8>& xy,
                    const std::array<float, 8>& uv, Color4 color) {
    // The reference points into commands_, so nothing may be added there until indexCount is
    // raised below.
    Command& c = drawCommand(texture, blend);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
        vertices_.push_back({xy[2 * k], xy[2 * k + 1], color.r, color.g, color.b, color.a,
                             uv[2 * k], uv[2 * k + 1]});
    }
    // Splits the quad along the corner 0 to corner 2 diagonal; with base 8 the indices are 8, 9,
    // 10, 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + i);
    }
    c.indexCount += 6;
}

void DrawList::triangles(const TextureRef& texture, BlendMode blend, const Vertex* vertices,
                         std::size_t vertexCount, const std::uint32_t* indices,
                         std::size_t indexCount) {
    // Returns before drawCommand, so empty input leaves no zero-length Draw behind.
    if (indexCount == 0) {
        return;
    }
    Command& c = drawCommand(texture, blend);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        // Caller indices count from 0 and are shifted to absolute positions in the shared array.
        indices_.push_back(base + indices[i]);
    }
    c.indexCount += static_cast<std::uint32_t>(indexCount);
}

std::size_t DrawList::drawCount() const {
    std::size_t n = 0;
    for (const Command& c : commands_) {
        n += c.kind == Command::Kind::Draw ? 1 : 0;
    }
    return n;
}

} // namespace eng::render
