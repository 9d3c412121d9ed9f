// The floor of the object view's goals: the least any program must do to
// show the view's picture, written apart from the program (no header or
// function of it is used here). Everything that stays the same while the
// user works (each object's footprint corners, its colours) is worked out
// once when the floor starts; each frame is then plain double-precision
// loops: every object's position turned and scaled, its outline, centre
// pixel and corner dots written into a raster of the shown area.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vxplain {

// The view as shown: its settings and the part of the image on the screen.
struct Scene {
    int magPosition = 64;            // feet per pixel: magPosition / 20
    int imgWidth = 0, imgHeight = 0; // the whole image; its centre is the origin
    int viewAngle = 0;               // whole degrees every position turns by
    bool rotLm = false;              // footprints turn by rota + lmRot + manRot, else by rota
    double lmRot = 0, manRot = 0;
    int left = 0, top = 0, width = 0, height = 0; // the shown area on the image
    int objcorPosition = -51;                     // the box-size bar
    int selected = -1;                            // the selected object, -1 for none
    int group = 0;                                // the first `group` objects follow the pointer
};

struct Object {
    int cls = 0, type = 0;
    float x = 0, y = 0, rota = 0;
    bool hidden = false;
};

// The file the viewer benchmarks show: classes with and without icons, every
// rotation, some hidden, spread over 2000 x 2400 feet.
inline std::vector<Object> benchObjects(int count) {
    std::vector<Object> v(size_t(std::max(count, 0)));
    const int classes[] = {5, 6, 7, 8, 9, 19};
    for (int i = 0; i < count; ++i) {
        Object& o = v[size_t(i)];
        o.cls = classes[i % 6];
        o.type = i % 10;
        o.x = float((i * 37) % 2000 - 1000);
        o.y = float((i * 53) % 2400 - 1200);
        o.rota = float(i % 360);
        o.hidden = i % 9 == 0;
    }
    return v;
}

// Width x length in feet of the objects of classes 6 to 9 that have a size
// in their name, types 0 to 17; every other one of these classes is 13 x 13.
inline void namedSize(int cls, int type, int& w, int& h) {
    struct Size {
        int cls, type, w, h;
    };
    static const Size sizes[] = {
        {6, 0, 7, 21},    {6, 1, 7, 19},   {6, 2, 7, 19},    {6, 3, 6, 14},    {6, 4, 7, 19},
        {6, 5, 18, 61},   {6, 6, 18, 78},  {6, 7, 12, 44},   {6, 8, 12, 44},   {6, 9, 16, 39},
        {6, 10, 12, 44},  {6, 11, 2, 3},   {6, 12, 12, 44},  {6, 13, 12, 45},  {6, 14, 12, 45},
        {6, 15, 12, 30},  {6, 16, 12, 30}, {6, 17, 10, 10},  {7, 0, 12, 45},   {7, 1, 12, 45},
        {7, 2, 12, 12},   {7, 3, 12, 12},  {7, 4, 12, 12},   {7, 5, 10, 10},   {7, 6, 30, 22},
        {7, 7, 30, 22},   {7, 8, 10, 10},  {8, 1, 13, 10},   {8, 2, 14, 10},   {8, 4, 107, 19},
        {8, 5, 13, 10},   {8, 6, 38, 16},  {8, 7, 40, 200},  {8, 8, 40, 361},  {8, 9, 14, 10},
        {8, 10, 10, 10},  {9, 0, 51, 148}, {9, 1, 20, 20},   {9, 2, 175, 117}, {9, 3, 55, 94},
        {9, 4, 181, 109}, {9, 5, 10, 25},  {9, 6, 49, 110},  {9, 7, 62, 27},   {9, 8, 64, 28},
        {9, 9, 62, 27},   {9, 10, 62, 27}, {9, 11, 156, 98}, {9, 12, 2, 3},    {9, 13, 16, 12},
        {9, 14, 45, 10},  {9, 15, 12, 30}, {9, 16, 227, 43}, {9, 17, 10, 10}};
    w = h = 13;
    for (const Size& s : sizes)
        if (s.cls == cls && s.type == type) {
            w = s.w;
            h = s.h;
        }
}

