/*
 * Records drawing as a list of operations over a surface of a set size instead of as a raster, and
 * paints them on demand into any window of pixels. Each drawing call builds an Op with its bounds
 * and hands it to add, which appends it and tracks what changed. After a fill that covers the
 * whole surface, the new operations are compared in order with those before the clear, and only
 * the ones that differ are damaged. takeDamage hands over the damaged rectangles and ends that
 * comparison. The two render overloads replay operations from the last covering fill; Pixels reads
 * through a cached tile render.
 */
#include "recordcanvas.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vx::ui {

// Drops everything recorded and marks the whole surface damaged, so the next takeDamage returns
// nullopt; any comparison in progress ends.
void TRecordCanvas::setSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    ops_.clear();
    pictures_.clear();
    tileValid_ = false;
    damagedAll_ = true;
    comparing_ = false;
    if (OnChange) OnChange();
}

// Op{} zeroes every field first, so fields a kind leaves unused are equal in any two ops, which
// the bytewise compare in sameOp relies on.
TRecordCanvas::Op TRecordCanvas::opOver(Kind kind, int64_t left, int64_t top, int64_t right,
                                        int64_t bottom) {
    Op op{};
    op.kind = kind;
    op.left = left;
    op.top = top;
    op.right = right;
    op.bottom = bottom;
    return op;
}

// The assertion guarantees Op has no padding, so memcmp compares exactly its fields. A Picture op
// never counts as the same, even when its bytes match.
bool TRecordCanvas::sameOp(const Op& a, const Op& b) {
    static_assert(std::has_unique_object_representations_v<Op>);
    // A picture's copy may stand for another picture of the same address.
    return a.kind != Kind::Picture && std::memcmp(&a, &b, sizeof(Op)) == 0;
}

namespace {

// Damage parts kept apart at most; beyond, they are joined into one.
constexpr size_t maxDamageParts = 64;
// Two parts are joined when that paints at most this many pixels more.
constexpr int64_t joinSlack = 1024;
// The last parts a new one may be joined with: an object's old and new
// places come in turns.
constexpr size_t joinReach = 4;

// Used only on ordered edges (r >= l, b >= t), so the product is never negative.
int64_t areaOf(int64_t l, int64_t t, int64_t r, int64_t b) {
    return (r - l) * (b - t);
}

} // namespace

// Tries to join the new bounds with one of the last joinReach parts, newest first. The join is
// made when the union paints at most joinSlack pixels more than both parts apart. Example:
// (0,0,10,10) and (10,0,20,10) give a union of 200 pixels, no more than 100 + 100 + 1024, so they
// join. Two 100 x 100 boxes at (0,0) and (200,200) give 90000 pixels against 21024, so they stay
// apart.
void TRecordCanvas::damage(const Op& op) {
    const Part p{op.left, op.top, op.right, op.bottom};
    const size_t n = damage_.size();
    // Stops once k + joinReach <= n, so k runs from n down to n - 3: the last four parts at most.
    for (size_t k = n; k > 0 && k + joinReach > n; --k) {
        Part& q = damage_[k - 1];
        const Part u{std::min(q.left, p.left), std::min(q.top, p.top), std::max(q.right, p.right),
                     std::max(q.bottom, p.bottom)};
        if (areaOf(u.left, u.top, u.right, u.bottom) <=
            areaOf(q.left, q.top, q.right, q.bottom) + areaOf(p.left, p.top, p.right, p.bottom) +
                joinSlack) {
            q = u;
            return;
        }
    }
    // When the list is already full, every part and the new one collapse into a single bounding
    // box in the first slot.
    if (n < maxDamageParts) {
        damage_.push_back(p);
        return;
    }
    Part& all = damage_.front();
    for (const Part& q : damage_) {
        all.left = std::min(all.left, q.left);
        all.top = std::min(all.top, q.top);
        all.right = std::max(all.right, q.right);
        all.bottom = std::max(all.bottom, q.bottom);
    }
    all = {std::min(all.left, p.left), std::min(all.top, p.top), std::max(all.right, p.right),
           std::max(all.bottom, p.bottom)};
    damage_.resize(1);
}

