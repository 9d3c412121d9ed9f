// The dialog service on screen: GTK message boxes and file choosers.
#include "application.h"
#include "gtk_peer.h"
#include "support/dialogs.h"

#include <string>

namespace vx::ui::gtk {

namespace {

// The window a dialog belongs to: the active one, else the form that was
// active last. Right after a pop-up menu or a file dialog no window of the
// program may be active yet, and a dialog without a parent shows at the
// screen's corner.
GtkWindow* ownerWindow() {
    // When activeWindow() gives none, the last-activated form is tried and then the main form,
    // each only if it has a visible widget.
    if (GtkWindow* w = activeWindow()) return w;
    for (const TForm* f :
         {Application().lastActivated(), static_cast<const TForm*>(Application().MainForm())})
        if (f && f->widget() && gtk_widget_get_visible(f->widget())) return GTK_WINDOW(f->widget());
    return nullptr;
}

GtkWidget* messageBox(GtkMessageType type, const std::string& text) {
    // The text is passed as a "%s" argument, so a percent sign in it is not read as a format. No
    // buttons are added here; each caller adds its own.
    GtkWidget* d = gtk_message_dialog_new(ownerWindow(), GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE,
                                          "%s", displayText(text).c_str());
    gtk_window_set_title(GTK_WINDOW(d), displayText(Application().Title()).c_str());
    gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER_ON_PARENT);
    return d;
}

int runAndDestroy(GtkWidget* d) {
    // Closing the dialog through the window manager gives GTK_RESPONSE_DELETE_EVENT, which matches
    // no button's response.
    const int r = gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
    return r;
}

// Looks for a dot only in the last path part: "/a.b/c" has no extension and "c.txt" has one.
bool hasExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.find('.') != std::string::npos;
}

// For a name without a slash, g_path_get_dirname gives ".".
std::string folderOf(const std::string& path) {
    gchar* d = g_path_get_dirname(path.c_str());
    std::string s = d;
    g_free(d);
    return s;
}

// Each filter's pattern is split at ';'. For example, "*.txt;*.log" adds "*.txt" and "*.log" plus
// "*.TXT" and "*.LOG", because GTK patterns match case-sensitively. Empty pieces such as the one
// in "*.a;;" are skipped. filterIndex counts filters from 0.
void addFilters(GtkFileChooser* chooser, const vx::FileDialogRequest& req) {
    int i = 0;
    for (const auto& f : req.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, displayText(f.name).c_str());
        size_t start = 0;
        // The condition uses <= so the piece after the last ';' is handled; start then becomes
        // size + 1 and the loop ends.
        while (start <= f.pattern.size()) {
            size_t end = f.pattern.find(';', start);
            if (end == std::string::npos) end = f.pattern.size();
            std::string pat = f.pattern.substr(start, end - start);
            if (!pat.empty()) {
                gtk_file_filter_add_pattern(filter, pat.c_str());
                gchar* up = g_ascii_strup(pat.c_str(), -1);
                if (pat != up) gtk_file_filter_add_pattern(filter, up);
                g_free(up);
            }
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter);
        if (i++ == req.filterIndex) gtk_file_chooser_set_filter(chooser, filter);
    }
}

class GtkDialogs : public vx::DialogService {
public:
    void showMessage(const std::string& text) override {
        GtkWidget* d = messageBox(GTK_MESSAGE_OTHER, text);
        gtk_dialog_add_button(GTK_DIALOG(d), GTK_STOCK_OK, GTK_RESPONSE_OK);
        runAndDestroy(d);
    }

    bool confirm(const std::string& text) override {
        GtkWidget* d = messageBox(GTK_MESSAGE_QUESTION, text);
        gtk_dialog_add_buttons(GTK_DIALOG(d), GTK_STOCK_OK, GTK_RESPONSE_OK, GTK_STOCK_CANCEL,
                               GTK_RESPONSE_CANCEL, nullptr);
        // Enter answers Cancel, and closing the dialog also gives false, so only a click on OK
        // confirms.
        gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
        return runAndDestroy(d) == GTK_RESPONSE_OK;
    }

