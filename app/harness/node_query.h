#pragma once
// Finding nodes of the running scene for selectors, reading their properties for checks, and
// writing the node tree for `dump`.
//
// Two orders matter and both are fixed, never pointer order:
//   - creation order (Node::serial()) for @Name#n: the n-th element of a member array;
//   - drawing order for @"file.png"#n: a node's children of negative z, then the node, then the
//     rest of its children, each list in z then arrival order (Node::getChildren()).
// Both searches see every node, visible or not.
//
//     std::vector<eng::Node*> dirt = findByName(scene, "Dirt_Big");   // creation order
//     eng::Vec2 centre = worldCentre(dirt.at(2));                       // @Dirt_Big#3

#include "engine/geometry.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace earclinic::harness {

// The scene selectors search: the running scene, or while a transition runs the incoming one
// (the scene the next input will reach). Null before the first scene.
eng::Node* selectorRoot();

// Nodes under (and including) root whose name is `name`, in creation order.
std::vector<eng::Node*> findByName(eng::Node* root, const std::string& name);

// Nodes under (and including) root that draw the image `file`, in drawing order.
std::vector<eng::Node*> findByImage(eng::Node* root, const std::string& file);

// The node's bounding box in world coordinates: its content rect through every ancestor's
// transform.
eng::Rect worldBox(const eng::Node* node);
eng::Vec2 worldCentre(const eng::Node* node);

// The image file the node shows: a sprite's texture, a button's current image, a progress
// timer's sprite; "" for nodes that show none.
std::string imageOf(const eng::Node* node);

// True for particle systems; `emitting` tells whether it is emitting now.
bool particleState(const eng::Node* node, bool& emitting);

// The tree under root as the JSON array the trace's dump event carries (root is its only
// element).
std::string dumpTree(const eng::Node* root);

} // namespace earclinic::harness