// An op wholly off the surface is not recorded at all, and it damages nothing. With damagedAll_
// set, no per-op damage is kept, since everything will be redrawn anyway.
void TRecordCanvas::add(const Op& op) {
    static_assert(std::is_trivially_destructible_v<Op>);
    if (op.right <= 0 || op.bottom <= 0 || op.left >= width_ || op.top >= height_) return;
    // Whether the drawing may now show other pixels: a redraw that draws an
    // operation as it was tells the image nothing (it asks once, at its clear,
    // for operations it may leave out at its end).
    bool changes = true;
    const bool clear = op.kind == Kind::Fill && op.left <= 0 && op.top <= 0 && op.right >= width_ &&
                       op.bottom >= height_;
    // The first clear after a takeDamage moves the current ops into before_ and starts comparing.
    // Ops drawn after that clear but before the damage is taken are simply discarded.
    if (clear) {
        // A second clear before the damage is taken keeps comparing with
        // the drawing last taken.
        if (!comparing_) {
            before_.swap(ops_);
            comparing_ = true;
        }
        ops_.clear();
        pictures_.clear();
    }
    // The new op sits at index i of the redraw and is matched with the op at the same index
    // before. A differing op damages both its new and its old bounds; an op past the old list's
    // end damages only itself.
    if (!damagedAll_) {
        const size_t i = ops_.size();
        if (!comparing_ || i >= before_.size()) {
            damage(op);
        } else if (!sameOp(op, before_[i])) {
            damage(op);
            damage(before_[i]);
        } else if (!clear) {
            changes = false;
        }
    }
    ops_.push_back(op);
    // Any recorded op makes the Pixels tile stale.
    tileValid_ = false;
    if (changes && OnChange) OnChange();
}

// Old ops beyond the count of the new drawing have vanished, so their bounds are damaged too.
// Example: five ops before and three now damages before_[3] and before_[4].
std::optional<std::vector<TRect>> TRecordCanvas::takeDamage() {
    if (comparing_ && !damagedAll_)
        for (size_t i = ops_.size(); i < before_.size(); ++i) damage(before_[i]);
    comparing_ = false;
    const bool all = damagedAll_;
    damagedAll_ = false;
    std::vector<TRect> parts;
    // Parts are clipped to the surface, and any that end up empty are dropped. The result is
    // nullopt when the whole surface must be redrawn, as after setSize.
    for (const Part& p : damage_) {
        const int64_t l = std::max<int64_t>(p.left, 0), t = std::max<int64_t>(p.top, 0);
        const int64_t r = std::min<int64_t>(p.right, width_);
        const int64_t b = std::min<int64_t>(p.bottom, height_);
        if (l < r && t < b) parts.push_back({int(l), int(t), int(r), int(b)});
    }
    damage_.clear();
    if (all) return std::nullopt;
    return parts;
}

void TRecordCanvas::fill(const TRect& r, TColor c) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    Op op = opOver(Kind::Fill, r.Left, r.Top, r.Right, r.Bottom);
    op.color = c;
    op.box = r;
    add(op);
}

// The bounds grow by width on every side, plus one on the right and bottom because those edges are
// exclusive. Example: (10,10) to (20,10) with width 2 gives (8,8,23,13). A zero-length line is
// ignored.
void TRecordCanvas::line(TPoint a, TPoint b, TColor c, int width) {
    if (a.X == b.X && a.Y == b.Y) return;
    Op op =
        opOver(Kind::Line, int64_t(std::min(a.X, b.X)) - width, int64_t(std::min(a.Y, b.Y)) - width,
               int64_t(std::max(a.X, b.X)) + width + 1, int64_t(std::max(a.Y, b.Y)) + width + 1);
    op.color = c;
    op.width = width;
    op.a = a;
    op.b = b;
    add(op);
}

void TRecordCanvas::ellipse(const TRect& box, bool fillIt, TColor fillColor, bool outline,
                            TColor lineColor) {
    if ((!fillIt && !outline) || box.Right <= box.Left || box.Bottom <= box.Top) return;
    Op op = opOver(Kind::Ellipse, box.Left, box.Top, box.Right, box.Bottom);
    op.fill = fillIt;
    op.outline = outline;
    op.color = fillColor;
    op.color2 = lineColor;
    op.box = box;
    add(op);
}

void TRecordCanvas::setPixels(int x, int y, TColor c) {
    // Right and bottom are computed in 64 bits, so x = INT_MAX still gives a valid edge.
    Op op = opOver(Kind::Pixel, x, y, int64_t(x) + 1, int64_t(y) + 1);
    op.color = c;
    op.a = {x, y};
    add(op);
}

// Keeps one copy for each pair of bitmap address and version, shared by every op that draws that
// bitmap. A later version of the same bitmap gets a copy of its own, so recorded drawings keep the
// pixels they had. The copies live until the next clear or setSize.
const TBitmap* TRecordCanvas::snapshot(const TBitmap& src) {
    auto& slot = pictures_[{&src, src.version()}];
    if (!slot) {
        auto copy = std::make_unique<TBitmap>();
        copy->assign(src);
        slot = std::move(copy);
    }
    return slot.get();
}

