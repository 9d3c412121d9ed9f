// The floor of a first load, run as a process of its own so it starts as
// fresh as the program does: reads a JPEG file and decodes it into memory
// fresh from the system, of the kind the program's pictures get, and prints
// the milliseconds that took.
#include "jpeg_floor.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.jpg\n", argv[0]);
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return 1;
    const auto out = vxbench::decodeJpegFresh(bytes, vxbench::decodedBytes(bytes));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.3f\n", ms);
    return out->get() ? 0 : 1;
}
