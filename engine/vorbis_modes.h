// The modes of an Ogg Vorbis stream, which stb_vorbis reads from the setup header and keeps in
// its private state: a packet's mode says whether its block is long or short, and so how many
// samples it makes, without decoding it. Defined in vorbis_stb.cpp, the decoder's own unit.
#pragma once

struct stb_vorbis;

namespace eng {

struct VorbisModes {
    int count = 0;           // modes the setup header defines, 1..64
    bool longBlock[64] = {}; // per mode: its packets use the long block size
};

/// The modes of a stream opened by stb_vorbis.
VorbisModes vorbisModes(stb_vorbis* stream);

} // namespace eng