void TRecordCanvas::drawPicture(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                const TBitmap& src) {
    if (src.empty() || right <= left || bottom <= top) return;
    // Culled here before snapshot, so a bitmap drawn wholly off the surface is never copied.
    if (right <= 0 || bottom <= 0 || left >= width_ || top >= height_) return;
    Op op = opOver(Kind::Picture, left, top, right, bottom);
    op.image = snapshot(src);
    add(op);
}

// dest's edges in 64 bits: x + width may pass the int range.
void TRecordCanvas::Draw(int x, int y, const TBitmap& src) {
    drawPicture(x, y, int64_t(x) + src.Width(), int64_t(y) + src.Height(), src);
}

void TRecordCanvas::StretchDraw(const TRect& dest, const TBitmap& src) {
    drawPicture(dest.Left, dest.Top, dest.Right, dest.Bottom, src);
}

void TRecordCanvas::replay(const Op& op, const RasterWindow& w) const {
    switch (op.kind) {
    case Kind::Fill:
        rasterFill(w, op.box, op.color);
        break;
    case Kind::Line:
        rasterLine(w, op.a, op.b, op.color, op.width);
        break;
    case Kind::Ellipse:
        rasterEllipse(w, op.box, op.fill, op.color, op.outline, op.color2);
        break;
    case Kind::Pixel:
        rasterPixel(w, op.a.X, op.a.Y, op.color);
        break;
    case Kind::Picture:
        rasterPicture(w, op.left, op.top, op.right, op.bottom, *op.image);
        break;
    }
}

// The window is clipped to the surface first. Its ox and oy stay in surface coordinates, and
// pixels is moved to the first pixel inside, so replayed ops draw at their own coordinates.
void TRecordCanvas::render(const RasterWindow& w) const {
    // The part of the window on the surface: drawing stops at its edges.
    const int64_t x0 = std::max<int64_t>(w.ox, 0), y0 = std::max<int64_t>(w.oy, 0);
    const int64_t x1 = std::min<int64_t>(w.ox + w.width, width_);
    const int64_t y1 = std::min<int64_t>(w.oy + w.height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    RasterWindow part = w;
    part.pixels = w.row(y0 - w.oy) + (x0 - w.ox);
    part.width = static_cast<int>(x1 - x0);
    part.height = static_cast<int>(y1 - y0);
    part.ox = x0;
    part.oy = y0;
    // Start at the last fill that covers the part; before it nothing shows.
    size_t first = ops_.size();
    while (first > 0) {
        const Op& op = ops_[first - 1];
        if (op.kind == Kind::Fill && op.left <= x0 && op.top <= y0 && op.right >= x1 &&
            op.bottom >= y1)
            break;
        --first;
    }
    // Without a covering fill the part starts white and every op is replayed; otherwise first is
    // moved back onto that fill.
    if (first == 0) {
        rasterFill(part,
                   {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                    static_cast<int>(y1)},
                   clWhite);
    } else {
        --first;
    }
    for (size_t i = first; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.right <= x0 || op.bottom <= y0 || op.left >= x1 || op.top >= y1) continue;
        replay(op, part);
    }
}

