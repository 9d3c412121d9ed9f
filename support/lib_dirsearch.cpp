/*
 * Matches names against "?" and "*" masks, lists a folder's entries with the attributes callers
 * test, and decides whether relative paths stay inside a folder. staysInside and plainRelativePath
 * judge only the spelling; the other checks resolve paths with realpath through resolved(), where
 * an empty string means failure and each caller decides what that failure means. reachesOutside
 * also follows the last element's link chain by hand, so it can judge a link whose target does not
 * exist yet.
 */
#include "lib_dirsearch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

bool globMatch(const std::string& name, const std::string& pattern) {
    // Greedy matching with one back-track point: linear for the usual masks.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars match an empty rest, so "a*" matches "a"; any other leftover pattern means
    // the name ended too soon.
    return p == pattern.size();
}

std::vector<DirEntry> dirSearch(const std::string& pattern) {
    std::vector<DirEntry> out;
    auto slash = pattern.rfind('/');
    // The folder keeps its trailing "/", so folder + name below is the entry's path; without one
    // the search runs in "." on bare names.
    std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (!globMatch(name, mask)) continue;
        std::string full = folder + name;
        struct stat st, lst;
        if (::stat(full.c_str(), &st) != 0) continue; // a link that leads nowhere
        DirEntry ent;
        ent.name = name;
        ent.size = static_cast<int64_t>(st.st_size);
        ent.isDir = S_ISDIR(st.st_mode);
        ent.isPlain = S_ISREG(st.st_mode);
        // The stat above already followed the link, so the link flag needs lstat.
        ent.isLink = ::lstat(full.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
        ent.writable = ::access(full.c_str(), W_OK) == 0;
        out.push_back(std::move(ent));
    }
    closedir(d);
    return out;
}

bool staysInside(const std::string& path) {
    if (!path.empty() && path[0] == '/') return false;
    size_t start = 0;
    // Running to start == size also checks the element after a final "/": "a/.." and ".." fail,
    // while "..a" and an empty path pass.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string plainRelativePath(const std::string& path) {
    std::string out;
    // A leading "/" is kept, so "/a" stays "/a"; separators go only between kept elements.
    size_t start = path.empty() || path[0] != '/' ? 0 : 1;
    if (start == 1) out = "/";
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (!part.empty() && part != ".") {
            if (!out.empty() && out.back() != '/') out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

namespace {

// full (resolved) is base or lies below it.
bool isWithin(const std::string& base, const std::string& full) {
    // The byte after the prefix must be "/", so "/w/outer" is not within "/w/out"; the root
    // already ends in one.
    return full.compare(0, base.size(), base) == 0 &&
           (full.size() == base.size() || base == "/" || full[base.size()] == '/');
}

std::string resolved(const std::string& path) {
    char* r = ::realpath(path.c_str(), nullptr);
    std::string out = r ? r : "";
    std::free(r);
    return out;
}

// realpath failed because something on the way is not there (errno as it left it).
bool missing() {
    // This is only meaningful straight after the failing realpath, before anything else sets
    // errno.
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace

bool leadsOutside(const std::string& folder, const std::string& rel) {
    const std::string base = resolved(folder), full = resolved(folder + "/" + rel);
    // If either path fails to resolve, for example because rel does not exist, the result is
    // false.
    return !base.empty() && !full.empty() && !isWithin(base, full);
}

bool reachesOutside(const std::string& folder, const std::string& rel) {
    const std::string base = resolved(folder);
    // When folder cannot be resolved, only a missing folder is harmless; any other failure counts
    // as outside.
    if (base.empty()) return !missing(); // nothing there: nothing can be put there
    std::string path = folder + "/" + rel;
    // Each pass resolves path's folder, checks folder/name against base, and follows name if it is
    // a link; 40 passes count as a loop. Example: out/f linking to "../g" becomes /w/out/../g,
    // whose folder resolves to /w, and /w/g lies outside /w/out.
    for (int hops = 0; hops < 40; ++hops) {
        const auto slash = path.find_last_of('/');
        const std::string dir = resolved(slash == 0 ? "/" : path.substr(0, slash));
        if (dir.empty()) return false; // no such folder: nothing can be put there
        const std::string name = path.substr(slash + 1);
        if (name == "." || name == "..") {
            const std::string full = resolved(path);
            return full.empty() ? !missing() : !isWithin(base, full);
        }
        const std::string full = (dir == "/" ? "" : dir) + "/" + name;
        if (!isWithin(base, full)) return true;
        struct stat st;
        // A missing or non-link last element ends the chain inside base.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(full.c_str(), link.data(), link.size());
        if (n <= 0) return true;
        link.resize(static_cast<size_t>(n));
        // A relative target is joined to the resolved folder that holds the link.
        path = link[0] == '/' ? link : dir + "/" + link;
    }
    return true;
}

bool parentIsElsewhere(const std::string& dir) {
    const std::string plain = plainRelativePath(dir);
    const auto slash = plain.find_last_of('/');
    const std::string last = slash == std::string::npos ? plain : plain.substr(slash + 1);
    if (last.empty() || last == "..") return false; // no name that could be a link
    const std::string holder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : plain.substr(0, slash));
    // Example: for "a/b" with b a link to /x/y, up is /x while expected is a, so the result is
    // true.
    const std::string up = resolved(dir + "/.."), expected = resolved(holder);
    return !up.empty() && !expected.empty() && up != expected;
}

bool liesInFolder(const std::string& folder, const std::string& path) {
    const std::string base = resolved(folder.empty() ? "." : folder), full = resolved(path);
    return !base.empty() && !full.empty() && isWithin(base, full);
}

bool existsAsFile(const std::string& path) {
    struct stat st;
    // Because stat follows links, a broken link fails, while a pipe or device counts as a file.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace vx
