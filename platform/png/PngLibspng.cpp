/*
 * Drives one libspng context from the header to the last row and throws, through Refuse, on a
 * failed step of setup or decoding. A reader is used in order: ReadHeader fills header_, then
 * Decode is called for bands of rows further and further down, since libspng only moves forward.
 * started_ and ended_ carry that progress from call to call. FormatOf and DescriptionChunks stand
 * apart from the rows: they copy palette and transparency out of the context, as lookup values or
 * as rebuilt chunks.
 */
#include "PngLibspng.h"

#include "PngChecksums.h"
#include "PngChunkFormat.h"
#include "Premultiply.h"
#include "Reasons.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace PngDecoder {

void Refuse(const std::string& name, int error) {
    switch (error) {
        case SPNG_ESIGNATURE: throw EInvalidGraphic(Messages::NotAPngPicture(name));
        case SPNG_ECHUNK_LIMITS: throw EInvalidGraphic(Messages::PictureDataTooLarge(name));
        default: throw EInvalidGraphic(Messages::DamagedPicture(name, Reason(error)));
    }
}

// context_ is complete before the body runs, so a Check that throws here still frees the libspng
// context.
LibspngReader::LibspngReader(const std::string& name, const Limits& limits)
    : context_(spng_ctx_new(0)), name_(name) {
    if (!context_) throw std::bad_alloc();
    // A damaged CRC is an error for critical and ancillary chunks alike.
    Check(name_, spng_set_crc_action(Context(), SPNG_CRC_ERROR, SPNG_CRC_ERROR));
    // Going over either limit makes libspng report SPNG_ECHUNK_LIMITS, which Refuse words as too
    // much picture data, not as damage.
    Check(name_, spng_set_chunk_limits(Context(), limits.maxChunkBytes, limits.maxAncillaryBytes));
}

