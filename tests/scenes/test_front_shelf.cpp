// The patient shelf on the real asset pack: where the thumbnail strip comes to rest, and which
// thumbnail taps choose a patient.
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "kit/ZEBScrollview.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kShelfLine = 322;

eng::Director& director() {
    return eng::Director::instance();
}

class ShelfTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameSize(768, 1024);
        director().setDesignResolution(768, 1024, eng::ResolutionPolicy::ExactFit);
        eng::AssetPath::set({EARCLINIC_TEST_ASSET_DIR});
        eng::Scene* scene = CharacterSelection::scene();
        director().runWithScene(scene);
        Shelf = dynamic_cast<CharacterSelection*>(scene->getChildren().front());
        ASSERT_NE(Shelf, nullptr);
        seconds(1.6f); // the strip's slide-in lasts 1.5 s
    }
    void TearDown() override { director().reset(); }

    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i)
            director().step(kFrame);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 p) {
        director().handleTouches(phase, {eng::RawTouch{0, {p.x, 1024 - p.y}}});
        director().step(kFrame);
    }

    // A thumbnail's bounding box on screen.
    static eng::Rect worldBox(const eng::Node* node) {
        return node->getParent()->nodeToWorldTransform().apply(node->boundingBox());
    }

    CharacterSelection* Shelf = nullptr;
};

TEST_F(ShelfTest, AtRestThumbnailsOneToFourStandAboveTheShelfLineAndEachTapChoosesItsPatient) {
    ZEBScroll* strip = Shelf->Strip;
    // The column is shorter than the window, so every release moves it between its start and
    // its end; with 180-tall thumbnails that is a bob of 24 units (22 on screen).
    const float half = strip->fetchHalfLength();
    ASSERT_LT(2 * half, 1024);
    const float startY = 1024 - half;
    const float endY = half;
    EXPECT_FLOAT_EQ(strip->fetchMenu()->getPositionY(), startY);

    // At rest after the slide-in, patients 1 to 4 stand wholly above the shelf line.
    for (int n = 1; n <= 4; ++n) {
        const eng::Rect box = worldBox(Shelf->Thumb[static_cast<std::size_t>(n)]);
        EXPECT_GT(box.origin.y, kShelfLine) << "thumbnail " << n;
        EXPECT_GT(std::min(box.origin.y + box.size.height, 1024.0f) - box.origin.y,
                  box.size.height * 0.9f)
            << "thumbnail " << n;
        EXPECT_GE(box.origin.x, 0) << "thumbnail " << n;
        EXPECT_LE(box.origin.x + box.size.width, 768) << "thumbnail " << n;
    }

    // Each can be chosen without scrolling, at either end of the bob.
    float expectedY = startY;
    for (int n = 1; n <= 4; ++n) {
        const eng::Rect box = worldBox(Shelf->Thumb[static_cast<std::size_t>(n)]);
        const float top = std::min(box.origin.y + box.size.height, 1024.0f);
        const float bottom = std::max(box.origin.y, kShelfLine);
        const eng::Vec2 middle{box.origin.x + box.size.width / 2, (top + bottom) / 2};
        touch(eng::TouchPhase::Began, middle);
        touch(eng::TouchPhase::Ended, middle);
        EXPECT_EQ(Shelf->Selected, n);
        seconds(0.2f);
        expectedY = expectedY == startY ? endY : startY;
        EXPECT_FLOAT_EQ(strip->fetchMenu()->getPositionY(), expectedY) << "after thumbnail " << n;
    }
}

TEST_F(ShelfTest, ThumbnailCallbackTakesOnlyNewPatientsTappedAboveTheShelfLine) {
    struct Case {
        int tag;
        float endY; // getposY: where the tap ended
        int selectedAfter;
    };
    // Run in order: each case starts from the selection the previous one left.
    const Case cases[] = {
        {0, 600, -1},        // the sign at the top never reacts
        {3, kShelfLine, -1}, // ended on the shelf line
        {3, kShelfLine + 0.5f, 3},
        {3, 600, 3}, // the patient already chosen
        {1, 600, 1},
    };
    for (const Case& c : cases) {
        getposY = c.endY;
        Shelf->Scroll_Click_Action(Shelf->Thumb[static_cast<std::size_t>(c.tag)]);
        EXPECT_EQ(Shelf->Selected, c.selectedAfter) << "tag " << c.tag << " at " << c.endY;
    }
    EXPECT_STREQ(Shelf->Patient->getTexture()->name().c_str(), "Character_1.png");
}

} // namespace