// The scene drawn into a raster of the shown area (0xFFRRGGBB pixels).
class Floor {
public:
    Floor(const Scene& s, std::vector<Object> objects)
        : s_(s), objects_(std::move(objects)), px_(size_t(s.width) * size_t(s.height)) {
        scale_ = s.magPosition / 20.0;
        const double rad = s.viewAngle * (3.14159265358979323846 / 180.0);
        cos_ = std::cos(rad);
        sin_ = std::sin(rad);
        bool brushRed = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            const Object& o = objects_[i];
            Prepared p;
            int a = 0, b = 0;
            footprint(o, a, b);
            const double angle = s.rotLm ? double(o.rota) + s.lmRot + s.manRot : double(o.rota);
            const int corners[4][2] = {{-a, b}, {a, b}, {a, -b}, {-a, -b}};
            for (int k = 0; k < 4; ++k)
                turnExact(angle, corners[k][0], corners[k][1], p.dx[k], p.dy[k]);
            const bool selected = int(i) == s.selected;
            if (selected) brushRed = true;
            const Object* sel = s.selected >= 0 && size_t(s.selected) < objects_.size()
                                    ? &objects_[size_t(s.selected)]
                                    : nullptr;
            p.pen = o.hidden                                ? 0xFF008000u
                    : sel && o.x == sel->x && o.y == sel->y ? 0xFFFF0000u
                                                            : 0xFF0000FFu;
            p.dot0 = selected ? 0xFFFFFFFFu : 0xFF000000u;
            p.brush = brushRed ? 0xFFFF0000u : 0xFF00FF00u;
            prepared_.push_back(p);
        }
    }

    // One frame, the first `group` objects moved by (gx, gy) feet.
    void draw(double gx, double gy) { draw(gx, gy, px_.data(), size_t(s_.width)); }
    void draw(double gx, double gy, uint32_t* out, size_t stride) {
        out_ = out;
        stride_ = stride;
        for (int y = 0; y < s_.height; ++y)
            std::fill_n(out + size_t(y) * stride, s_.width, 0xFF808080u);
        const int cx = s_.imgWidth / 2, cy = s_.imgHeight / 2;
        const int m[5][2] = {{-2, 2}, {2, 2}, {2, -2}, {-2, -2}, {-2, 2}};
        for (int k = 0; k < 4; ++k)
            line(cx + m[k][0], cy + m[k][1], cx + m[k + 1][0], cy + m[k + 1][1], 0xFFFFFF00u);
        for (size_t i = 0; i < objects_.size(); ++i) {
            const Object& o = objects_[i];
            const Prepared& p = prepared_[i];
            const bool moved = int(i) < s_.group;
            int x = 0, y = 0;
            turn(double(o.x) + (moved ? gx : 0), double(o.y) + (moved ? gy : 0), x, y);
            const int sx = cx + int(std::rint(x / scale_)), sy = cy + int(std::rint(y / scale_));
            int px[4], py[4];
            for (int k = 0; k < 4; ++k) {
                px[k] = sx + p.dx[k];
                py[k] = sy + p.dy[k];
            }
            for (int k = 0; k < 4; ++k) line(px[k], py[k], px[(k + 1) % 4], py[(k + 1) % 4], p.pen);
            if (o.hidden) line(px[0], py[0], px[2], py[2], p.pen);
            put(sx, sy, 0xFFFFFF00u);
            dot(px[0], py[0], p.dot0, p.brush);
            dot(px[1], py[1], 0xFF00FF00u, p.brush);
        }
    }
    const uint32_t* pixels() const { return px_.data(); }

