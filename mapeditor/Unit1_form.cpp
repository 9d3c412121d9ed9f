// The main window's form description as tables: a row for every component
// with its place, caption and initial state, and the pop-up menus; the events
// are wired in Unit1_events.cpp. Laid out for a 1366 x 768 screen: the map fills the left
// and takes the width a larger window adds; the panel on the right keeps its
// distance from the right edge and gives added height to its two lists. The
// panel's left column is as wide as the landmark list's longest line.
// Heights and the widths text needs come from the fonts GTK draws with.
#include "mapeditor/Unit1.h"
#include "support/names.h"
#include "ui/formbuild.h"

#include <algorithm>
#include <string>

namespace vx {

namespace {
// This is the size the form is designed at; createComponents passes it to setBounds. The memo, the
// readouts under the map, the Quit button and the copy list are all measured up from formH's
// bottom edge.
constexpr int formW = 1340, formH = 690;
constexpr int colW = 252;              // width of the panel's right column, the least of the left
// With formW 1340 and colW 252, colB is 1084, so the right column ends at 1336, 4 pixels from the
// right edge.
constexpr int colB = formW - colW - 4; // right column of the panel
// With colW 252, half is 123, and 123 + 6 + 123 = 252: a pair such as addLM and hilite fills the
// column exactly, with a 6-pixel space between the two.
constexpr int half = (colW - 6) / 2;   // two controls side by side in the right column
constexpr int zoomW = 72;              // column of the zoom bar and its labels
constexpr int gap = 4;                 // between controls side by side

// The longest texts the handlers write into the readouts.
const char* const longestXY = "XY      :7999 5999";
// Each of these texts is given to fit in componentRows, so every readout label is as wide as the
// widest value its handler writes.
const char* const longestTed = "TED XY :-99999999 99999999";
const char* const longestLatLon = " Long / Latt : -179.999999 -89.999999";
const char* const longestDist = "Dist in m1:     9999999.99 clnt:9999 9999";
const char* const longestRxY = "x: 4096 y: 4096";
const char* const longestSBx = " SBx pos:7999  Xsb: 50 lmX: -7999";
const char* const longestSBy = " SBy pos:5999  Ysb: 50 lmY: -5999";
const char* const longestWxH = "WxH / ratio :8000 6000  1.333333333333";
const char* const longestZoom = "Zoom    : 7.81";
const char* const longestZoomFact = "-1200 x/y : 9999/9999";

// The memo shows a record in eight lines, the name line the longest:
// "Name :" and 39 letters.
std::string widestRecord() {
    // The first line is "Name :" and 39 wide letters (45 characters), followed by seven short
    // lines, so neededSize returns the width of the widest record line and the height of eight
    // lines in the memo's font.
    return "Name :" + std::string(39, 'M') + "\nMg\nMg\nMg\nMg\nMg\nMg\nMg";
}

// A name as long as the name box takes, in letters of ordinary width.
constexpr const char* longestName = "Aerodrome de Villeneuve-Vertus Nord-Est";
// The 39 checked here matches lndmrkname's setMaxLength(39) in createComponents and the 39 letters
// in widestRecord; changing one means changing all three.
static_assert(std::char_traits<char>::length(longestName) == 39);

// The width the landmark list needs for its longest line: side letter, type
// name, a record number of three digits and the longest name.
int longestPickLine() {
    // Starting from 0, w becomes the widest of the nine sample lines as the list box draws them.
    // Each line is built from a type name with its first two characters skipped.
    int w = 0;
    // The nine kinds of landmark the type box offers; the codes after them
    // name no kind.
    for (size_t kind = 0; kind < 9; ++kind)
        w = std::max(w, ui::widthFor(ui::TextBox::list, {"E " + std::string(lmTypeNames[kind] + 2) +
                                                         " 512 " + longestName}));
    return w;
}
} // namespace

std::vector<ui::ComponentRow> TForm1::componentRows() {
    using ui::Kind;
    // All heights below come from these measured rows rather than from fixed pixels, so the layout
    // follows the fonts in use. pairH is the height of a row that puts a label beside an edit box.
    const ui::RowHeights row = ui::measuredRows();
    const int pairH = std::max(row.label, row.edit);
    // This is the top offset that centres a label inside a row of height rowH: a 30-pixel row with
    // a 20-pixel label gives 5.
    auto labelled = [&](int rowH) { return (rowH - row.label) / 2; }; // a label beside a box
    auto boxH = [&](ui::TComboBoxStyle s) {
        // A csDropDown combo has an entry, so it uses the entryCombo height; every other style
        // uses the plain combo height.
        return s == ui::csDropDown ? row.entryCombo : row.combo;
    };
    auto fit = [](std::initializer_list<std::string> texts) {
        return ui::widthFor(ui::TextBox::label, texts);
    };

    // The memo at the bottom of the panel's left column, eight lines high.
    const ui::TPoint record = ui::neededSize(ui::TextBox::memo, widestRecord(), "Courier New");
    // The memo is never shorter than 154 pixels and always ends 6 pixels above the form's bottom
    // edge.
    const int memoH = std::max(154, record.Y);
    const int memoTop = formH - 6 - memoH;

    // The size readouts over the memo; the zoom bar's position, or what its
    // wheel did, beside the zoom.
    const int readoutW = fit({longestWxH, longestZoom, longestSBy});
    const int zoomW2 = fit({"Zoom:", longestZoom});
    // The zoomfact label starts two gaps (8 pixels) after the zoom label's width, on the same row.
    const int factX = zoomW2 + 2 * gap, factW = fit({longestZoomFact});

    // The pointer readouts under the map in three rows, each readout as wide
    // as its longest text.
    const int r3 = formH - 6 - row.label, r2 = r3 - 2 - row.label, r1 = r2 - 2 - row.label;
    // The three readout rows r1 to r3 stack upward from 6 pixels above the bottom, with 2 pixels
    // between rows; r1 is the highest. Each width here covers both the caption and the longest
    // value.
    const int xyW = fit({"XY(x,y)", longestXY}), latW = fit({"Long/Latt", longestLatLon});
    const int tedW = fit({"Ted  XY (LvL3):", longestTed}), sbxW = fit({"range hor:", longestSBx});
    const int distW = fit({"distinm1", longestDist}), abW = fit({"ftAtoB"});
    const int rxyW = fit({"Rx Y", longestRxY});
    // In each row, the second readout starts 8 pixels after the first one's width. On row r3 the
    // RxY readout follows ftAtoB in the same way.
    const int latX = 6 + xyW + 2 * gap, sbxX = 6 + tedW + 2 * gap;
    const int abX = 6 + distW + 2 * gap, rxyX = abX + abW + 2 * gap;
    // This is the rightmost end among the three rows plus one gap: the width the map must leave
    // for the readouts under it.
    const int underMapW = std::max({latX + latW, sbxX + sbxW, rxyX + rxyW}) + gap;

    // The panel's left column is as wide as the landmark list's longest line,
    // the memo's record and the readouts: the map gives up the room, as far
    // as the readouts under it leave.
    const int colAW =
        std::min(std::max({colW, longestPickLine(), record.X, readoutW, factX + factW}),
                 colB - 8 - (zoomW + 4) - underMapW);
    // The upper bound in colAW keeps zoomL at least underMapW. For example, with underMapW 500 the
    // bound is 1084 - 8 - 76 - 500 = 500; a pick line of 300 then gives colAW 300, colA 776, halfA
    // 147 and zoomL 700.
    const int colA = colB - 8 - colAW, halfA = (colAW - 6) / 2;
    // The zoom column sits 4 pixels left of the panel's left column. The scroll box spans from x 4
    // to zoomL - 4.
    const int zoomL = colA - zoomW - 4;

    // Left column: map, mode, template folder, the landmark list; under it the
    // text export, kept to the bottom.
    ui::Stack left(4);
    // The left column's rows are taken in this order: map choice, index label, template folder,
    // load button. The landmark list starts where they end.
    const int mapRow = left.next(row.entryCombo), indexRow = left.next(row.label);
    const int templateRow = left.next(row.entryCombo), loadRow = left.next(row.button);
    const int listTop = left.y();
    // sizes is the top of the three size readouts, 2 pixels above the memo. e is the top of the
    // export button, placed so that the button, a 2-pixel space and four rows of checks end 4
    // pixels above sizes.
    const int readouts = 3 * row.label, sizes = memoTop - 2 - readouts;
    const int e = sizes - 4 - 4 * row.check - 2 - row.button; // top of the text export
    // c1 is the width of the left column of check boxes. c2 is where the right column starts; the
    // right-hand boxes take the remaining colAW - c1.
    const int c1 = ui::widthFor(ui::TextBox::check,
                                {"inc_recnr", "mark_hidden", "inc_LM_name", "Allied_or_German"},
                                148),
              c2 = colA + c1, checkTop = e + row.button + 2;
    // This gives the top of check row r, for r from 0 to 3; each row holds a left and a right box.
    auto checkRow = [&](int r) { return checkTop + r * row.check; };

    // Right column: the edit panel, then the file and view buttons.
    ui::Stack right(4);
    // The right column's rows are taken in this order from its top. copyTop, taken last, is where
    // the copy list begins.
    const int editRow = right.next(row.button);
    // The edit button reads "Commit changes" while a landmark is edited.
    const int edW = ui::widthFor(ui::TextBox::button, {"Edit Landmark", "Commit changes"}, half);
    const int typeRow = right.next(row.combo), lodatRow = right.next(row.label);
    // lofname takes whatever of the column this label and one gap leave.
    const int lodatW = ui::widthFor(ui::TextBox::label, {"Lo02xxxx.dat"}, 104);
    // The side is one of two short names; the object file box takes the rest.
    const int sideRow = right.next(row.combo);
    const int sideW = ui::widthFor(ui::TextBox::combo, {"Central", "Entente"}, 90);
    const int nameRow = right.next(row.edit);
    const int captionW =
        ui::widthFor(ui::TextBox::label, {"Elevation (in ft)", "Rotation (in deg)"}, 120);
    // The rotation box is a csDropDown combo, so its row must fit both an entry combo and its
    // caption label.
    const int rotaH = std::max(row.label, row.entryCombo);
    const int elevRow = right.next(pairH), rotaRow = right.next(rotaH);
    const int coordL = ui::widthFor(ui::TextBox::label, {"E<=>W", "N<=>S"}, 60);
    const int eastRow = right.next(pairH), northRow = right.next(pairH);
    // Adds a 2-pixel space between the coordinate boxes and the Add Landmark row.
    right.next(2);
    // The add row is tall enough for both the button and the check box beside it; hilite is
    // centred in it using (addH - row.check) / 2.
    const int addH = std::max(row.button, row.check), addRow = right.next(addH);
    const int remRow = right.next(row.button), saveRow = right.next(row.button);
    // The copy list runs from copyTop down to 6 pixels above the form's bottom edge.
    const int viewRow = right.next(row.button), copyTop = right.y();

    // panel and growing differ only in their last flag. growing is given to the two lists and the
    // zoom bar, the controls that take added height; low is given to the controls kept at the
    // bottom.
    const ui::Anchors panel{false, true, true, false}, growing{false, true, true, true};
    const ui::Anchors low{false, false, true, true}, underMap{true, false, false, true};
    // Image1 names ScrollBox1 as its parent and comes after it in this list. Each row's fills
    // entry gives the member that receives the component built from that row.
    return {
        {.kind = Kind::scrollBox,
         .name = "ScrollBox1",
         .place = {4, 4, zoomL - 8, r1 - 8},
         .anchors = {true, true, true, true},
         .fills = ui::into(ScrollBox1)},
        {.kind = Kind::image,
         .name = "Image1",
         .place = {0, 0, 1345, 888},
         .parent = "ScrollBox1",
         .fills = ui::into(Image1)},
        {.kind = Kind::label,
         .name = "XY_xy",
         .place = {6, r1, xyW, row.label},
         .anchors = underMap,
         .text = "XY(x,y)",
         .fills = ui::into(XY_xy)},
        {.kind = Kind::label,
         .name = "tedxylab",
         .place = {6, r2, tedW, row.label},
         .anchors = underMap,
         .text = "Ted  XY (LvL3):",
         .fills = ui::into(tedxylab)},
        {.kind = Kind::label,
         .name = "lolat",
         .place = {latX, r1, latW, row.label},
         .anchors = underMap,
         .text = "Long/Latt",
         .fills = ui::into(lolat)},
        {.kind = Kind::label,
         .name = "distinm1",
         .place = {6, r3, distW, row.label},
         .anchors = underMap,
         .text = "distinm1",
         .fills = ui::into(distinm1)},
        {.kind = Kind::label,
         .name = "ftAtoB",
         .place = {abX, r3, abW, row.label},
         .anchors = underMap,
         .text = "ftAtoB",
         .fills = ui::into(ftAtoB)},
        {.kind = Kind::label,
         .name = "RxYLabel",
         .place = {rxyX, r3, rxyW, row.label},
         .anchors = underMap,
         .text = "Rx Y",
         .fills = ui::into(RxYLabel)},
        {.kind = Kind::label,
         .name = "sbarXlabel",
         .place = {sbxX, r2, sbxW, row.label},
         .anchors = underMap,
         .text = "range hor:",
         .fills = ui::into(sbarXlabel)},

        // Zoom bar between the map and the panel.
        {.kind = Kind::label,
         .name = "zoomio",
         .place = {zoomL, 4, zoomW, row.label},
         .anchors = panel,
         .text = "Zoom +/-",
         .fills = ui::into(zoomio)},
        {.kind = Kind::vtrack,
         .name = "zoombar",
         .place = {zoomL + (zoomW - 40) / 2, 8 + row.label, 40, 330},
         .anchors = growing,
         .hint = "Zoom in and out",
         .range = {1345, 8000, 4000, true},
         .fills = ui::into(zoombar)},

        {.kind = Kind::combo,
         .name = "mapchoice",
         .place = {colA, mapRow, halfA + 20, boxH(ui::csDropDown)},
         .anchors = panel,
         .style = ui::csDropDown,
         .fills = ui::into(mapchoice)},
        {.kind = Kind::combo,
         .name = "mlfORmbf",
         .place = {colA + halfA + 26, mapRow, halfA - 20, boxH(ui::csDropDown)},
         .anchors = panel,
         .items = {".mlf", ".mbf"},
         .style = ui::csDropDown,
         .hint = "choose mLf (landmarks) or mBf ( brigades)",
         .fills = ui::into(mlfORmbf)},
        {.kind = Kind::label,
         .name = "mapchoiceitemindex",
         .place = {colA, indexRow, colAW, row.label},
         .anchors = panel,
         .text = "mapchoice itemindex",
         .fills = ui::into(mapchoiceitemindex)},
        {.kind = Kind::combo,
         .name = "LMtemplate",
         .place = {colA, templateRow, colAW, boxH(ui::csDropDown)},
         .anchors = panel,
         .style = ui::csDropDown,
         .fills = ui::into(LMtemplate)},
        {.kind = Kind::button,
         .name = "loadpic",
         .place = {colA, loadRow, colAW, row.button},
         .anchors = panel,
         .text = "Load this map",
         .fills = ui::into(loadpic)},
        {.kind = Kind::list,
         .name = "lmpicklist",
         .place = {colA, listTop, colAW, e - 4 - listTop},
         .anchors = growing,
         .multiSelect = true,
         .hint = "rightclick to work on *current* selected objects (=marked blue..)",
         .fills = ui::into(lmpicklist)},

        // Text export, kept to the bottom.
        {.kind = Kind::button,
         .name = "savelminfo",
         .place = {colA, e, colAW, row.button},
         .anchors = low,
         .text = "Save LM info to text file",
         .fills = ui::into(savelminfo)},
        {.kind = Kind::check,
         .name = "inc_recnr",
         .place = {colA, checkRow(0), c1, row.check},
         .anchors = low,
         .text = "inc_recnr",
         .fills = ui::into(inc_recnr)},
        {.kind = Kind::check,
         .name = "inc_lo",
         .place = {c2, checkRow(0), colAW - c1, row.check},
         .anchors = low,
         .text = "inc_lo",
         .fills = ui::into(inc_lo)},
        {.kind = Kind::check,
         .name = "inc_hidden",
         .place = {colA, checkRow(1), c1, row.check},
         .anchors = low,
         .text = "mark_hidden",
         .fills = ui::into(inc_hidden)},
        {.kind = Kind::check,
         .name = "inc_coords",
         .place = {c2, checkRow(1), colAW - c1, row.check},
         .anchors = low,
         .text = "inc_coords",
         .fills = ui::into(inc_coords)},
        {.kind = Kind::check,
         .name = "inc_LM_name",
         .place = {colA, checkRow(2), c1, row.check},
         .anchors = low,
         .text = "inc_LM_name",
         .fills = ui::into(inc_LM_name)},
        {.kind = Kind::check,
         .name = "csv",
         .place = {c2, checkRow(2), colAW - c1, row.check},
         .anchors = low,
         .text = "csv file",
         .fills = ui::into(csv)},
        {.kind = Kind::check,
         .name = "allORger",
         .place = {colA, checkRow(3), c1, row.check},
         .anchors = low,
         .text = "Allied_or_German",
         .fills = ui::into(allORger)},
        {.kind = Kind::check,
         .name = "inc_actonly",
         .place = {c2, checkRow(3), colAW - c1, row.check},
         .anchors = low,
         .text = "inc_actonly",
         .fills = ui::into(inc_actonly)},

        {.kind = Kind::label,
         .name = "WxHLabel",
         .place = {colA, sizes, colAW, row.label},
         .anchors = low,
         .text = "WxH:",
         .fills = ui::into(WxHLabel)},
        {.kind = Kind::label,
         .name = "zoomlabel",
         .place = {colA, sizes + row.label, zoomW2, row.label},
         .anchors = low,
         .text = "Zoom:",
         .fills = ui::into(zoomlabel)},
        {.kind = Kind::label,
         .name = "SbarYlabel",
         .place = {colA, sizes + 2 * row.label, colAW, row.label},
         .anchors = low,
         .text = "range Ver",
         .fills = ui::into(SbarYlabel)},
        {.kind = Kind::label,
         .name = "zoomfact",
         .place = {colA + factX, sizes + row.label, colAW - factX, row.label},
         .anchors = low,
         .text = "zoomfact",
         .fills = ui::into(zoomfact)},
        {.kind = Kind::memo,
         .name = "LMdata",
         .place = {colA, memoTop, colAW, memoH},
         .anchors = low,
         .text = "LMdata",
         .font = "Courier New",
         .fills = ui::into(LMdata)},
        {.kind = Kind::memo,
         .name = "debugd",
         .place = {colA, memoTop, colAW, 60},
         .anchors = low,
         .text = "debugd",
         .visible = false,
         .fills = ui::into(debugd)},

        // The edit panel; its boxes wait for "Edit Landmark".
        {.kind = Kind::button,
         .name = "edLM",
         .place = {colB, editRow, edW, row.button},
         .anchors = panel,
         .text = "Edit Landmark",
         .fills = ui::into(edLM)},
        {.kind = Kind::button,
         .name = "undoLM",
         .place = {colB + edW + 6, editRow, colW - edW - 6, row.button},
         .anchors = panel,
         .text = "Undo Changes",
         .enabled = false,
         .fills = ui::into(undoLM)},
        {.kind = Kind::combo,
         .name = "Lotype",
         .place = {colB, typeRow, colW, row.combo},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(Lotype)},
        {.kind = Kind::label,
         .name = "lodatLabel",
         .place = {colB, lodatRow, lodatW, row.label},
         .anchors = panel,
         .text = "Lo02xxxx.dat",
         .fills = ui::into(lodatLabel)},
        {.kind = Kind::label,
         .name = "lofname",
         .place = {colB + lodatW + gap, lodatRow, colW - lodatW - gap, row.label},
         .anchors = panel,
         .text = "lofname",
         .fills = ui::into(lofname)},
        {.kind = Kind::combo,
         .name = "side",
         .place = {colB, sideRow, sideW, row.combo},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(side)},
        {.kind = Kind::combo,
         .name = "Lofile",
         .place = {colB + sideW + gap, sideRow, colW - sideW - gap, row.combo},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(Lofile)},
        {.kind = Kind::edit,
         .name = "lndmrkname",
         .place = {colB, nameRow, colW, row.edit},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(lndmrkname)},
        {.kind = Kind::label,
         .name = "elevaLabel",
         .place = {colB, elevRow + labelled(pairH), captionW, row.label},
         .anchors = panel,
         .text = "Elevation (in ft)",
         .fills = ui::into(elevaLabel)},
        {.kind = Kind::edit,
         .name = "LMElev",
         .place = {colB + captionW + 2, elevRow, colW - captionW - 2, row.edit},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(LMElev)},
        {.kind = Kind::label,
         .name = "rotadeglab",
         .place = {colB, rotaRow + labelled(rotaH), captionW, row.label},
         .anchors = panel,
         .text = "Rotation (in deg)",
         .fills = ui::into(rotadeglab)},
        {.kind = Kind::combo,
         .name = "LMrotation",
         .place = {colB + captionW + 2, rotaRow, colW - captionW - 2, boxH(ui::csDropDown)},
         .anchors = panel,
         .enabled = false,
         .style = ui::csDropDown,
         .fills = ui::into(LMrotation)},
        {.kind = Kind::label,
         .name = "eastlab",
         .place = {colB, eastRow + labelled(pairH), coordL, row.label},
         .anchors = panel,
         .text = "E<=>W",
         .fills = ui::into(eastlab)},
        {.kind = Kind::maskEdit,
         .name = "eastcord",
         .place = {colB + coordL + 2, eastRow, colW - coordL - 2, row.edit},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(eastcord)},
        {.kind = Kind::label,
         .name = "northlab",
         .place = {colB, northRow + labelled(pairH), coordL, row.label},
         .anchors = panel,
         .text = "N<=>S",
         .fills = ui::into(northlab)},
        {.kind = Kind::maskEdit,
         .name = "northcord",
         .place = {colB + coordL + 2, northRow, colW - coordL - 2, row.edit},
         .anchors = panel,
         .enabled = false,
         .fills = ui::into(northcord)},
        {.kind = Kind::button,
         .name = "addLM",
         .place = {colB, addRow, half, row.button},
         .anchors = panel,
         .text = "Add Landmark",
         .fills = ui::into(addLM)},
        {.kind = Kind::check,
         .name = "hilite",
         .place = {colB + half + 6, addRow + (addH - row.check) / 2, half, row.check},
         .anchors = panel,
         .text = "Highlight all",
         .fills = ui::into(hilite)},
        {.kind = Kind::button,
         .name = "remLM",
         .place = {colB, remRow, colW, row.button},
         .anchors = panel,
         .text = "activate / deactivate LM's",
         .fills = ui::into(remLM)},
        {.kind = Kind::button,
         .name = "savelms",
         .place = {colB, saveRow, colW, row.button},
         .anchors = panel,
         .text = "Save to lndmrksX.dat / .mlf",
         .fills = ui::into(savelms)},
        {.kind = Kind::button,
         .name = "showloview",
         .place = {colB, viewRow, half, row.button},
         .anchors = panel,
         .text = "View Lo file",
         .fills = ui::into(showloview)},
        {.kind = Kind::button,
         .name = "remap",
         .place = {colB + half + 6, viewRow, half, row.button},
         .anchors = panel,
         .text = "reload map",
         .fills = ui::into(remap)},
        {.kind = Kind::list,
         .name = "cpyListBox",
         .place = {colB, copyTop, colW, formH - 6 - copyTop},
         .anchors = growing,
         .items = {"copied items go here...."},
         .itemIndex = 0,
         .multiSelect = true,
         .hint = "rightclick to work with *current* selected objects (=showing blue)\n"
                 "copy objects from the map with rightclick\n"
                 "objects copied with the landmark list are also copied to this list.\n"
                 "this list stays, until you clear it.",
         .fills = ui::into(cpyListBox)},

        // Two buttons of the stored form that remember a record, hidden.
        {.kind = Kind::button,
         .name = "loc_A",
         .place = {colB, 540, 60, row.button},
         .anchors = panel,
         .text = "loc_A",
         .visible = false,
         .fills = ui::into(loc_A)},
        {.kind = Kind::button,
         .name = "loc_B",
         .place = {colB + 64, 540, 60, row.button},
         .anchors = panel,
         .text = "loc B",
         .visible = false,
         .fills = ui::into(loc_B)},
        {.kind = Kind::button,
         .name = "quitapp",
         .place = {zoomL, formH - 6 - row.button, zoomW, row.button},
         .anchors = low,
         .text = "Quit",
         .fills = ui::into(quitapp)},
    };
}

// Each row names a pop-up menu, the component it belongs to, and its items as name, caption,
// optional hint and the member to fill. PasteObjectasNew1 has no member, so no field receives that
// item.
std::vector<ui::MenuRow> TForm1::menuRows() {
    using ui::intoItem;
    // The zinzout menu belongs to the map's scroll box, lmpickup to the landmark list and
    // cpylistmenu to the copy list.
    return {
        {"zinzout",
         "ScrollBox1",
         {{"SelectlastSearch1", "Select last Search", {}, intoItem(SelectlastSearch1)},
          {"Showselected1", "Focus selected", {}, intoItem(Showselected1)},
          {"RedrawMap1", "Redraw Map", {}, intoItem(RedrawMap1)},
          {"CopyObject1", "Copy Object", {}, intoItem(CopyObject1)},
          {"PasteObject1", "Paste Object", {}, intoItem(PasteObject1)},
          {"PasteObjectasNew1", "Paste Object as New"}},
         intoItem(zinzout)},
        {"lmpickup",
         "lmpicklist",
         {{"cpobjs", "Copy Object(s)", {}, intoItem(cpobjs)},
          {"pstobjsnew", "Paste Object(s) as new", {}, intoItem(pstobjsnew)},
          {"pstobjathere", "Paste Object(s) at selected", {}, intoItem(pstobjathere)},
          {"deactobjs", "De-activate Object(s)", {}, intoItem(deactobjs)},
          {"reactobjs", "Re-activate Object(s)", {}, intoItem(reactobjs)},
          {"blankobjs", "Blank object(s)",
           "This empties the record, but it is not deleted\n"
           "to maintain compatability with standard Tolvane landmarks.",
           intoItem(blankobjs)},
          {"erasobjs", "Delete Object(s) physically !!", {}, intoItem(erasobjs)}},
         intoItem(lmpickup)},
        {"cpylistmenu",
         "cpyListBox",
         {{"Clearlist", "Clear list", {}, intoItem(Clearlist)},
          {"pasteNew", "Paste New", {}, intoItem(pasteNew)},
          {"pasteexists", "Paste to selected", {}, intoItem(pasteexists)},
          {"delobj", "delobj", {}, intoItem(delobj)}},
         intoItem(cpylistmenu)},
    };
}

void TForm1::createComponents() {
    setCaption("Vexton");
    // The form starts at its design size. The TForm1 constructor calls fitToScreen only after this
    // function returns.
    setBounds(0, 0, formW, formH);
    // The members named in the rows exist only after this call, so every setter below must follow
    // it.
    ui::buildComponents(*this, componentRows());
    // What the rows have no column for.
    Image1->setStretch(true);
    Image1->setProportional(true);
    Image1->setCenter(true);
    // The image shows its picture stretched, keeping its proportions and centred, under a cross
    // pointer.
    Image1->setCursor(ui::crCross);
    zoombar->setFrequency(500);
    zoombar->setLineSize(100);
    zoombar->setPageSize(1000); // a click in its trough or Page Up / Down: ten lines
    LMtemplate->setSorted(true);
    // Names are limited to the same 39 characters used to size the panel in longestName.
    lndmrkname->setMaxLength(39);
    for (ui::TMaskEdit* c : {eastcord, northcord}) {
        c->setEditMask("!99.9999999999999999!");
        // A MaxLength of 19 equals the mask's two digits, one point and sixteen digits.
        c->setMaxLength(19);
    }
    // The menus are built after the components because each one names the component it belongs to.
    ui::buildMenus(*this, menuRows());

    // The image lists and dialogs have no row in the table. The TForm1 constructor loads the
    // strips into four of these lists after this function returns.
    glist = add<ui::TImageList>("glist");
    allist = add<ui::TImageList>("allist");
    dimGlist = add<ui::TImageList>("dimGlist");
    dimAllist = add<ui::TImageList>("dimAllist");
    objico = add<ui::TImageList>("objico");
    objico->setWidth(64);
    objico->setHeight(64);
    getpic = add<ui::TOpenDialog>("getpic");
    saveit = add<ui::TSaveDialog>("saveit");

    // Events are wired last, once every component, menu item and list has been created.
    wireEvents();
}

} // namespace vx
