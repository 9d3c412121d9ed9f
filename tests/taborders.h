// The order the Tab key moves the keyboard focus through each window: down
// one column before the next, left to right through controls side by side.
// The headless suite checks the forms' own order against these lists, the
// end-to-end suite the focus GTK moves on screen.
#pragma once

#include <string>
#include <vector>

namespace vxtest {

inline const std::vector<std::string> mainWindowTabOrder = {
    // The map, then the zoom bar and "Quit" under it.
    "ScrollBox1", "zoombar", "quitapp",
    // The panel's left column, with the export options two by two, down to the memo.
    "mapchoice", "mlfORmbf", "LMtemplate", "loadpic", "lmpicklist", "savelminfo", "inc_recnr",
    "inc_hidden", "inc_LM_name", "allORger", "inc_lo", "inc_coords", "csv", "inc_actonly", "LMdata",
    // Its right column.
    "edLM", "undoLM", "Lotype", "side", "Lofile", "lndmrkname", "LMElev", "LMrotation", "eastcord",
    "northcord", "addLM", "hilite", "remLM", "savelms", "showloview", "remap", "cpyListBox"};

inline const std::vector<std::string> viewerTabOrder = {
    // The object line over the columns.
    "lolist",
    // Files, saving and view options.
    "locfile", "customload", "lopick", "savelo", "savelotxt", "loadcustgfx", "canceledit",
    "manrotlm", "rotlm", "follow", "showpics", "gocenter", "cvasz", "BitBtn1",
    // Object lists, work list, catalogue.
    "objlist", "loworklist", "lobjects",
    // The track bars side by side, the rotation list under them; then the view.
    "magzoom", "objcor", "imgsz", "rotaobj", "rotdbg", "loscroll"};

} // namespace vxtest
