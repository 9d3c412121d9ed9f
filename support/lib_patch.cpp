/*
 * Opens files with the desktop's default application through GIO, and activates or de-activates a
 * patch folder by copying its files into the folder above it or deleting them there. openDocument
 * uses a test override when one is set, and the runCommand variants all pass only the program path
 * to it. applyPatchFolder takes names from "patchfilelist.txt" when the folder has one, else from
 * a listing of the folder. Each name must pass, in order, the inside-path check, the protection
 * list, the patch-side link check and the simulator-side link check; a refusal shows a message and
 * skips only that entry. Last, a "<folder>.act" record beside the folder is written on activation
 * or removed on de-activation.
 */
#include "lib_patch.h"
#include "stringlist.h"

#include "dialogs.h"
#include "errors.h"
#include "fileio.h"
#include "helpers.h"
#include "lib_dirsearch.h"
#include "lib_files.h"
#include "lib_strings.h"

#include <cerrno>
#include <cstring>
#include <gio/gio.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vx {

namespace {

// A function-local static, so the override exists on first use and is shared by openDocument and
// setDocumentOpenerForTesting; it starts empty, which selects desktopOpen.
std::function<bool(const std::string&)>& openerOverride() {
    static std::function<bool(const std::string&)> fn;
    return fn;
}

bool desktopOpen(const std::string& target) {
    // Empty or missing paths return false without asking GIO to launch anything.
    if (target.empty() || !g_file_test(target.c_str(), G_FILE_TEST_EXISTS)) return false;
    GFile* file = g_file_new_for_path(target.c_str());
    // The default handler is looked up by URI, so the path is turned into a file URI first; any
    // GError is freed and only the success flag is returned.
    char* uri = g_file_get_uri(file);
    g_object_unref(file);
    GError* err = nullptr;
    bool ok = g_app_info_launch_default_for_uri(uri, nullptr, &err);
    g_free(uri);
    if (err) g_error_free(err);
    return ok;
}

// Lines ended by CR LF, LF or CR.
std::vector<std::string> readLines(const std::string& path) {
    // Uses the same size limit and file kind as TStringList::LoadFromFile.
    return splitLines(readWholeFile(path, listFileMaxBytes, listFileKind));
}

// The text after the last "/" or "\" of dir.
std::string lastName(const std::string& dir) {
    auto at = dir.find_last_of("/\\");
    // Example: "games/patches/hires" gives "hires"; a name with no separator comes back whole, and
    // a trailing separator gives an empty string.
    return at == std::string::npos ? dir : dir.substr(at + 1);
}

std::string unsafePathMessage(const std::string& name) {
    return "Not processing file: " + name +
           " - an absolute path or \"..\" would reach outside the simulator's folder";
}

std::string outsideLinkMessage(const std::string& name) {
    return "Not processing file: " + name + " - it is a link that leads outside the patch folder";
}

std::string outsideGameMessage(const std::string& name) {
    return "Not processing file: " + name + " - a link in the simulator's folder leads outside it";
}

// The simulator's side of an entry is checked too: a link there (to the
// file, or to a folder on its path) must not get a copy or a deletion
// outside the simulator's folder.
bool refusedInGame(const std::string& parent, const std::string& name, const std::string& shown) {
    // Returns true, after showing the message, only when reachesOutside reports the entry; callers
    // then skip it.
    if (!reachesOutside(parent, name)) return false;
    ShowMessage(outsideGameMessage(shown));
    return true;
}

} // namespace

bool openDocument(const std::string& target) {
    // A set override takes every call; the desktop opener is used only while it is empty.
    if (openerOverride()) return openerOverride()(target);
    return desktopOpen(target);
}

void setDocumentOpenerForTesting(std::function<bool(const std::string&)> opener) {
    openerOverride() = std::move(opener);
}

void runCommandMsg(const void*, const std::string& program, const std::string&,
                   const std::string&) {
    // commandFailedMsg is shown only when the opener reports false.
    if (!openDocument(program)) ShowMessage(commandFailedMsg);
}

void runCommand(const void*, const std::string& program, const std::string&, const std::string&) {
    openDocument(program);
}

bool runCommandOk(const void*, const std::string& program, const std::string&) {
    return openDocument(program);
}

bool runCommandOk2(const void* owner, const std::string& program, const std::string& parameters) {
    return runCommandOk(owner, program, parameters);
}

std::string protectionMessage(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical Halvory files if you want this file processed. "
           "It may render your game unusable...";
}

