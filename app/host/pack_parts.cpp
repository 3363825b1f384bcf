/*
 * Turns the manifest text into an ordered list of parts, records which have arrived, and decides
 * before a frame whether the game may step. Scene and part names are both turned into positions in
 * the scene table, and a scene waits for the parts at or before its own. The hold check finds the
 * scene on stage, asks the parts about it and its next scene, and keeps the time the wait began.
 * The loading picture check reads that time, so it has to follow the hold check within a frame.
 */
#include "app/host/pack_parts.h"

#include "engine/asset_error.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/table_lines.h"
#include "engine/transition.h"
#include "scenes/SceneTable.h"

#include <set>
#include <sstream>

namespace earclinic::host {

namespace {

// The position of a part's scene in the scene table; the rest and unknown names come last.
int playOrder(const std::string& name) {
    for (int i = 0; i < sceneCount(); ++i)
        if (name == sceneAt(i).name)
            return i;
    return sceneCount();
}

// The class name of the scene's layer: the name the scene table and the parts use.
std::string sceneName(const eng::Scene& scene) {
    const std::vector<eng::Node*>& children = scene.getChildren();
    // The layer is taken to be the first child; a scene without children falls back to its own
    // class name.
    return children.empty() ? scene.className() : children.front()->className();
}

} // namespace

PackParts PackParts::parse(const std::string& text, const std::string& file) {
    PackParts out;
    // Names of the parts already left behind: with lines for parts A, B, A, starting B closes A,
    // so the third line throws.
    std::set<std::string> files, closed;
    std::istringstream in(text);
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        const std::vector<std::string> f = eng::splitTabs(line);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (f.size() != 4 || f[0].empty() || f[3].empty())
            throw eng::AssetError(file, where + "expected FILE<TAB>BYTES<TAB>DIGEST<TAB>PART");
        File entry{f[0], 0, f[2]};
        // Twelve digits at most keep the conversion below from overflowing 64 bits, and the digit
        // check rules out signs and spaces.
        if (f[1].empty() || f[1].size() > 12 ||
            f[1].find_first_not_of("0123456789") != std::string::npos)
            throw eng::AssetError(file, where + "size '" + f[1] + "' is not a number of bytes");
        entry.size = std::stoull(f[1]);
        if (!files.insert(entry.name).second)
            throw eng::AssetError(file, where + "'" + entry.name + "' is listed twice");
        if (out.parts_.empty() || out.parts_.back().name != f[3]) {
            if (!out.parts_.empty())
                closed.insert(out.parts_.back().name);
            if (closed.count(f[3]) != 0)
                throw eng::AssetError(file, where + "part '" + f[3] + "' comes back after another");
            out.parts_.push_back({f[3], {}, false});
        }
        out.parts_.back().files.push_back(std::move(entry));
    });
    return out;
}

PackParts PackParts::whole() {
    PackParts out;
    out.whole_ = true;
    return out;
}

void PackParts::arrive(std::size_t index) {
    if (index < parts_.size())
        parts_[index].here = true;
}

std::size_t PackParts::nextMissing() const {
    std::size_t i = 0;
    // Parts may arrive out of order: with 0 and 2 here, the answer is 1.
    while (i < parts_.size() && parts_[i].here)
        ++i;
    return i;
}

std::size_t PackParts::indexOf(const std::string& name) const {
    std::size_t i = 0;
    while (i < parts_.size() && parts_[i].name != name)
        ++i;
    return i;
}

bool PackParts::sceneHere(const std::string& scene) const {
    if (whole_)
        return true;
    const int upTo = playOrder(scene);
    // A scene at position 2 waits for missing parts at 0, 1 and 2, but not for one at 3 or for the
    // rest.
    for (const Part& part : parts_)
        if (!part.here && (playOrder(part.name) <= upTo || upTo == sceneCount()))
            return false;
    return true;
}

PartGate::~PartGate() = default;

bool PartGate::mayStep() const {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The running scene is then the transition itself, which has no name to look up, so the
    // incoming scene decides.
    if (scene != nullptr && scene->isTransition())
        scene = static_cast<eng::TransitionScene*>(scene)->inScene();
    const std::string name = scene != nullptr ? sceneName(*scene)
                             : first_.empty() ? sceneAt(0).name
                                              : first_;
    const SceneRow* row = findScene(name);
    // A scene outside the table (a test's fixture) has nothing of its own to wait for.
    if (row == nullptr)
        return true;
    // An empty next name means that no further scene has to be here.
    return parts_->sceneHere(name) && (*row->next.to == '\0' || parts_->sceneHere(row->next.to));
}

bool PartGate::hold(double now) {
    if (mayStep()) {
        holdingSince_ = -1;
        return false;
    }
    // Set on the first held frame alone, so the wait adds up: held from 10.0, the picture is due
    // at 10.5 but not at 10.25.
    if (holdingSince_ < 0)
        holdingSince_ = now;
    return true;
}

bool PartGate::showsLoadingPicture(double now) const {
    // The picture comes with the title's part: before it, the page's own background shows.
    const bool pictureHere = !parts_->parts().empty() && parts_->parts().front().here;
    return holdingSince_ >= 0 && pictureHere &&
           (eng::Director::instance().runningScene() == nullptr ||
            now - holdingSince_ >= kPictureAfter);
}

eng::Scene* PartGate::loadingScene() {
    if (!loading_) {
        const eng::Size size = eng::Director::instance().winSize();
        eng::Scene* scene = eng::Scene::create();
        // The title's sky, behind the picture.
        scene->addChild(eng::LayerColor::create(eng::Color4B(0x5c, 0xb8, 0xfa, 255)));
        eng::Sprite* picture = eng::Sprite::create("loading_picture.png");
        picture->setPosition({size.width / 2, size.height / 2});
        scene->addChild(picture);
        loading_.reset(scene);
    }
    return loading_.get();
}

} // namespace earclinic::host
