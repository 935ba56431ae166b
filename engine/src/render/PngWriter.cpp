/*
 * Packs 8-bit RGBA rows into a PNG held wholly in memory. encodeRgba checks its buffer and wraps
 * it in a row callback for encodeRows, which compresses first, so a failure there returns an empty
 * vector before any file bytes are laid down. The signature and the chunks then follow in the
 * order the format demands.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <cstring>

namespace eng::png {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so `start` is taken after
// the length is written. An empty chunk such as IEND still gets a CRC over its four type letters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

/// The rows, each after its filter type 0 (none), deflated at level 6 as one stream: handed over
/// row by row, so no filtered copy of the whole picture is made (deflate gives the same bytes
/// however its input is handed over).
bool deflateRows(int width, int height, const std::function<void(int, uint8_t*)>& row,
                 std::vector<uint8_t>& packed) {
    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK) return false;
    packed.resize(64 * 1024);
    bool ok = true;
    auto feed = [&](const uint8_t* data, size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        // Runs until the input is used up and deflate leaves room in the buffer; a full buffer may
        // mean more output is pending. With Z_FINISH it goes on until the stream ends.
        do {
            if (z.total_out == packed.size()) packed.resize(packed.size() * 2);
            // Worked out anew on each pass, because a resize can move the buffer.
            z.next_out = packed.data() + z.total_out;
            z.avail_out = static_cast<uInt>(packed.size() - z.total_out);
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) ok = false;
            if (rc == Z_STREAM_END) return;
        } while (ok && (z.avail_in > 0 || z.avail_out == 0 || flush == Z_FINISH));
    };
    std::vector<uint8_t> line(1 + static_cast<size_t>(width) * 4, 0);  // the filter type, then the row
    for (int y = 0; y < height && ok; ++y) {
        // The callback gets the bytes after the filter type, so line[0] stays 0 for every row.
        row(y, line.data() + 1);
        feed(line.data(), line.size(), Z_NO_FLUSH);
    }
    if (ok) feed(nullptr, 0, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return ok;
}

}  // namespace

std::vector<uint8_t> encodeRgba(const std::vector<uint8_t>& rgba, int width, int height) {
    // Widened before multiplying, so the product is not computed in int. A 2 x 3 picture needs
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return {};
    const size_t stride = static_cast<size_t>(width) * 4;
    return encodeRows(width, height, [&](int y, uint8_t* out) {
        std::memcpy(out, rgba.data() + static_cast<size_t>(y) * stride, stride);
    });
}

std::vector<uint8_t> encodeRows(int width, int height, const std::function<void(int y, uint8_t* rgba)>& row) {
    if (width <= 0 || height <= 0 || !row) return {};
    std::vector<uint8_t> packed;
    if (!deflateRows(width, height, row, packed)) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace eng::png
