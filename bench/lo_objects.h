// The object table the viewer benchmarks draw: classes with and without
// icons, every rotation, some hidden, spread over 2000 x 2400 feet.
#pragma once

#include "support/records.h"

#include <cstdint>

namespace vxbench {

inline void fillBenchObjects(vx::TLOtab& t, int count) {
    t = vx::TLOtab{};
    const int classes[] = {5, 6, 7, 8, 9, 19};
    for (int i = 0; i < count; ++i) {
        vx::LOobject& o = t.objs[i];
        o.loid.at(1) = uint8_t(classes[i % 6]);
        o.loid.at(2) = uint8_t(i % 10);
        o.x = float((i * 37) % 2000 - 1000);
        o.y = float((i * 53) % 2400 - 1200);
        o.rota = float(i % 360);
        o.hide = i % 9 == 0 ? 3 : 0;
    }
    t.head.count = uint16_t(count);
}

} // namespace vxbench
