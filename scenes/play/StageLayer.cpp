/*
 * Turns tables of rows into named sprites and stopped particle systems, and gives scenes their
 * shared touch, random and sound helpers. Build_Stage and Build_Particles store each new node
 * through the row's member pointer, so the bursts and other code that use those handles must run
 * after the build. Take_Touch refreshes the touch points that handlers read. The Left flag links
 * the sound helpers: once an exit sets it, Play_Effect starts nothing more.
 */
#include "scenes/play/StageLayer.h"

#include "scenes/play/Voices.h"
#include "scenes/play/kit.h"

#include <string>

std::string Numbered(const char* pattern, int n) {
    // Only the first "%d" is replaced: "Germ%d_1.png" with 3 gives "Germ3_1.png". A pattern
    // without one comes back unchanged.
    std::string file(pattern);
    const std::size_t at = file.find("%d");
    if (at != std::string::npos)
        file.replace(at, 2, std::to_string(n));
    return file;
}

void StageLayer::Build_Stage(std::initializer_list<Stage_Sprite> rows) {
    for (const Stage_Sprite& row : rows) {
        // The row copied its parent pointer when it was made, so a layer passed to On() must exist
        // before the table is written; one still null then would put the sprite on this layer.
        eng::Node* parent = row.parent ? row.parent : this;
        for (std::size_t i = 0; i < row.count; ++i) {
            // Having places is what makes a row a family: sprite i takes places[i] and file number
            // i + 1, while a single sprite uses at and its file name untouched.
            const eng::Vec2 at = row.places ? row.places[i] : row.at;
            const std::string file =
                row.places ? Numbered(row.file, static_cast<int>(i) + 1) : std::string(row.file);
            ZEBImage* image = Add_Image(parent, row.name, file.c_str(), at.x, at.y, row.z);
            // A separate vertical scale takes precedence and sets both axes. Otherwise one scale
            // serves both, and 0 is applied too, since only 1 counts as the default.
            if (row.scaleY) {
                image->applyScaleX(row.scale);
                image->applyScaleY(*row.scaleY);
            } else if (row.scale != 1) {
                image->applyScale(row.scale);
            }
            if (row.anchor.x != 0.5f || row.anchor.y != 0.5f)
                image->applyAnchorPoint(row.anchor.x, row.anchor.y);
            if (row.rotation != 0)
                image->applyRotation(row.rotation);
            if (row.flipX)
                image->applyFlipX(true);
            if (row.flipY)
                image->applyFlipY(true);
            if (row.hidden)
                image->applyHidden(true);
            if (row.opacity != 255)
                image->applyAlpha(row.opacity);
            // Writes the i-th handle of the array that member points to, so that array needs room
            // for count entries.
            row.member[i] = image;
        }
    }
}

void StageLayer::Build_Particles(std::initializer_list<Stage_Particle> rows) {
    for (const Stage_Particle& row : rows)
        for (std::size_t i = 0; i < row.count; ++i) {
            const eng::Vec2 at = row.places ? row.places[i] : row.at;
            row.member[i] = Add_Particle(row.name, row.file, at.x, at.y, row.z);
        }
}

ZEBImage* StageLayer::Add_Image(eng::Node* parent, const char* name, const char* file, float x,
                                float y, int z) {
    ZEBImage* image = ZEBImage::imageAdd(parent, file, x, y);
    image->setName(name);
    parent->reorderChild(image, z);
    return image;
}

eng::ParticleSystem* StageLayer::Add_Particle(const char* name, const char* file, float x, float y,
                                              int z) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    particle->setName(name);
    particle->setPosition(x, y);
    particle->setScale(1);
    // Stopped before it joins the layer, so that nothing is emitted until Burst restarts it.
    particle->stopSystem();
    addChild(particle, z);
    return particle;
}

ZEBLayer* StageLayer::Add_Layer(const char* name, int z) {
    ZEBLayer* layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
    layer->setName(name);
    layer->applyContentSize(eng::kDesignSize.width, eng::kDesignSize.height);
    layer->applyPosition(0, 0);
    reorderChild(layer, z);
    return layer;
}

void StageLayer::Burst(eng::ParticleSystem* particle) {
    particle->resetSystem();
}

float StageLayer::Random_Unit() {
    return static_cast<float>(Random_Bits() / 4294967296.0);
}

float StageLayer::Random_Range(float low, float high) {
    return low + Random_Unit() * (high - low);
}

std::uint32_t StageLayer::Random_Bits() {
    return eng::Director::instance().random().next();
}

void StageLayer::Create_Phase_Complete_Particles() {
    // At the top, the bottom and the middle of the screen's centre line.
    const float midX = eng::kDesignSize.width / 2;
    Build_Particles({
        Particle(&Phase_Complete_Particle1, "Phase_Complete_Particle1",
                 "PhaseCompleteParticle1.plist", {midX, eng::kDesignSize.height}, 35),
        Particle(&Phase_Complete_Particle2, "Phase_Complete_Particle2",
                 "PhaseCompleteParticle2.plist", {midX, 0}, 35),
        Particle(&Phase_Complete_Particle3, "Phase_Complete_Particle3",
                 "PhaseCompleteParticle3.plist", {midX, eng::kDesignSize.height / 2}, 35),
    });
}

void StageLayer::Burst_Phase_Complete() {
    // Needs Create_Phase_Complete_Particles to have run, since the three handles are null until
    // then.
    Burst(Phase_Complete_Particle1);
    Burst(Phase_Complete_Particle2);
    Burst(Phase_Complete_Particle3);
}

void StageLayer::Stop_Tool_Sounds() {
    eng::Audio& audio = eng::Director::instance().audio();
    // Speech is told from tool sounds by the file each playing effect was started from.
    for (unsigned id : audio.activeEffects())
        if (!Is_Spoken(audio.effectFile(id)))
            audio.stopEffect(id);
}

void StageLayer::Stop_Effects_For_Exit() {
    ZEBSound::stopAllEffects();
    Left = true;
}

unsigned StageLayer::Play_Effect(const std::string& file, bool loop) const {
    // Returns 0 after an exit without calling ZEBSound, so an exit's own sounds must go to
    // ZEBSound directly.
    return Left ? 0 : ZEBSound::playEffect(file, loop);
}

bool StageLayer::Take_Touch(const eng::TouchSet& touches) {
    // Both lists are cleared before the empty check: after an empty set they are empty, while
    // Touch_Point and Previous_Touch_Point keep their last values. Callers should therefore read
    // the points only when this returns true.
    Touch_Points.clear();
    Previous_Points.clear();
    for (const eng::Touch* touch : touches) {
        // Both lists grow together, so the same index in each belongs to the same touch.
        Touch_Points.push_back(convertToNodeSpace(touch->getLocation()));
        Previous_Points.push_back(convertToNodeSpace(touch->getPreviousLocation()));
    }
    if (Touch_Points.empty())
        return false;
    Touch_Point = Touch_Points.front();
    Previous_Touch_Point = Previous_Points.front();
    return true;
}
