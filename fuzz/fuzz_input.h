// Hands a fuzz input to a reader as the file it expects.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vxfuzz {

// One file per process, rewritten for each input, in a folder of the
// process's own that goes when it exits.
inline const std::string& inputPath() {
    struct Folder {
        std::string path;
        Folder() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "vx-fuzz-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) std::abort();
            path = tmpl;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    static const std::string path = folder.path + "/input";
    return path;
}

inline void writeInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(inputPath().c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

} // namespace vxfuzz