bool isProtected(const std::string& name, const std::string& list) {
    // Both sides are lower-cased and matched as a substring, so "HALVORY.VOL" counts, and so does
    // any piece of a listed name, such as "ory.vol"; an empty name never counts.
    return !name.empty() && lowerAscii(list).find(lowerAscii(name)) != std::string::npos;
}

void logPatchActive(const std::string& path) {
    const std::string line = "patch activated from path:" + path + " at time:" + stampNow() + "\n";
    try {
        // A failed write is re-thrown as FileError with an "Input/output error: " prefix in front
        // of the original text.
        writeFileAtomic(path, line);
    } catch (const FileError& e) {
        throw FileError(std::string("Input/output error: ") + e.what());
    }
}

void copyFileBlocks(const std::string& src, const std::string& dst, bool failIfExists) {
    // When failIfExists is set and dst already exists, it returns quietly and dst is left as it
    // was.
    if (failIfExists && existsAsFile(dst)) return;
    SafeFileWriter out(dst, SafeFileWriter::OtherNames::refuse);
    copyFileThrough(src, out);
    // If copyFileThrough throws, commit is never reached, which is how dst stays untouched on
    // failure.
    out.commit();
}

void applyPatchFolder(const std::string& dir, bool activate, bool protectCritical) {
    // Its ".." would be the parent of the folder the link leads to.
    if (parentIsElsewhere(dir)) {
        ShowMessage("Not processing folder: " + dir +
                    " - it is a link that leads outside the simulator's folder");
        return;
    }
    // The simulator's folder is reached through "..", which is why parentIsElsewhere has to be
    // checked first.
    const std::string parent = dir + "/" + "..";
    const std::string listFile = dir + "/" + "patchfilelist.txt";
    if (existsAsFile(listFile)) {
        for (const std::string& item : readLines(listFile)) {
            // List lines are taken as written; bare "." and ".." lines are skipped.
            if (item == "." || item == "..") continue;
            // The file the line names, however it is spelt ("./a", "a/", "a//b").
            const std::string name = plainRelativePath(item);
            // Lines that reduce to nothing, such as blank lines, are skipped.
            if (name.empty()) continue;
            if (!staysInside(name)) {
                ShowMessage(unsafePathMessage(item));
                continue;
            }
            // List mode checks against protectListed, which also names "lowres.vol" and
            // "action.bmp"; folder mode checks against protectAll.
            if (protectCritical && isProtected(name, protectListed)) {
                ShowMessage(protectionMessage(item));
                continue;
            }
            if (leadsOutside(dir, name)) {
                ShowMessage(outsideLinkMessage(item));
                continue;
            }
            if (refusedInGame(parent, name, item)) continue;
            if (activate) {
                // Activation copies only files present in the patch folder, and de-activation
                // deletes only files present in the simulator's folder; the result of unlink is
                // not checked.
                if (existsAsFile(dir + "/" + name))
                    copyIfExists(dir + "/" + name, parent + "/" + name, false);
            } else if (existsAsFile(parent + "/" + name)) {
                ::unlink((parent + "/" + name).c_str());
            }
        }
    } else {
        // Unlike list mode, the entries from the listing are copied or deleted without a first
        // check that the file exists.
        for (const DirEntry& e : dirSearch(dir + "/" + "*.*")) {
            if (e.name == "." || e.name == "..") continue;
            if (protectCritical && isProtected(e.name, protectAll)) {
                ShowMessage(protectionMessage(e.name));
                continue;
            }
            if (leadsOutside(dir, e.name)) {
                ShowMessage(outsideLinkMessage(e.name));
                continue;
            }
            if (refusedInGame(parent, e.name, e.name)) continue;
            if (activate)
                copyIfExists(dir + "/" + e.name, parent + "/" + e.name, false);
            else
                ::unlink((parent + "/" + e.name).c_str());
        }
    }
    // The patch's batch file ("patchon.bat" / "patchoff.bat") is meant for a
    // command interpreter this platform does not have, so it is not started.
    const std::string act = parent + "/" + lastName(dir) + ".act";
    // The record's own name goes through the simulator-side link check; a refusal returns before
    // anything is written or deleted.
    if (refusedInGame(parent, lastName(dir) + ".act", lastName(dir) + ".act")) return;
    // Example: dir "sim/hires" gives the record "sim/hires/../hires.act"; activation replaces it
    // with a fresh timestamp line.
    if (activate)
        logPatchActive(act);
    else if (existsAsFile(act))
        ::unlink(act.c_str());
}

} // namespace vx
