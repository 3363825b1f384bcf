#include "kit/ZEBSound.h"

#include "kit_fixture.h"

#include <fstream>

class SoundTest : public KitTest {};

// Sound off is only ever volume 0 (the game's flag is not the kit's business): the facade plays
// whatever it is asked, at the volumes set.
TEST_F(SoundTest, PlaysWhateverItIsAsked) {
    std::ofstream(assetDir + "/Button.m4a") << "x";
    std::ofstream(assetDir + "/BG.m4a") << "x";
    ZEBSound::applyMusicVolume(0.7f);
    ZEBSound::applyEffectsVolume(1.0f);
    ZEBSound::playMusic("BG.m4a", true);
    const unsigned id = ZEBSound::playEffect("Button.m4a");

    EXPECT_FLOAT_EQ(ZEBSound::fetchMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(ZEBSound::fetchEffectsVolume(), 1.0f);
    EXPECT_TRUE(ZEBSound::checkMusicPlaying());
    EXPECT_TRUE(director().audio().isMusicLooping());
    EXPECT_TRUE(director().audio().isEffectActive(id));

    const unsigned loop = ZEBSound::playEffect("Button.m4a", true);
    EXPECT_TRUE(director().audio().isEffectLooping(loop));
    ZEBSound::stopAllEffects();
    EXPECT_FALSE(director().audio().isEffectActive(loop));
    ZEBSound::pauseMusic();
    EXPECT_TRUE(ZEBSound::checkPlayMusic());
    EXPECT_FALSE(ZEBSound::checkMusicPlaying());
}
