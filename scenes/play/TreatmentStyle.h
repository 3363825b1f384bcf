#pragma once
// What the treatment scenes do differently around the one patient and the one play-area frame.
//
// Five scenes show the same patient on the same frame (PlayArea_1, PlayArea_2, PlayArea_3,
// Playarea_3_Ending, PlayArea_4). Each describes its differences in one TreatmentStyle table
// and hands it to TreatmentLayer's constructor; the patient and frame code reads the table and
// never asks which scene it is in. A scene adds only its own stage and tools. Where its next
// and previous buttons lead, and what is decoded ahead, is its row of the scene table
// (scenes/SceneTable.h), found by the class name. A scene starts from the defaults below and
// sets what differs, one field a line, so that a single array element (one character's hair)
// can change too:
//
//     const TreatmentStyle kStyle = [] {
//         TreatmentStyle style = Later_Treatment_Style();
//         style.className = "PlayArea_2";
//         style.appreciation[0] = "Spectacular work.m4a";
//         style.soundOnMusic = 0.5f;
//         return style;
//     }();

struct TreatmentStyle {
    struct Place {
        float x;
        float y;
    };

    // The class name the scene layer reports (the harness's `expect scene`), and its row of the
    // scene table.
    const char* className = "";

    // Appreciation lines, played in turn; the sixth is the first again.
    const char* appreciation[5] = {"Awesome.m4a", "Excelent.m4a", "thats perfect.m4a",
                                   "Great effort.m4a", "Well done.m4a"};

    // Volumes set when the sound button switches sound back on (off is always 0 and 0).
    float soundOnMusic = 1.0f;
    float soundOnEffects = 1.0f;

    // Blink: time each eyelid frame shows while the eye closes, and how long it stays closed.
    float blinkFrameDelay = 0.025f;
    float blinkReopenDelay = 0.2f;

    // Hair place per character 1 to 4; another character keeps the first.
    Place hair[4] = {
        {379.0f, 649.0f}, {369.033356f, 333.264679f}, {210.2f, 116.7f}, {367.088226f, 446.081879f}};

    // The ear on the ear layer.
    Place earBig = {371.0f, 439.0f};
    float earBigScale = 1.0f;
    int earBigZ = 19;
    Place earInner = {370.0f, 451.0f};
    float earInnerScale = 1.0f;
    bool hasEarBlackPart = true;
    float earBlackPartScale = 0.22f;

    // The line the patient says once the phase is complete.
    const char* completeSaying = "Thank you Doctor.m4a";

    // Extra line the next button says after its click (empty for none).
    const char* nextSaying = "";

    // Whether frame taps look at the buttons' visibility (HideSetting makes them inert).
    bool tapsCheckVisibility = true;
    // Whether the next button reacts while it runs an action (it may be pulsing).
    bool nextWhileBusy = true;
    // The previous button's tap is checked after the sound button's instead of after next's.
    bool previousAfterSound = false;
};

// Where the scenes after phase 1 start from: they blink slower (frames of 0.05 s, closed 0.4 s)
// and show the ear canal at full size.
inline TreatmentStyle Later_Treatment_Style() {
    TreatmentStyle style;
    style.blinkFrameDelay = 0.05f;
    style.blinkReopenDelay = 0.4f;
    style.earBlackPartScale = 1.0f;
    return style;
}