// Clips the parts to the window and takes their bounding box. A 32-pixel grid over that box then
// maps each cell to the parts that reach it. Each op is tested only against the parts in its
// cells, not against every part.
void TRecordCanvas::render(const RasterWindow& w, std::span<const TRect> parts) const {
    const int64_t x0 = std::max<int64_t>(w.ox, 0), y0 = std::max<int64_t>(w.oy, 0);
    const int64_t x1 = std::min<int64_t>(w.ox + w.width, width_);
    const int64_t y1 = std::min<int64_t>(w.oy + w.height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    // The parts within the window, and the window over their bounds.
    std::vector<TRect> in;
    int64_t bl = x1, bt = y1, br = x0, bb = y0;
    for (const TRect& p : parts) {
        const int64_t l = std::max<int64_t>(p.Left, x0), t = std::max<int64_t>(p.Top, y0);
        const int64_t r = std::min<int64_t>(p.Right, x1), b = std::min<int64_t>(p.Bottom, y1);
        if (l >= r || t >= b) continue;
        in.push_back({int(l), int(t), int(r), int(b)});
        bl = std::min(bl, l);
        bt = std::min(bt, t);
        br = std::max(br, r);
        bb = std::max(bb, b);
    }
    if (in.empty()) return;
    auto windowOver = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
        RasterWindow part = w;
        part.pixels = w.row(t - w.oy) + (l - w.ox);
        part.width = int(r - l);
        part.height = int(b - t);
        part.ox = l;
        part.oy = t;
        return part;
    };
    const RasterWindow all = windowOver(bl, bt, br, bb);
    // Which parts lie in each cell of a grid over the bounds: an operation
    // is looked for only among the parts of the cells it reaches.
    constexpr int64_t cell = 32;
    // Example: bounds 100 wide and 40 tall give 4 columns and 2 rows, so 8 cells and 9 entries in
    // start.
    const int64_t cols = (br - bl + cell - 1) / cell, rows = (bb - bt + cell - 1) / cell;
    auto cellsOf = [&](const TRect& r, auto&& each) {
        // Right - 1 and Bottom - 1 are used because those edges are exclusive. A part ending
        // exactly on a cell edge does not reach the next cell.
        for (int64_t cy = (r.Top - bt) / cell; cy <= (r.Bottom - 1 - bt) / cell; ++cy)
            for (int64_t cx = (r.Left - bl) / cell; cx <= (r.Right - 1 - bl) / cell; ++cx)
                each(size_t(cy * cols + cx));
    };
    // The parts of cell c are at[start[c]] to at[start[c + 1]].
    std::vector<uint32_t> start(size_t(cols * rows) + 1, 0);
    for (const TRect& r : in) cellsOf(r, [&](size_t c) { ++start[c + 1]; });
    // The prefix sum turns the count for each cell into its offset in at.
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<uint16_t> at(start.back());
    {
        // next is the write cursor for each cell, starting at that cell's offset.
        std::vector<uint32_t> next(start.begin(), start.end() - 1);
        for (size_t k = 0; k < in.size(); ++k)
            cellsOf(in[k], [&](size_t c) { at[next[c]++] = uint16_t(k); });
    }
    auto overlaps = [](const Op& op, const TRect& r) {
        return op.left < r.Right && op.right > r.Left && op.top < r.Bottom && op.bottom > r.Top;
    };
    // Start at the last fill that covers the bounds; before it nothing shows.
    size_t first = ops_.size();
    while (first > 0) {
        const Op& op = ops_[first - 1];
        if (op.kind == Kind::Fill && op.left <= bl && op.top <= bt && op.right >= br &&
            op.bottom >= bb)
            break;
        --first;
    }
    if (first == 0)
        for (const TRect& r : in) rasterFill(all, r, clWhite);
    else
        --first;
    std::vector<uint16_t> hit;
    for (size_t i = first; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        // The cell range of the op is clamped to the bounds, so it never indexes outside the grid.
        if (op.right <= bl || op.bottom <= bt || op.left >= br || op.top >= bb) continue;
        hit.clear();
        const int64_t c0 = (std::max(op.left, bl) - bl) / cell;
        const int64_t c1 = (std::min(op.right, br) - 1 - bl) / cell;
        const int64_t r0 = (std::max(op.top, bt) - bt) / cell;
        const int64_t r1 = (std::min(op.bottom, bb) - 1 - bt) / cell;
        for (int64_t cy = r0; cy <= r1; ++cy)
            for (int64_t cx = c0; cx <= c1; ++cx)
                for (uint32_t j = start[size_t(cy * cols + cx)];
                     j < start[size_t(cy * cols + cx) + 1]; ++j)
                    if (overlaps(op, in[at[j]]) &&
                        std::find(hit.begin(), hit.end(), at[j]) == hit.end())
                        hit.push_back(at[j]);
        if (hit.empty()) continue;
        // Fills and pictures may be large: drawn only where parts are. The
        // other operations are small, and drawn whole.
        if (op.kind == Kind::Fill || op.kind == Kind::Picture) {
            for (uint16_t k : hit)
                replay(op, windowOver(in[k].Left, in[k].Top, in[k].Right, in[k].Bottom));
        } else {
            // Small ops are replayed into the window over the whole bounds, not once per part.
            replay(op, all);
        }
    }
}

// Coordinates off the surface return clInvalid. Otherwise the pixel comes from a tile-sized render
// aligned to multiples of tile, reused until an add or setSize marks it stale. For a tile of 64,
// (130, 70) renders the tile at (128, 64) and reads index 6 * 64 + 2.
TColor TRecordCanvas::Pixels(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clInvalid;
    const int tx = x - x % tile, ty = y - y % tile;
    if (!tileValid_ || tx != tileX_ || ty != tileY_) {
        tilePixels_.assign(size_t(tile) * tile, 0);
        render({tilePixels_.data(), tile, tile, size_t(tile), tx, ty});
        tileX_ = tx;
        tileY_ = ty;
        tileValid_ = true;
    }
    return colorOf(tilePixels_[size_t(y - ty) * tile + size_t(x - tx)]);
}

} // namespace vx::ui