private:
    struct Prepared {
        int dx[4], dy[4]; // the footprint's corners around the object's position
        uint32_t pen, dot0, brush;
    };

    // Half sizes of the footprint in pixels.
    void footprint(const Object& o, int& a, int& b) const {
        if (o.cls < 6 || o.cls > 9) {
            a = int(std::rint(27 / (scale_ * 1.5)));
            b = int(std::rint(62 / (scale_ * 1.5)));
            return;
        }
        int w = 0, h = 0;
        namedSize(o.cls, o.type, w, h);
        const long double factor = s_.objcorPosition / 100.001L + 1;
        a = std::max(int(std::rint((static_cast<long double>(w) / scale_) * factor)), 1) % 3000;
        b = std::max(int(std::rint((static_cast<long double>(h) / scale_) * factor)), 1) % 3000;
    }
    // The vector (b, a) turned by angle degrees: its length rounded to whole
    // pixels first, as the view turns it.
    static void turnWith(long double angle, long double a, long double b, int& x, int& y) {
        const long double pi = 3.141592653589793238462643383279502884L;
        const long double theta = std::atan2(a == 0 ? 0.001L : a, b) * 180.0L / pi;
        const double r = std::rint(std::sqrt(double(a * a + b * b)));
        const long double t = (theta + angle) * (pi / 180.0L);
        x = int(std::rint(std::cos(t) * r));
        y = int(std::rint(std::sin(t) * r));
    }
    static void turnExact(double angle, int a, int b, int& x, int& y) {
        turnWith(angle, a, b, x, y);
    }
    // The per-frame turn of a position in feet, in double precision.
    void turn(double a, double b, int& x, int& y) const {
        const double theta = std::atan2(a == 0 ? 0.001 : a, b);
        const double r = std::rint(std::sqrt(a * a + b * b));
        const double c = std::cos(theta), s = std::sin(theta);
        x = int(std::rint((c * cos_ - s * sin_) * r));
        y = int(std::rint((s * cos_ + c * sin_) * r));
    }
    void put(int x, int y, uint32_t c) {
        x -= s_.left;
        y -= s_.top;
        if (x >= 0 && y >= 0 && x < s_.width && y < s_.height)
            out_[size_t(y) * stride_ + size_t(x)] = c;
    }
    // The pixels from (x0, y0) towards (x1, y1), the end left out: along the
    // longer axis one a step, the other rounded (halves away from the start).
    void line(int x0, int y0, int x1, int y1, uint32_t c) {
        const int l = s_.left, r = s_.left + s_.width, t = s_.top, b = s_.top + s_.height;
        if ((x0 < l && x1 < l) || (x0 >= r && x1 >= r) || (y0 < t && y1 < t) ||
            (y0 >= b && y1 >= b))
            return;
        const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
        const long long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        const long long n = std::max(ax, ay);
        const bool xMajor = ax >= ay;
        const long long dMaj = xMajor ? ax : ay, dMin = xMajor ? ay : ax;
        const int sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1, sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
        for (long long i = 0; i < n; ++i) {
            const long long q = i * dMin / dMaj, rem = i * dMin % dMaj;
            const long long step = q + (2 * rem >= dMaj ? 1 : 0);
            const long long mj = sMaj * i, mn = sMin * step;
            put(int(x0 + (xMajor ? mj : mn)), int(y0 + (xMajor ? mn : mj)), c);
        }
    }
    // A corner dot: the circle in the 4 x 4 pixels left and above of (x, y)
    // by 2, its 2 x 2 inside filled and its 12 rim pixels outlined.
    void dot(int x, int y, uint32_t rim, uint32_t fill) {
        static const char shape[4][5] = {".oo.", "oiio", "oiio", ".oo."};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (shape[r][c] != '.') put(x - 2 + c, y - 2 + r, shape[r][c] == 'o' ? rim : fill);
    }

    Scene s_;
    std::vector<Object> objects_;
    std::vector<Prepared> prepared_;
    std::vector<uint32_t> px_;
    uint32_t* out_ = nullptr;
    size_t stride_ = 0;
    double scale_ = 1, cos_ = 1, sin_ = 0;
};

// The scene as words of a command line, and back: the floor runs in a
// process of its own. The angles keep every bit.
inline std::vector<std::string> sceneArgs(const Scene& sc) {
    std::vector<std::string> a;
    for (int v : {sc.magPosition, sc.imgWidth, sc.imgHeight, sc.viewAngle, int(sc.rotLm), sc.left,
                  sc.top, sc.width, sc.height, sc.objcorPosition, sc.selected, sc.group})
        a.push_back(std::to_string(v));
    char buf[64];
    for (double v : {sc.lmRot, sc.manRot}) {
        std::snprintf(buf, sizeof buf, "%a", v);
        a.emplace_back(buf);
    }
    return a;
}
inline Scene sceneFromArgs(const std::vector<std::string>& a) {
    Scene sc;
    int rotLm = 0;
    int* ints[] = {&sc.magPosition, &sc.imgWidth,       &sc.imgHeight, &sc.viewAngle,
                   &rotLm,          &sc.left,           &sc.top,       &sc.width,
                   &sc.height,      &sc.objcorPosition, &sc.selected,  &sc.group};
    for (size_t i = 0; i < 12; ++i) *ints[i] = std::stoi(a.at(i));
    sc.rotLm = rotLm != 0;
    sc.lmRot = std::strtod(a.at(12).c_str(), nullptr);
    sc.manRot = std::strtod(a.at(13).c_str(), nullptr);
    return sc;
}

} // namespace vxplain
