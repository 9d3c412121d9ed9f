// Both windows hold the components their design gives, as the user first
// meets them: each one's kind, caption or text, whether it shows and can be
// used, its hint, and the pop-up menus with their items. The tables below are
// written out by hand from the design, apart from the window's own form
// tables, so a slip in those (a hidden memo made visible, a caption
// mistyped) shows here.
#include "loview_fixture.h"

#include "ui/ui.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace vx;

namespace {

// The kinds a row can ask for. Their order must match the names in kindName, which indexes its
// table by the enum's integer value.
enum class Is {
    button,
    label,
    staticText,
    check,
    combo,
    list,
    edit,
    maskEdit,
    memo,
    track,
    image,
    scrollBox
};
// Tri::unsaid makes check skip that property, so a row asserts only what its design gives. yes and
// no must then match the control exactly.
enum class Tri { unsaid, yes, no };

// Rows are written either positionally as {name, kind, text} or with designated initializers,
// which C++20 requires in declaration order. visible and enabled default to yes, so every row
// asserts a shown, usable control unless it says otherwise. The other Tri fields default to unsaid
// and are checked only when set.
struct Row {
    const char* name; // nullptr: the design names none; found by its kind and text
    Is kind;
    const char* text = nullptr; // caption, or an edit's or memo's text; nullptr: none given
    Tri visible = Tri::yes;
    Tri enabled = Tri::yes;
    const char* hint = nullptr;                 // the whole hint
    std::vector<std::string> hintMentions = {}; // a hint described, not quoted
    Tri checked = Tri::unsaid;
    Tri typed = Tri::unsaid; // a combo box that takes typed text
    Tri multi = Tri::unsaid;
    std::vector<std::string> items = {};
    int itemIndex = -2;                           // -2: not given
    std::optional<std::array<int, 3>> range = {}; // min, max, position
    // Compared only when the control is a track bar, like range.
    Tri reversed = Tri::unsaid;
    // The placeholder, compared only when the control is an edit. nullptr leaves it unchecked.
    const char* textHint = nullptr;
};

// One pop-up menu entry, found by name. The caption is compared exactly; a null hint is not
// checked.
struct Item {
    const char* name;
    const char* caption;
    const char* hint = nullptr;
};

// owner is the component name whose PopupMenu must be this very menu object.
struct Menu {
    const char* name;
    const char* owner;
    std::vector<Item> items;
};

// Relies on the table having one name per Is value in the same order; a new kind needs a name here
// too.
const char* kindName(Is k) {
    static const char* const names[] = {"button",    "label",     "static text", "check box",
                                        "combo box", "list box",  "edit",        "masked edit",
                                        "memo",      "track bar", "image",       "scroll box"};
    return names[int(k)];
}

// Most kinds compare typeid exactly, so a subclass of, say, TButton would not count as a button.
// Images and scroll boxes go through dynamic_cast, so subclasses of those do count.
bool isKind(const ui::TControl& c, Is k) {
    switch (k) {
    case Is::button:
        return typeid(c) == typeid(ui::TButton);
    case Is::label:
        return typeid(c) == typeid(ui::TLabel);
    case Is::staticText:
        return typeid(c) == typeid(ui::TStaticText);
    case Is::check:
        return typeid(c) == typeid(ui::TCheckBox);
    case Is::combo:
        return typeid(c) == typeid(ui::TComboBox);
    case Is::list:
        return typeid(c) == typeid(ui::TListBox);
    case Is::edit:
        return typeid(c) == typeid(ui::TEdit);
    case Is::maskEdit:
        return typeid(c) == typeid(ui::TMaskEdit);
    case Is::memo:
        return typeid(c) == typeid(ui::TMemo);
    case Is::track:
        return typeid(c) == typeid(ui::TTrackBar);
    case Is::image:
        return dynamic_cast<const ui::TImage*>(&c) != nullptr;
    case Is::scrollBox:
        return dynamic_cast<const ui::TScrollBox*>(&c) != nullptr;
    }
    return false;
}

// Buttons, labels and check boxes give their caption, edits and memos their text. Any other
// control gives nullopt, which differs from every given text and so shows as "(none)" in a report.
std::optional<std::string> textOf(const ui::TControl& c) {
    if (auto* b = dynamic_cast<const ui::TButton*>(&c)) return b->Caption();
    if (auto* l = dynamic_cast<const ui::TLabel*>(&c)) return l->Caption();
    if (auto* x = dynamic_cast<const ui::TCheckBox*>(&c)) return x->Caption();
    if (auto* e = dynamic_cast<const ui::TEdit*>(&c)) return e->Text();
    if (auto* m = dynamic_cast<const ui::TMemo*>(&c)) return m->Text();
    return std::nullopt;
}

// Only combo and list boxes have entries; every other control gives an empty list.
std::vector<std::string> itemsOf(const ui::TControl& c) {
    if (auto* b = dynamic_cast<const ui::TComboBox*>(&c)) return b->Items().texts();
    if (auto* l = dynamic_cast<const ui::TListBox*>(&c)) return l->Items().texts();
    return {};
}

// -3 for controls without an index keeps it apart from the row's "not given" value of -2. A row
// that gives an index for such a control therefore reports "item index -3".
int itemIndexOf(const ui::TControl& c) {
    if (auto* b = dynamic_cast<const ui::TComboBox*>(&c)) return b->ItemIndex();
    if (auto* l = dynamic_cast<const ui::TListBox*>(&c)) return l->ItemIndex();
    return -3;
}

// Never gives unsaid, so each comparison guards against unsaid rows before using it.
Tri tri(bool b) {
    return b ? Tri::yes : Tri::no;
}

// Depth-first, each parent before its children, so nested controls (the images inside scroll
// boxes) are reached too. The form itself is not added.
void collect(const ui::TControl& c, std::vector<const ui::TControl*>& out) {
    for (const ui::TControl* child : c.children()) {
        out.push_back(child);
        collect(*child, out);
    }
}

// Every way the window's controls differ from the rows, one line each.
std::vector<std::string> check(const ui::TForm& form, const std::vector<Row>& rows) {
    // Every mismatch becomes one line starting with the row's name. An empty result means the
    // window matches the rows.
    std::vector<std::string> out;
    std::vector<const ui::TControl*> all;
    collect(form, all);
    // Controls claimed by some row. Anything left out at the end is reported as outside the
    // design.
    std::set<const ui::TControl*> matched;
    for (const Row& r : rows) {
        const ui::TControl* c = nullptr;
        if (r.name) {
            // A name the form does not hold gives nullptr and the row is reported missing. None of
            // its other properties are checked then.
            c = form.FindComponent(r.name);
        } else {
            // With no break, the last control in collect's order with the same kind and text wins.
            // Two such controls would leave the earlier one unmatched and reported.
            for (const ui::TControl* a : all)
                if (isKind(*a, r.kind) && textOf(*a) == r.text) c = a;
        }
        // Nameless rows are reported by kind and text, for instance: label "Double click to load".
        const std::string who =
            r.name ? r.name : std::string(kindName(r.kind)) + " \"" + r.text + "\"";
        if (!c) {
            out.push_back(who + ": missing");
            continue;
        }
        matched.insert(c);
        auto differs = [&](const std::string& what) { out.push_back(who + ": " + what); };
        // A wrong kind is reported, but the remaining checks still run on the control that was
        // found.
        if (!isKind(*c, r.kind)) differs(std::string("not a ") + kindName(r.kind));
        // Text is checked only when the row gives one. The found text, or "(none)", goes into the
        // report.
        if (r.text && textOf(*c) != std::string(r.text))
            differs("text \"" + textOf(*c).value_or("(none)") + "\"");
        if (r.visible != Tri::unsaid && tri(c->Visible()) != r.visible)
            differs(c->Visible() ? "visible" : "hidden");
        if (r.enabled != Tri::unsaid && tri(c->Enabled()) != r.enabled)
            differs(c->Enabled() ? "enabled" : "disabled");
        if (r.hint && c->Hint() != r.hint) differs("hint \"" + c->Hint() + "\"");
        // Each mention must appear somewhere in the hint. For rotdbg the hint must contain both
        // "270" and "north", wherever they fall.
        for (const std::string& m : r.hintMentions)
            if (c->Hint().find(m) == std::string::npos) differs("hint without \"" + m + "\"");
        // The dynamic_cast in the if-initializer makes ticked state apply only to check boxes. A
        // row giving checked for another kind reports nothing.
        if (auto* x = dynamic_cast<const ui::TCheckBox*>(c);
            x && r.checked != Tri::unsaid && tri(x->Checked()) != r.checked)
            differs(x->Checked() ? "ticked" : "not ticked");
        // A combo takes typed text exactly when its style is csDropDown; every other style counts
        // as read-only.
        if (auto* b = dynamic_cast<const ui::TComboBox*>(c);
            b && r.typed != Tri::unsaid && tri(b->Style() == ui::csDropDown) != r.typed)
            differs(b->Style() == ui::csDropDown ? "takes typed text" : "read-only");
        if (auto* l = dynamic_cast<const ui::TListBox*>(c);
            l && r.multi != Tri::unsaid && tri(l->MultiSelect()) != r.multi)
            differs(l->MultiSelect() ? "multi-select" : "single-select");
        // Entries are compared whole and in order, and only when the row lists some. An empty list
        // therefore cannot be asserted this way.
        if (!r.items.empty() && itemsOf(*c) != r.items) differs("entries");
        if (r.itemIndex != -2 && itemIndexOf(*c) != r.itemIndex)
            differs("item index " + std::to_string(itemIndexOf(*c)));
        if (auto* t = dynamic_cast<const ui::TTrackBar*>(c)) {
            // The row's {min, max, position} must equal the bar's. For magzoom, {1, 400, 65}
            // against a bar at 70 gives "magzoom: range 1 to 400 at 70".
            if (r.range && std::array<int, 3>{t->Min(), t->Max(), t->Position()} != *r.range)
                differs("range " + std::to_string(t->Min()) + " to " + std::to_string(t->Max()) +
                        " at " + std::to_string(t->Position()));
            if (r.reversed != Tri::unsaid && tri(t->Reversed()) != r.reversed)
                differs(t->Reversed() ? "reversed" : "not reversed");
        }
        if (auto* e = dynamic_cast<const ui::TEdit*>(c);
            e && r.textHint && e->TextHint() != r.textHint)
            differs("placeholder \"" + e->TextHint() + "\"");
    }
    // Every collected control must be claimed by a row. A control found by two rows is counted
    // once, since matched is a set.
    for (const ui::TControl* a : all)
        if (!matched.count(a)) out.push_back(a->Name() + ": not in the design");
    return out;
}

// Menus are checked by name only; a menu on the form that no entry names is not reported.
std::vector<std::string> check(const ui::TForm& form, const std::vector<Menu>& menus) {
    std::vector<std::string> out;
    for (const Menu& m : menus) {
        const auto* menu = form.find<ui::TPopupMenu>(m.name);
        if (!menu) {
            out.push_back(std::string(m.name) + ": missing");
            continue;
        }
        const ui::TControl* owner = form.FindComponent(m.owner);
        // Fails both when the owner name is unknown and when it carries another menu or none.
        if (!owner || owner->PopupMenu() != menu)
            out.push_back(std::string(m.name) + ": not the menu of " + m.owner);
        // The count catches extra entries the design lacks, which the per-item loop below would
        // not see.
        if (menu->Items().size() != m.items.size())
            out.push_back(std::string(m.name) + ": " + std::to_string(menu->Items().size()) +
                          " items");
        for (const Item& i : m.items) {
            // Items are looked up by name, so their order in the menu is not checked.
            const ui::TMenuItem* item = menu->find(i.name);
            const std::string who = std::string(m.name) + "." + i.name;
            if (!item) {
                out.push_back(who + ": missing");
                continue;
            }
            if (item->Caption() != i.caption) out.push_back(who + ": \"" + item->Caption() + "\"");
            if (i.hint && item->Hint() != i.hint)
                out.push_back(who + ": hint \"" + item->Hint() + "\"");
            // Every listed item must be both shown and usable; either fault gives the same line.
            if (!item->Visible() || !item->Enabled()) out.push_back(who + ": hidden or disabled");
        }
    }
    return out;
}

// Each line ends in a newline, and no lines give "". Comparing with "" thus passes only on a full
// match and prints every difference when it fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Built once on first call and kept in a function-local static, so each check reads the same rows.
const std::vector<Row>& mainWindowRows() {
    using enum Is;
    static const std::vector<Row> rows = {
        {"ScrollBox1", scrollBox},
        {"Image1", image},
        {"loadpic", button, "Load this map"},
        {.name = "mapchoice",
         .kind = combo,
         .typed = Tri::yes,
         .items = {"lndmrks0", "lndmrks1", "lndmrks2", "lndmrks3", "lndmrks4"},
         .itemIndex = 4},
        {.name = "mlfORmbf",
         .kind = combo,
         .hint = "choose mLf (landmarks) or mBf ( brigades)",
         .typed = Tri::yes,
         .items = {".mlf", ".mbf"},
         .itemIndex = 0},
        {"LMtemplate", combo},
        {.name = "lmpicklist",
         .kind = list,
         .hint = "rightclick to work on *current* selected objects (=marked blue..)",
         .multi = Tri::yes},
        {"LMdata", memo, "LMdata"},
        {.name = "debugd", .kind = memo, .text = "debugd", .visible = Tri::no},
        {"edLM", button, "Edit Landmark"},
        {.name = "Lotype",
         .kind = combo,
         .enabled = Tri::no,
         .typed = Tri::no,
         .items = {"Airfield", "City/Front pos.", "Supply", "Railyard", "Bridge", "Factory",
                   "unused", "Town", "Village"}},
        {.name = "Lofile", .kind = combo, .enabled = Tri::no, .typed = Tri::no},
        {.name = "side",
         .kind = combo,
         .enabled = Tri::no,
         .typed = Tri::no,
         .items = {"Central", "Entente"}},
        {.name = "lndmrkname", .kind = edit, .enabled = Tri::no},
        {.name = "LMElev", .kind = edit, .enabled = Tri::no},
        {.name = "LMrotation",
         .kind = combo,
         .enabled = Tri::no,
         .typed = Tri::yes,
         .itemIndex = 0},
        {.name = "eastcord", .kind = maskEdit, .enabled = Tri::no},
        {.name = "northcord", .kind = maskEdit, .enabled = Tri::no},
        {"addLM", button, "Add Landmark"},
        {.name = "undoLM", .kind = button, .text = "Undo Changes", .enabled = Tri::no},
        {"remLM", button, "activate / deactivate LM's"},
        {"savelms", button, "Save to lndmrksX.dat / .mlf"},
        {"showloview", button, "View Lo file"},
        {"remap", button, "reload map"},
        {"hilite", check, "Highlight all"},
        {.name = "zoombar",
         .kind = track,
         .hint = "Zoom in and out",
         .range = std::array{1345, 8000, 4000},
         .reversed = Tri::yes},
        {.name = "cpyListBox",
         .kind = list,
         .hint = "rightclick to work with *current* selected objects (=showing blue)\n"
                 "copy objects from the map with rightclick\n"
                 "objects copied with the landmark list are also copied to this list.\n"
                 "this list stays, until you clear it.",
         .multi = Tri::yes,
         .items = {"copied items go here...."},
         .itemIndex = 0},
        {"savelminfo", button, "Save LM info to text file"},
        {"inc_recnr", check, "inc_recnr"},
        {"inc_lo", check, "inc_lo"},
        {"inc_coords", check, "inc_coords"},
        {"inc_LM_name", check, "inc_LM_name"},
        {"csv", check, "csv file"},
        {"allORger", check, "Allied_or_German"},
        {"inc_hidden", check, "mark_hidden"},
        {"inc_actonly", check, "inc_actonly"},
        {.name = "loc_A", .kind = button, .text = "loc_A", .visible = Tri::no},
        {.name = "loc_B", .kind = button, .text = "loc B", .visible = Tri::no},
        {"quitapp", button, "Quit"},
        {"XY_xy", label, "XY(x,y)"},
        {"tedxylab", label, "Ted  XY (LvL3):"},
        {"lolat", label, "Long/Latt"},
        {"distinm1", label, "distinm1"},
        {"lofname", label, "lofname"},
        {"WxHLabel", label, "WxH:"},
        {"zoomlabel", label, "Zoom:"},
        {"sbarXlabel", label, "range hor:"},
        {"SbarYlabel", label, "range Ver"},
        {"zoomfact", label, "zoomfact"},
        {"RxYLabel", label, "Rx Y"},
        {"mapchoiceitemindex", label, "mapchoice itemindex"},
        {"rotadeglab", label, "Rotation (in deg)"},
        {"lodatLabel", label, "Lo02xxxx.dat"},
        {"elevaLabel", label, "Elevation (in ft)"},
        {"eastlab", label, "E<=>W"},
        {"northlab", label, "N<=>S"},
        {"zoomio", label, "Zoom +/-"},
        {"ftAtoB", label, "ftAtoB"},
    };
    return rows;
}

// Three pop-up menus, each tied to its owner by name: the map's scroll box, the landmark list and
// the copy list.
const std::vector<Menu>& mainWindowMenus() {
    static const std::vector<Menu> menus = {
        {"zinzout",
         "ScrollBox1",
         {{"SelectlastSearch1", "Select last Search"},
          {"Showselected1", "Focus selected"},
          {"RedrawMap1", "Redraw Map"},
          {"CopyObject1", "Copy Object"},
          {"PasteObject1", "Paste Object"},
          {"PasteObjectasNew1", "Paste Object as New"}}},
        {"lmpickup",
         "lmpicklist",
         {{"cpobjs", "Copy Object(s)"},
          {"pstobjsnew", "Paste Object(s) as new"},
          {"pstobjathere", "Paste Object(s) at selected"},
          {"deactobjs", "De-activate Object(s)"},
          {"reactobjs", "Re-activate Object(s)"},
          {"blankobjs", "Blank object(s)",
           "This empties the record, but it is not deleted\n"
           "to maintain compatability with standard Tolvane landmarks."},
          {"erasobjs", "Delete Object(s) physically !!"}}},
        {"cpylistmenu",
         "cpyListBox",
         {{"Clearlist", "Clear list"},
          {"pasteNew", "Paste New"},
          {"pasteexists", "Paste to selected"},
          {"delobj", "delobj"}}},
    };
    return menus;
}

// Two labels here have no name in the design, so check finds them by kind and text instead.
const std::vector<Row>& viewerRows() {
    using enum Is;
    static const std::vector<Row> rows = {
        {"lolist", combo},
        {.name = "objlist",
         .kind = list,
         .multi = Tri::yes,
         .items = {"objlist = connected to lolist,", "  lotab = data"}},
        {"locfile", check, "Manual chosen file loaded"},
        {"customload", button, "Choose lo file manually"},
        {"lopick", list},
        {nullptr, label, "Double click to load"},
        {"savelo", button, "Save LO object"},
        {"savelotxt", button, " save LO to txt"},
        {"Label1", label, "View parameters"},
        {"loadcustgfx", button, "Load custom gfx"},
        {"bgratest", image},
        {"loscroll", scrollBox},
        {"loimg", image},
        {"LMname", label},
        {.name = "magzoom",
         .kind = track,
         .hint = "ctrl + wheel also zooms",
         .range = std::array{1, 400, 65}},
        {"magnifact", staticText, "magnifact"},
        {"magxyLab", label, "draw/nodraw"},
        {"amagxylab", label, "amagxylab"},
        {"scbarLab", label, "SCbar pos"},
        {.name = "objcor",
         .kind = track,
         .hint = "enlarge / shrink the boxes. true size = -51",
         .range = std::array{-150, 150, -51},
         .reversed = Tri::yes},
        {.name = "imgsz",
         .kind = track,
         .hint = "Icon size",
         .range = std::array{8, 64, 20},
         .reversed = Tri::yes},
        {"StaticText1", staticText, "Manual LM rota 4 obj"},
        {.name = "manrotlm", .kind = check, .text = "Manual rotate LM", .checked = Tri::yes},
        {.name = "rotdbg",
         .kind = list,
         .hintMentions = {"270", "north"},
         .items = {"0", "45", "90", "135", "180", "225", "270", "315", "360"},
         .itemIndex = 6},
        {"northlab", label, "^\n|\nN"},
        {.name = "rotlm",
         .kind = check,
         .text = "Rotate x,y loc of obj  with LM rota",
         .checked = Tri::yes},
        {.name = "rotobj",
         .kind = check,
         .text = "Rotate obj ITSELF with LO rotation",
         .visible = Tri::no,
         .checked = Tri::yes},
        {.name = "follow", .kind = check, .text = "Follow active object", .checked = Tri::no},
        {"gocenter", button, "Center"},
        {.name = "showpics", .kind = check, .text = "Show Icons", .checked = Tri::no},
        {.name = "cvasz", .kind = edit, .text = "5000", .textHint = "canvas size"},
        {.name = "hack90180",
         .kind = check,
         .text = "hack90-180-270",
         .visible = Tri::no,
         .checked = Tri::yes},
        {.name = "debug1only", .kind = check, .text = "1 obj only", .visible = Tri::unsaid},
        {"BitBtn1", button, "BitBtn1"},
        {"percbmp", label, "perc"},
        {"ftxy", label},
        {.name = "turn90", .kind = check, .text = "turn obj 90 extra", .visible = Tri::no},
        {.name = "xyinfo", .kind = memo, .visible = Tri::no},
        {.name = "loimgbup", .kind = image, .visible = Tri::no},
        {.name = "rotaobj", .kind = track, .enabled = Tri::unsaid, .range = std::array{0, 360, 0}},
        {"canceledit", button, "Cancel edit"},
        {"editOnOff", label, "edit Off"},
        {"mdowninfo", label},
        {"xyview", label},
        {"lobjects", list},
        {nullptr, label, "Change existing object or Add objects to center"},
        {.name = "loworklist",
         .kind = list,
         .hintMentions = {"Choose lo file manually"},
         .multi = Tri::yes,
         .items = {"lowork is  associated ", "lomove is used for", " paste and move jobs", ""},
         .itemIndex = 0},
    };
    return rows;
}

// Four pop-up menus of the viewer window and the components that carry them.
const std::vector<Menu>& viewerMenus() {
    static const std::vector<Menu> menus = {
        {"objlistmen",
         "objlist",
         {{"saveobjs", "Save objects to lofile"},
          {"cpobjs", "Copy objects => worklist"},
          {"paste2landmark", "Paste 2 landmark"},
          {"mvselected", "move selected"}}},
        {"workmen",
         "loworklist",
         {{"cpsel", "cp selected", "adds more"},
          {"delsel", "Del selected"},
          {"savedat", "Save to dat file."},
          {"add2lndmrk", "Add 2 landmark"}}},
        {"editmen",
         "loimg",
         {{"chgobj", "Start moving 1 object (shift key + mouse)"},
          {"stopedit", "Stop moving 1 object"},
          {"mvcancel", "Cancel move selected"},
          {"hideobj", "Hide obj in game"},
          {"allowrotobj", "Allow rotation"},
          {"keepcenter", "Keep cur obj centered"},
          {"cp2worklist", "Copy object to worklist"},
          {"mvmany", "Copy + Move  selected on worklist. hold alt+mouse"},
          {"mvmanyconfirm", "Confirm move (worklist)"},
          {"mvmanycancel", "Cancel move (worklist)"}}},
        {"mngobj", "lobjects", {{"Addobj", "Add object"}, {"chgobjtype", "Change object type"}}},
    };
    return menus;
}

} // namespace

