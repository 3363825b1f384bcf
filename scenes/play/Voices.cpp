/*
 * Decides whether a sound file is a spoken line by looking its name up in one fixed, sorted table.
 * A name that is not listed counts as a tool or effect sound, so a new voice line has to be
 * entered here. The lookup keeps no state.
 */
#include "scenes/play/Voices.h"

#include <algorithm>
#include <iterator>

namespace {

// Every spoken line of every scene, sorted so that a lookup is a binary search.
constexpr std::string_view kSpoken[] = {
    "Aahh.m4a",
    "Aauch.m4a",
    "Awesome.m4a",
    "Be carefull Doctor.m4a",
    "Can you help me please.m4a",
    "Check me doctor.mp3",
    "Clever.m4a",
    "Cool.m4a",
    "Detected.m4a",
    "Doctor you made me look gorgeous.m4a",
    "EEEEe.m4a",
    "Excelent.m4a",
    "Expression .m4a",
    "Expression Exclematory.m4a",
    "Expression Paining.m4a",
    "Expression relief.m4a",
    "Get rid of this pain doctor.m4a",
    "Great effort.m4a",
    "Hope my ears go better Doctor.m4a",
    "I look Stunning.m4a",
    "I need your Help.m4a",
    "Its Awful doctor.m4a",
    "Its Painfull Doctor.m4a",
    "Its helping Doctor.m4a",
    "My ear is Paining.m4a",
    "Nice Doing.m4a",
    "Phenomenal.m4a",
    "Something is wrong with my ear.m4a",
    "Spectacular work.m4a",
    "Stupandeous.m4a",
    "Super Job.m4a",
    "Superb.m4a",
    "Sweet.m4a",
    "Thank you Doctor.m4a",
    "They are beautiful.m4a",
    "Very Good.m4a",
    "Well done.m4a",
    "Will all the things be ok.m4a",
    "Wow.m4a",
    "You are super.m4a",
    "You did a miracle.m4a",
    "aaaaaa.m4a",
    "aaaahhaha.m4a",
    "expression_shhaa.m4a",
    "hhhhmmmmmm.m4a",
    "oh my god.m4a",
    "oohhh no.m4a",
    "small Pain Aahh.m4a",
    "thats perfect.m4a",
    "uhh.m4a",
    "you are amazing DOc.m4a",
};
// Binary search can miss entries in an unsorted table, so a misplaced line stops the build. The
// order is by character code: capitals come before small letters, which puts "Its Painfull
// Doctor.m4a" ahead of "Its helping Doctor.m4a".
static_assert(std::is_sorted(std::begin(kSpoken), std::end(kSpoken)));

} // namespace

// The whole name must match, including case, spaces and extension: "Wow.m4a" is found, "wow.m4a"
// is not.
bool Is_Spoken(std::string_view file) {
    return std::binary_search(std::begin(kSpoken), std::end(kSpoken), file);
}
