/*
 * Checks the pictures embedded as resources. Each marker strip loads through GdkPixbuf at
 * markerCount images of markerSize square, with alpha. Every image in a strip has a red anchor
 * pixel at its top left, drawn and transparent pixels, and only grey in the dim strips. The two
 * sides' first images differ at their middle, the start picture has its known size, and its PNG
 * rows carry no filters. The helpers load a resource into a pixbuf that a unique_ptr unrefs, and
 * read one pixel as four channels.
 */
#include "resources/resources.h"
#include "support/errors.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct PixbufUnref {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufUnref>;

// Registers the resources before the lookup. On failure the error is freed and a null pixbuf comes
// back, which the callers' ASSERT_TRUE catches.
Pixbuf load(const char* path) {
    vx::registerResources();
    GError* err = nullptr;
    GdkPixbuf* p = gdk_pixbuf_new_from_resource(path, &err);
    if (err) g_error_free(err);
    return Pixbuf(p);
}

struct Px {
    int r, g, b, a;
};

// Rows are rowstride bytes apart and pixels n_channels bytes apart: x 2, y 1 with rowstride 64 and
// 4 channels is byte 72. Without alpha, the pixel counts as opaque, 255.
Px pixel(GdkPixbuf* p, int x, int y) {
    const guchar* row = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p);
    const guchar* q = row + x * gdk_pixbuf_get_n_channels(p);
    return {q[0], q[1], q[2], gdk_pixbuf_get_has_alpha(p) ? q[3] : 255};
}

// The 3 x 3 top-left corner of each image, skipped in the counts below so the anchor is not taken
// for drawing.
bool inMark(int x, int y) {
    return x < 3 && y < 3;
}

} // namespace

TEST(Resources, MarkerStripsHoldTenAnchoredImages) {
    for (const char* path : {vx::resGlist, vx::resAllist, vx::resDimGlist, vx::resDimAllist}) {
        SCOPED_TRACE(path);
        Pixbuf p = load(path);
        ASSERT_TRUE(p);
        ASSERT_EQ(gdk_pixbuf_get_width(p.get()), vx::markerSize * vx::markerCount);
        ASSERT_EQ(gdk_pixbuf_get_height(p.get()), vx::markerSize);
        ASSERT_TRUE(gdk_pixbuf_get_has_alpha(p.get()));
        // A strip counts as dim when its resource path contains "dim".
        const bool dim = std::string(path).find("dim") != std::string::npos;
        for (int k = 0; k < vx::markerCount; ++k) {
            SCOPED_TRACE("image " + std::to_string(k));
            const int x0 = k * vx::markerSize;
            const Px m = pixel(p.get(), x0, 0);
            EXPECT_TRUE(m.r == 255 && m.g == 0 && m.b == 0 && m.a == 255) << "red anchor";
            int drawn = 0, transparent = 0, coloured = 0;
            for (int y = 0; y < vx::markerSize; ++y)
                for (int x = 0; x < vx::markerSize; ++x) {
                    if (inMark(x, y)) continue;
                    const Px q = pixel(p.get(), x0 + x, y);
                    (q.a == 0 ? transparent : drawn)++;
                    // Coloured means visible with channels that are not all equal.
                    if (q.a > 0 && (q.r != q.g || q.g != q.b)) ++coloured;
                }
            EXPECT_GT(drawn, 20);
            EXPECT_GE(transparent, 6) << "background must stay transparent";
            if (dim) {
                EXPECT_EQ(coloured, 0) << "dim images are grey";
            }
        }
    }
}

TEST(Resources, SidesDifferInTheirMarkings) {
    Pixbuf g = load(vx::resGlist), a = load(vx::resAllist);
    ASSERT_TRUE(g && a);
    // The middle of image 0: a black cross for Central, the roundel's red for Entente.
    const Px cross = pixel(g.get(), 8, 8), roundel = pixel(a.get(), 8, 8);
    EXPECT_LT(cross.r + cross.g + cross.b, 100);
    EXPECT_GT(roundel.r, 150);
    EXPECT_LT(roundel.g, 80);
}

TEST(Resources, StartPictureAndMissingPath) {
    Pixbuf p = load(vx::resStartpic);
    ASSERT_TRUE(p);
    EXPECT_EQ(gdk_pixbuf_get_width(p.get()), 1345);
    EXPECT_EQ(gdk_pixbuf_get_height(p.get()), 888);
    // Bytes 1 to 3 of a PNG signature spell PNG.
    EXPECT_EQ(vx::resourceBytes(vx::resGlist).substr(1, 3), "PNG");
    EXPECT_THROW(vx::resourceBytes("/vexton/none.png"), vx::FileError);
}

// The start picture is decoded at every start: its rows carry no filters,
// whose undoing took half of that decoding.
TEST(Resources, StartPictureRowsCarryNoFilters) {
    const std::string png = vx::resourceBytes(vx::resStartpic);
    // 33 bytes hold the 8-byte signature and a whole IHDR chunk of 4 length, 4 type, 13 data and 4
    // CRC bytes.
    ASSERT_GE(png.size(), 33u);
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(png[at + i]);
        return v;
    };
    // IHDR data starts at byte 16: width, height, then bit depth at 24 and colour type at 25.
    const uint32_t w = be32(16), h = be32(20);
    ASSERT_EQ(png[24], 8) << "8 bits a sample";
    ASSERT_EQ(png[25], 2) << "RGB";
    std::string idat;
    // Walks the chunks after the signature, each 12 bytes plus its data, joining all IDAT data
    // into the one zlib stream they split.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = be32(at);
        // Checked before any read, so a bad length cannot run past the end.
        ASSERT_LE(size_t(len), png.size() - at - 12);
        if (png.compare(at + 4, 4, "IDAT") == 0) idat += png.substr(at + 8, len);
        at += 12 + size_t(len);
    }
    // One filter byte precedes 3 bytes a pixel: a width of 1345 gives 4036 bytes a row.
    const size_t rowBytes = 1 + 3 * size_t(w);
    std::vector<Bytef> raw(size_t(h) * rowBytes);
    uLongf n = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &n, reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    // The inflated data must fill exactly h rows.
    ASSERT_EQ(n, raw.size());
    int filtered = 0;
    // The first byte of each row is its filter type, and 0 is none.
    for (size_t y = 0; y < h; ++y) filtered += raw[y * rowBytes] != 0;
    EXPECT_EQ(filtered, 0) << "of " << h << " rows";
}
