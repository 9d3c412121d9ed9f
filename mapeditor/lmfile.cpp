/*
 * Reads, parses and writes landmark files, each a fixed header followed by records of the size
 * that header names, held in a table of at most lmCapacity records. readLandmarkFile reads the
 * header first to learn the record size, then reads only enough bytes for lmCapacity records and
 * hands them to parseLandmarkFile. landmarkFileBytes lays the table back out the same way, and
 * saveLandmarkFile writes it in one step. Records are addressed from 1 through rec.
 */
#include "lmfile.h"

#include "support/errors.h"
#include "support/fileio.h"

#include <algorithm>
#include <cstring>

namespace vx {

Tlm lmfile{};
Tlm cpylm{};

landmark& Tlm::rec(int i) {
    // Record numbers are 1-based, so rec(1) is recs[0].
    checkRange(i, 1, lmCapacity, "landmark record");
    return recs[i - 1];
}

const landmark& Tlm::rec(int i) const {
    checkRange(i, 1, lmCapacity, "landmark record");
    return recs[i - 1];
}

Tlm parseLandmarkFile(const std::string& bytes, const std::string& name) {
    constexpr size_t headSize = sizeof(landmarkhead);
    if (bytes.size() < headSize)
        throw LandmarkFileRefused("\"" + name + "\" is not a landmark file: it holds " +
                                  std::to_string(bytes.size()) +
                                  " bytes, less than its 100-byte header.");
    Tlm t{};
    std::memcpy(&t.head, bytes.data(), headSize);
    const size_t recsize = t.head.recsize;
    if (recsize == 0)
        throw LandmarkFileRefused("\"" + name +
                                  "\" is not a landmark file: its header gives record size 0.");
    // Bytes short of a whole record are dropped: with a 100-byte header and recsize 63, a 236-byte
    // file gives (236-100)/63 = 2 records.
    const size_t n = std::min<size_t>((bytes.size() - headSize) / recsize, lmCapacity);
    t.head.count = static_cast<uint16_t>(n);
    for (size_t i = 0; i < n; ++i)
        std::memcpy(&t.recs[i], bytes.data() + headSize + i * recsize,
                    std::min(recsize, sizeof(landmark)));
    return t;
}

Tlm readLandmarkFile(const std::string& path) {
    // Only the first 512 records matter, so a huge file is never read whole.
    std::string head = readFileBytes(path, sizeof(landmarkhead));
    size_t limit = sizeof(landmarkhead);
    // A file shorter than the header gets no record budget, and the parse then refuses it.
    if (head.size() == sizeof(landmarkhead)) {
        uint16_t recsize;
        std::memcpy(&recsize, head.data() + offsetof(landmarkhead, recsize), sizeof recsize);
        limit += static_cast<size_t>(recsize) * lmCapacity;
    }
    return parseLandmarkFile(readFileBytes(path, limit), path);
}

std::string landmarkFileBytes(const Tlm& t) {
    // A table that never came from a file (landmarks added or pasted before
    // any load) has record size 0; its records are written at their own 63
    // bytes, so the saved file holds them and reads back.
    const size_t recsize = t.head.recsize != 0 ? t.head.recsize : sizeof(landmark);
    const int n = std::min<int>(t.head.count, lmCapacity);
    std::string out(sizeof(landmarkhead) + n * recsize, '\0');
    landmarkhead h = t.head;
    h.count = static_cast<uint16_t>(n);
    // The header saved states the record size actually used, so the file reads back.
    h.recsize = static_cast<uint16_t>(recsize);
    std::memcpy(out.data(), &h, sizeof h);
    for (int i = 0; i < n; ++i)
        std::memcpy(out.data() + sizeof h + i * recsize, &t.recs[i],
                    std::min(recsize, sizeof(landmark)));
    return out;
}

void saveLandmarkFile(const std::string& path, const Tlm& t) {
    writeFileAtomic(path, landmarkFileBytes(t));
}

int64_t landmarkRecordsIn(int64_t fileSize, unsigned recsize) {
    constexpr int64_t headSize = sizeof(landmarkhead);
    // A zero record size or a file shorter than the header counts as no records, which also keeps
    // the division safe from zero.
    if (recsize == 0 || fileSize < headSize) return 0;
    return (fileSize - headSize) / recsize;
}

std::string lmCountCappedMessage(const std::string& path, int64_t records) {
    return "file " + path + " holds " + std::to_string(records) + " records; only the first " +
           std::to_string(lmCapacity) + " are loaded.";
}

} // namespace vx
