#pragma once
// The Broadcast WAVE file that carries LTC audio (RIFF/WAVE with a "bext" chunk, EBU Tech 3285).
// The bext time reference places the file's first sample at the clip's start timecode.
//
// A file whose RIFF size (file length − 8) fits in an unsigned 32-bit value has this 654-byte
// header; integers are little-endian:
//
// | Offset | Size | Field                                          | Value                      |
// |--------|------|------------------------------------------------|----------------------------|
// |      0 |    4 | chunk id                                       | "RIFF"                     |
// |      4 |    4 | RIFF size: file length − 8                     | 0, patched after each clip |
// |      8 |    8 | form type and first chunk id                   | "WAVEfmt "                 |
// |     16 |    4 | fmt chunk size                                 | 16                         |
// |     20 |    2 | format tag                                     | 1 (PCM)                    |
// |     22 |    2 | channels                                       | 1                          |
// |     24 |    4 | sample rate                                    | 48000                      |
// |     28 |    4 | byte rate: channels × rate × bits ÷ 8          | 96000                      |
// |     32 |    2 | block align: channels × bits ÷ 8               | 2                          |
// |     34 |    2 | bits per sample                                | 16                         |
// |     36 |    4 | chunk id                                       | "bext"                     |
// |     40 |    4 | bext chunk size                                | 602                        |
// |     44 |  338 | Description, Originator, OriginatorReference,  | zeros                      |
// |        |      | OriginationDate, OriginationTime               |                            |
// |    382 |    8 | TimeReference (low, high): start in samples    | the clip's start           |
// |    390 |  256 | Version 0 and the 254 reserved bytes           | zeros                      |
// |    646 |    4 | chunk id                                       | "data"                     |
// |    650 |    4 | data size: file length − 654                   | 0, patched after each clip |
// |    654 |  any | 16-bit signed samples                          |                            |
//
// A longer file is RF64 (EBU Tech 3306): the same chunks, 36 bytes later, behind a "ds64"
// chunk that holds the 64-bit sizes, and 0xFFFFFFFF in both 32-bit size fields (690 bytes):
//
// | Offset | Size | Field                                | Value                       |
// |--------|------|--------------------------------------|-----------------------------|
// |      0 |    4 | chunk id                             | "RF64"                      |
// |      4 |    4 | RIFF size                            | 0xFFFFFFFF                  |
// |      8 |    8 | form type and chunk id               | "WAVEds64"                  |
// |     16 |    4 | ds64 chunk size                      | 28                          |
// |     20 |    8 | RIFF size: file length − 8           | 0, patched after each clip  |
// |     28 |    8 | data size: file length − 690         | 0, patched after each clip  |
// |     36 |    8 | sample count: data size ÷ block align| 0, patched after each clip  |
// |     44 |    4 | table length                         | 0                           |
// |     48 |  634 | "fmt " and "bext" as above (12-645)  |                             |
// |    682 |    4 | chunk id                             | "data"                      |
// |    686 |    4 | data size                            | 0xFFFFFFFF                  |
// |    690 |  any | 16-bit signed samples                |                             |

#include "timecode/expected.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QFileDevice;

namespace wav {

enum class Layout { Riff, Rf64 };

constexpr int riffHeaderSize = 654;
constexpr int rf64HeaderSize = 690;
constexpr uint64_t largestRiffSize = 0xFFFFFFFFu;

// The layout of a file that will hold this many sample bytes in all.
Layout layoutFor(uint64_t dataBytes);
int headerSize(Layout layout);

// The header of a new file, both sizes 0.
QByteArray header(int sampleRate, int bitsPerSample, int channels, int64_t timeReference, Layout layout);

// Whether a file of that layout can describe a file of this length.
bool canDescribe(Layout layout, uint64_t fileLength);
// The layout of an open file that makeWav wrote.
Layout layoutOf(QFileDevice& file);

// Writes the sizes of an open file (read-write) to describe its whole current length.
// The reason when the file cannot be read or written.
Expected<void, QString> patchSizes(QFileDevice& file);

} // namespace wav

// Creates the file, or empties an existing one of that name, and writes the header in one
// piece. `plannedDataBytes`, the sample bytes of every clip the file will hold, decides the
// layout. The system's reason when the file cannot be written.
Expected<void, QString> makeWav(const QString& fileName, int sampleRate, int bitsPerSample, int channels,
    int64_t timeReference, uint64_t plannedDataBytes);