// libspng's 8-bit output of a 16-bit picture drops the low byte (0x00FF becomes 0, not 1), so
// such pictures are read as 16-bit rows and rounded to the nearest 8-bit value here.
void LibspngReader::Decode(int first, const PixelRows& rows) {
    const bool deep = header_.bit_depth == 16;
    // With SPNG_DECODE_PROGRESSIVE this call only sets decoding up, hence the null buffer. It may
    // happen once per context; later calls carry on from the row reached.
    if (!started_) {
        Check(name_,
              spng_decode_image(Context(), nullptr, 0, deep ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8,
                                SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
        started_ = true;
        if (deep)
            samples_.resize(std::size_t(header_.width) * 4);
        else
            passedOver_.resize(std::size_t(header_.width) * 4);
    }
    // Inclusive: first 100 with 50 rows gives 149.
    const int last = first + int(rows.height) - 1;
    // After the picture's end the loop is skipped and the call returns with `rows` untouched.
    int error = ended_ ? SPNG_EOI : 0;
    while (error == 0) {
        spng_row_info row{};
        error = spng_get_row_info(Context(), &row);
        if (error != 0) break;
        const int y = int(row.row_num);
        // The row is announced but not yet decoded, so it stays for the next call. An interlaced
        // picture starts again at the top with each pass, so a row below `last` ends nothing
        // there.
        if (y > last && !header_.interlace_method) return;
        std::uint8_t* out = y >= first && y <= last ? rows.Row(std::uint32_t(y - first)) : nullptr;
        if (deep) {
            error = spng_decode_row(Context(), samples_.data(), samples_.size() * 2);
            // SPNG_EOI comes together with the last row, whose pixels are good and must still be
            // stored.
            if (error != 0 && error != SPNG_EOI) break;
            if (!out) continue;
            // A picture without interlacing fills its rows as the last pass does.
            const int pass = header_.interlace_method ? row.pass : 6;
            // Only this pass's columns are fresh in samples_. Copying the others would overwrite
            // pixels that earlier passes put in `out`: the first pass, for one, brings columns 0,
            // 8, 16 and so on.
            for (std::size_t x = kAdam7FirstColumn[pass]; x < header_.width;
                 x += kAdam7ColumnStep[pass]) {
                for (std::size_t c = 0; c < 4; ++c)
                    out[x * 4 + c] = RoundTo8Bits(samples_[x * 4 + c]);
            }
        } else {
            error = spng_decode_row(Context(), out ? out : passedOver_.data(),
                                    std::size_t(header_.width) * 4);
            if (error != 0 && error != SPNG_EOI) break;
        }
        // Interlaced rows must wait: converting after each pass would premultiply the pixels of
        // earlier passes again.
        if (out && !header_.interlace_method) FinishRows(rows, y - first, y - first);
    }
    // The loop is left only with a nonzero code, so whatever is not the normal end is a failure.
    if (error != SPNG_EOI) Refuse(name_, error);
    // An interlaced picture's rows are whole only after the last pass.
    if (header_.interlace_method && !ended_) FinishRows(rows, 0, rows.height - 1);
    ended_ = true;
}

ImageFormat FormatOf(spng_ctx* context, const spng_ihdr& header) {
    ImageFormat format;
    format.width = header.width;
    format.height = header.height;
    format.bitDepth = header.bit_depth;
    format.colorType = header.color_type;
    format.interlaced = header.interlace_method != 0;
    spng_trns trns{};
    // Any nonzero result, such as that for an absent chunk, counts as no transparency.
    const bool hasTrns = spng_get_trns(context, &trns) == 0;
    if (header.color_type == 3) {
        spng_plte plte{};
        if (spng_get_plte(context, &plte) != 0) plte.n_entries = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            std::uint8_t* entry = &format.palette[i * 4];
            if (i < plte.n_entries) {
                entry[0] = plte.entries[i].red;
                entry[1] = plte.entries[i].green;
                entry[2] = plte.entries[i].blue;
            }
            // The alpha list may be shorter than the palette: with 3 colours and 1 alpha value,
            // entry 0 takes that value and entries 1 and 2 are opaque.
            entry[3] = hasTrns && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
        }
    } else if (hasTrns) {
        // The key is copied as the file gives it, not scaled to 8 bits.
        format.hasKey = true;
        if (header.color_type == 0)
            format.key[0] = trns.gray;
        else {
            format.key[0] = trns.red;
            format.key[1] = trns.green;
            format.key[2] = trns.blue;
        }
    }
    return format;
}

Bytes DescriptionChunks(spng_ctx* context, std::uint8_t colorType) {
    Bytes chunks;
    // Appends length, type, data and CRC. Offsets are kept instead of pointers because growing
    // `chunks` may move its bytes.
    const auto add = [&chunks](const char* type, const Bytes& data) {
        if (data.empty()) return;
        const std::size_t at = chunks.size();
        chunks.resize(at + kChunkHead);
        WriteU32(chunks.data() + at, std::uint32_t(data.size()));
        std::memcpy(chunks.data() + at + 4, type, 4);
        chunks.insert(chunks.end(), data.begin(), data.end());
        std::uint8_t crc[kChunkCrc];
        // The CRC covers type and data but not the length: a palette of 3 colours has 9 data
        // bytes, and the CRC runs over 13.
        WriteU32(crc, Crc32(0, chunks.data() + at + 4, std::uint64_t(data.size()) + 4));
        chunks.insert(chunks.end(), std::begin(crc), std::end(crc));
    };
    // PNG stores samples high byte first: 0x1234 becomes 0x12, 0x34.
    const auto samples = [](std::initializer_list<std::uint16_t> values) {
        Bytes bytes;
        for (const std::uint16_t v : values) {
            bytes.push_back(std::uint8_t(v >> 8));
            bytes.push_back(std::uint8_t(v & 0xFF));
        }
        return bytes;
    };
    spng_plte plte{};
    // The palette goes in first, as PNG wants PLTE ahead of tRNS.
    if (spng_get_plte(context, &plte) == 0) {
        Bytes entries;
        for (std::uint32_t i = 0; i < plte.n_entries && i < 256; ++i)
            entries.insert(entries.end(),
                           {plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue});
        add("PLTE", entries);
    }
    spng_trns trns{};
    if (spng_get_trns(context, &trns) == 0) {
        if (colorType == 0)
            add("tRNS", samples({trns.gray}));
        else if (colorType == 2)
            add("tRNS", samples({trns.red, trns.green, trns.blue}));
        else if (colorType == 3)
            add("tRNS", Bytes(trns.type3_alpha, trns.type3_alpha + std::min<std::uint32_t>(
                                                                       trns.n_type3_entries, 256)));
    }
    return chunks;
}

// Needs ReadHeader first; until then header_ is all zeros.
ImageFormat LibspngReader::Format() const { return FormatOf(Context(), header_); }

}  // namespace PngDecoder
