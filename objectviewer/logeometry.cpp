/*
 * Converts pointer pixels to positions in feet and back, builds and turns the closed five-point
 * outlines drawn for objects, and sizes object footprints on screen. Pixels become feet by taking
 * the image centre off, multiplying by the zoom scale and turning by the view angle; feet become
 * pixels by turning by that same angle, dividing by the scale and adding the centre. Every turn
 * goes through one cache keyed by the exact bits of angle and point. Integer sums that leave the
 * 32-bit range raise RangeError.
 */
#include "logeometry.h"

#include "support/errors.h"
#include "support/rtlconv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace vx {

namespace {

constexpr long double piL = 3.141592653589793238462643383279502884L;
constexpr long double degToRad = piL / 180.0L;

// Adding in 64 bits cannot overflow, so the range check sees the true sum: INT32_MAX plus 1 throws
// rather than wrapping.
int32_t sum32(int64_t a, int64_t b) {
    const int64_t s = a + b;
    if (s < INT32_MIN || s > INT32_MAX)
        throw RangeError("Range check error: " + std::to_string(s) +
                         " does not fit a 32-bit integer");
    return static_cast<int32_t>(s);
}

} // namespace

// Feet per pixel: pixToFtAxis multiplies by it and feetToScreen divides by it.
double zoomScale(int magPosition) {
    return magPosition / zoomDiv;
}

int32_t imgCenter(int32_t size) {
    return size / 2;
}

double pixToFtAxis(int32_t coord, int32_t center, double scale) {
    return scale * (double(coord) - double(center));
}

// Rounded to a whole number: (3, 4) gives 5 and (1, 1) gives 1.
double ptDistance(double a, double b) {
    return std::rint(std::sqrt(a * a + b * b)); // nearbyint's result, faster
}

long double sinDeg(long double angle, long double r) {
    return std::sin(angle * degToRad) * r;
}

long double cosDeg(long double angle, long double r) {
    return std::cos(angle * degToRad) * r;
}

long double angleDeg(double a, double b) {
    // The test also catches -0.0, so a zero a with a negative b gives close to 180 whatever the
    // sign of the zero, where atan2 alone would split it into 180 and -180.
    const long double a1 = a == 0.0 ? 0.001L : static_cast<long double>(a);
    return std::atan2(a1, static_cast<long double>(b)) * 180.0L / piL;
}

