// The engine's PNG reader: every byte of the file checked before a pixel is trusted.
//
// The pack's images are PNG files, and a file that is damaged, cut short or made to mislead must
// be refused with a reason instead of decoded into whatever memory held before. The reader walks
// the chunks itself and checks each one's CRC-32; it accepts a chunk order the format allows
// (IHDR first, PLTE and tRNS before the image data, IDAT chunks together, IEND last) and refuses
// an unknown critical chunk. The image data inflates into a buffer of exactly the size the header
// needs, so a stream that would inflate further stops there (a 300 x 230 header whose data would
// make 512 MB takes 276 KB), and one that makes less is missing rows. Every bit depth and colour
// type of the format is read, interlaced or not; a palette index past the palette is refused.
//
//     eng::PngHeader header;
//     std::string fault = eng::readPngHeader(bytes.data(), bytes.size(), header); // "" when sound
//     std::vector<std::uint8_t> rgba;
//     fault = eng::decodePng(bytes.data(), bytes.size(), header, rgba);         // RGBA8, top first
//
// A large image can be decoded a slice of rows at a time instead, so that its work spreads over
// frames; the pixels are the same:
//
//     eng::PngSlices png;
//     fault = png.begin(bytes.data(), bytes.size());  // chunks checked, image data inflated
//     while (fault.empty() && !png.done())
//         fault = png.decodeRows(256);                // a frame's share
//     rgba = png.takePixels();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// What a PNG's IHDR chunk says.
struct PngHeader {
    int width = 0;           // pixels
    int height = 0;          // pixels
    int bitDepth = 0;        // bits a sample (or a palette index): 1, 2, 4, 8 or 16
    int colourType = 0;      // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false; // Adam7
};

/// True when `data` starts with the eight bytes of the PNG signature.
bool hasPngSignature(const std::uint8_t* data, std::size_t size);

/// Reads the signature and the IHDR chunk (its checksum included) into `header`. Returns "" when
/// they are sound, else the reason. Only the first 33 bytes are looked at.
std::string readPngHeader(const std::uint8_t* data, std::size_t size, PngHeader& header);

/// Decodes a whole PNG into straight RGBA8 pixels, rows top first, and fills `header`. Returns ""
/// when the file is sound, else the reason (`rgba` is then left empty). The caller bounds the
/// size first: readPngHeader() tells it without decoding.
std::string decodePng(const std::uint8_t* data, std::size_t size, PngHeader& header,
                      std::vector<std::uint8_t>& rgba);

/// A PNG decoded in slices of rows. begin() does what comes before the first row: it checks every
/// chunk and inflates the image data (a twentieth of the work for the pack's images); each
/// decodeRows() then undoes the filters of the next rows and writes their pixels. Rows count
/// over the passes of an interlaced image, in file order. The file's bytes are not needed after
/// begin().
class PngSlices {
public:
    PngSlices();
    ~PngSlices();
    PngSlices(PngSlices&&) noexcept;
    PngSlices& operator=(PngSlices&&) noexcept;

    /// Starts on a whole file. Returns "" when its chunks and image data are sound, else the
    /// reason (nothing is then begun). The caller bounds the size first, as for decodePng().
    std::string begin(const std::uint8_t* data, std::size_t size);
    /// Decodes up to `rows` more rows. Returns "" or the reason a row is refused, which ends
    /// the image (done() stays false).
    std::string decodeRows(std::size_t rows);
    /// Rows still to decode (0 before begin()).
    std::size_t rowsLeft() const;
    /// True when begun and every row is decoded.
    bool done() const;
    /// What the file's header says (zeros before begin()).
    const PngHeader& header() const;
    /// Hands over the straight RGBA8 pixels, rows top first, once done() (else nothing); the
    /// slicer is then empty.
    std::vector<std::uint8_t> takePixels();

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string fail(std::string fault);
};

} // namespace eng