    bool showError(const std::string& text) override {
        enum { kContinue = 1, kEnd = 2 };
        GtkWidget* d = messageBox(GTK_MESSAGE_ERROR, text);
        gtk_dialog_add_buttons(GTK_DIALOG(d), "Continue", kContinue, "End program", kEnd, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(d), kContinue);
        // True only for "End program"; Continue or closing the dialog gives false.
        return runAndDestroy(d) == kEnd;
    }

    bool chooseFile(const vx::FileDialogRequest& req, std::string& path) override {
        // GTK writes the files chosen into a list in the user's data folder,
        // at the latest when the program ends, and warns on the terminal
        // where that folder is missing: made as the XDG rules say (0700).
        g_mkdir_with_parents(g_get_user_data_dir(), 0700);
        const bool save = req.save;
        const std::string title =
            req.title.empty() ? (save ? "Save" : "Open") : displayText(req.title);
        GtkWidget* d = gtk_file_chooser_dialog_new(
            title.c_str(), ownerWindow(),
            save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL,
            GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT,
            nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(d);
        gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, save && req.overwritePrompt);
        addFilters(chooser, req);
        std::string dir = req.initialDir;
        std::string name = req.fileName;
        // A file name with a folder supplies the folder when no initial folder was given or the
        // name is absolute, and is cut to its base name. For example, initialDir "/home/x" with
        // "sub/a.txt" keeps "/home/x" and the name "a.txt", while "/tmp/a.txt" gives "/tmp".
        if (name.find('/') != std::string::npos) {
            if (dir.empty() || g_path_is_absolute(name.c_str())) dir = folderOf(name);
            gchar* b = g_path_get_basename(name.c_str());
            name = b;
            g_free(b);
        }
        // A folder that does not exist is not passed to GTK.
        if (!dir.empty() && g_file_test(dir.c_str(), G_FILE_TEST_IS_DIR))
            gtk_file_chooser_set_current_folder(chooser, dir.c_str());
        if (!name.empty()) {
            if (save) // a name typed in the dialog: UTF-8
                gtk_file_chooser_set_current_name(chooser, displayText(name).c_str());
            else if (!dir.empty())
                gtk_file_chooser_set_filename(chooser, (dir + "/" + name).c_str());
        }
        bool chosen = false;
        // The dialog runs again after each rejected choice, until a choice is accepted or the
        // dialog is cancelled or closed.
        while (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
            gchar* f = gtk_file_chooser_get_filename(chooser);
            if (!f) continue;
            std::string p = f;
            g_free(f);
            // defaultExt is appended as it stands, dot included: "report" with ".txt" becomes
            // "report.txt". If that file exists and an overwrite prompt is wanted, the dialog is
            // shown again with the new name.
            if (save && !req.defaultExt.empty() && !hasExtension(p)) {
                p += req.defaultExt;
                // GTK asked about the name as typed: the name saved is shown
                // instead, and accepting it again asks about that one.
                if (req.overwritePrompt && g_file_test(p.c_str(), G_FILE_TEST_EXISTS)) {
                    gtk_file_chooser_set_current_folder(chooser, folderOf(p).c_str());
                    gchar* b = g_path_get_basename(p.c_str());
                    gtk_file_chooser_set_current_name(chooser, b);
                    g_free(b);
                    continue;
                }
            }
            // The folder must exist for Open always, and for Save only when pathMustExist is set.
            if ((req.pathMustExist || !save) &&
                !g_file_test(folderOf(p).c_str(), G_FILE_TEST_IS_DIR)) {
                showMessage("The folder \"" + folderOf(p) + "\" does not exist.");
                continue;
            }
            if (!save && !g_file_test(p.c_str(), G_FILE_TEST_IS_REGULAR)) {
                showMessage("The file \"" + p + "\" does not exist.");
                continue;
            }
            path = p;
            chosen = true;
            break;
        }
        // path is changed only when a file was chosen.
        gtk_widget_destroy(d);
        return chosen;
    }
};

} // namespace

void installDialogs() {
    vx::setDialogService(std::make_shared<GtkDialogs>());
}

} // namespace vx::ui::gtk