namespace {

// The turns worked out so far, by the bits of their inputs. A turn costs an
// 80-bit arc tangent, sine and cosine; a view shows many objects of the same
// rotation and size, and a new magnification moves no position in feet.
struct TurnKey {
    uint64_t angle, a, b;
    bool operator==(const TurnKey&) const = default;
};

struct TurnKeyHash {
    size_t operator()(const TurnKey& k) const {
        uint64_t h = k.angle * 0x9E3779B97F4A7C15u;
        h = (h ^ (h >> 29) ^ k.a) * 0xBF58476D1CE4E5B9u;
        h = (h ^ (h >> 31) ^ k.b) * 0x94D049BB133111EBu;
        return size_t(h ^ (h >> 32));
    }
};

uint64_t bitsOf(double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

} // namespace

void rotatePtInPlace(TPoint& p, double angle, double a, double b) {
    // Static, so shared by every call, and keyed by bits: 0.0 and -0.0 are different entries.
    static std::unordered_map<TurnKey, TPoint, TurnKeyHash> turns;
    const TurnKey key{bitsOf(angle), bitsOf(a), bitsOf(b)};
    if (const auto it = turns.find(key); it != turns.end()) {
        p = it->second;
        return;
    }
    const long double theta = angleDeg(a, b);
    const double r = ptDistance(a, b);
    const int32_t x = roundToInt(cosDeg(theta + angle, r));
    const int32_t y = roundToInt(sinDeg(theta + angle, r));
    // Enough for several views of the largest file; then it starts afresh.
    if (turns.size() >= 65536) turns.clear();
    turns.emplace(key, TPoint{x, y});
    p = {x, y};
}

TPoint rotatePt(double angle, double a, double b) {
    TPoint p{};
    rotatePtInPlace(p, angle, a, b);
    return p;
}

tmyrect makeRectPoly(int32_t a, int32_t b) {
    // Negated through sum32, so a or b equal to INT32_MIN throws instead of overflowing. Example:
    // a = 2, b = 3 gives (-2,3), (2,3), (2,-3), (-2,-3) and (-2,3) again.
    const int32_t na = sum32(0, -int64_t(a)), nb = sum32(0, -int64_t(b));
    return {{{na, b}, {a, b}, {a, nb}, {na, nb}, {na, b}}};
}

tmyrect rotatePoly(const tmyrect& poly, double angle) {
    tmyrect out = poly;
    // Each corner is turned from the unchanged input; the fifth point is then copied from the
    // first so the outline stays closed.
    for (int i = 0; i < 4; ++i) rotatePtInPlace(out.p[i], angle, poly.p[i].X, poly.p[i].Y);
    out.p[4] = out.p[0];
    return out;
}

tmyrect movePoly(int32_t dx, int32_t dy, const tmyrect& poly) {
    tmyrect out = poly;
    for (int i = 0; i < 4; ++i) out.p[i] = {sum32(poly.p[i].X, dx), sum32(poly.p[i].Y, dy)};
    out.p[4] = out.p[0];
    return out;
}

int iconHalfSize(int imgszPosition) {
    return imgszPosition / 2;
}

double lmRotOf(const LoViewState& v) {
    return v.rotLmFlag && v.lmRota ? *v.lmRota : 0.0;
}

int32_t viewAngle(double lmRot, double manRot) {
    // The remainder keeps the sign: 350.4 plus 20 rounds to 370 and gives 10, while -30 stays -30.
    return roundToInt(lmRot + manRot) % 360;
}

TPoint feetToScreen(const LoViewState& v, double x, double y) {
    const TPoint r = rotatePt(viewAngle(lmRotOf(v), v.manRot), x, y);
    const double s = zoomScale(v.magPosition);
    return {sum32(imgCenter(v.imgWidth), roundToInt(r.X / s)),
            sum32(imgCenter(v.imgHeight), roundToInt(r.Y / s))};
}

txpoint pixToFt(const LoViewState& v, int32_t X, int32_t Y) {
    const double s = zoomScale(v.magPosition);
    const int32_t a = roundToInt(pixToFtAxis(X, imgCenter(v.imgWidth), s));
    const int32_t b = roundToInt(pixToFtAxis(Y, imgCenter(v.imgHeight), s));
    const TPoint f = rotatePt(viewAngle(lmRotOf(v), v.manRot), a, b);
    return {f.X, f.Y};
}

namespace {

// The decimal number of text from pos on, blanks before it skipped: the
// digits up to the first that is not one.
long long leadingNumber(const std::string& text, size_t pos, const std::string& name) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Only digits count, so a sign or a blank straight after "ft:" plus digits is fine but "ft:-5"
    // throws.
    size_t end = pos;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == pos) throw ConvertError("\"" + name + "\" has no footprint size");
    return StrToInt(text.substr(pos, end - pos));
}

} // namespace

std::pair<int32_t, int32_t> objFootprint(int cls, const std::string& name, int magPosition,
                                         int objcorPosition) {
    const double s = zoomScale(magPosition);
    // Classes outside 6 to 9 get a fixed 27 by 62 feet, shrunk a further 1.5 times.
    if (cls < 6 || cls > 9) return {roundToInt(27 / (s * 1.5)), roundToInt(62 / (s * 1.5))};
    // A name without a size counts as 13 by 13 feet; "hut ft:20x10" gives width 20 and height 10.
    const std::string text = name.find("ft:") == std::string::npos ? name + " ft:13x13" : name;
    const size_t at = text.find("ft:") + 3;
    const size_t x = text.find('x', at);
    if (x == std::string::npos) throw ConvertError("\"" + name + "\" has no footprint size");
    const long double w = static_cast<long double>(leadingNumber(text, at, name));
    const long double h = static_cast<long double>(leadingNumber(text, x + 1, name));
    // Grows from 1 at position 0 to just under 2 at position 100.
    const long double factor = objcorPosition / 100.001L + 1;
    // At least 1, then within 3000 pixels: 3000 gives 0.
    auto half = [&](long double feet) {
        // With a scale of 0.5 and factor 1, 13 feet give 26; a result of 0 is raised to 1 before
        // the remainder.
        return std::max<int32_t>(roundToInt((feet / s) * factor), 1) % 3000;
    };
    return {half(w), half(h)};
}

} // namespace vx