// Both windows right after start-up (the main window's create handler has
// filled its lists; the viewer has not been shown), then the viewer after
// its first activation, which hides what it hides every time.
using vxtest::LoviewTest;

// The first half checks the main window right after create. The second half checks the viewer as
// it stands before and after userActivate.
TEST_F(LoviewTest, BothWindowsHoldTheComponentsOfTheirDesign) {
    TForm1& f = create();
    EXPECT_EQ(f.Caption(), "Vexton");
    EXPECT_EQ(joined(check(f, mainWindowRows())), "");
    EXPECT_EQ(joined(check(f, mainWindowMenus())), "");
    // LMrotation's row lists no entries, so the length of its long list is checked here on its
    // own.
    EXPECT_EQ(f.LMrotation->Items().Count(), 370);
    // Both coordinate fields must share the same mask and maximum length.
    for (const ui::TMaskEdit* m : {f.eastcord, f.northcord}) {
        EXPECT_EQ(m->EditMask(), "!99.9999999999999999!") << m->Name();
        EXPECT_EQ(m->MaxLength(), 19) << m->Name();
    }
    EXPECT_EQ(f.lndmrkname->MaxLength(), 39);
    // All four small image lists must hold 16 by 16 pictures, while objico holds 64 by 64.
    for (const ui::TImageList* l : {f.allist, f.glist, f.dimAllist, f.dimGlist}) {
        EXPECT_EQ(l->Width(), 16);
        EXPECT_EQ(l->Height(), 16);
    }
    EXPECT_EQ(f.objico->Width(), 64);
    EXPECT_EQ(f.objico->Height(), 64);
    // Dialogs are only required to exist; the viewer's savelodat below is the only one whose
    // settings are checked.
    EXPECT_NE(f.find<ui::TOpenDialog>("getpic"), nullptr);
    EXPECT_NE(f.find<ui::TSaveDialog>("saveit"), nullptr);

    EXPECT_EQ(v().Caption(), "loview");
    // Before any activation the viewer must be hidden.
    EXPECT_FALSE(v().Visible());
    EXPECT_EQ(joined(check(v(), viewerRows())), "");
    EXPECT_EQ(joined(check(v(), viewerMenus())), "");
    EXPECT_NE(v().find<ui::TOpenDialog>("openalo"), nullptr);
    EXPECT_NE(v().find<ui::TSaveDialog>("savelototext"), nullptr);
    // ASSERT stops the test here when the dialog is absent, so the two checks below never
    // dereference null.
    const auto* save = v().find<ui::TSaveDialog>("savelodat");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Title(), "Save LO02xxxx.dat file as");
    EXPECT_EQ(save->DefaultExt(), ".dat");

    // debug1only's row leaves visibility unsaid. Showing it first means the loop below proves
    // userActivate hides it, not just that it started hidden.
    v().debug1only->setVisible(true);
    // One activation should hide the four controls below, whatever their state beforehand.
    v().userActivate();
    for (const ui::TControl* c : std::initializer_list<const ui::TControl*>{
             v().rotobj, v().hack90180, v().debug1only, v().xyinfo})
        EXPECT_FALSE(c->Visible()) << c->Name() << " after an activation";
}
