/*
 * Builds a form's controls and pop-up menus from description rows, checks a built form against the
 * same rows, and derives the tab order from the rows' places. A row's kind indexes the kinds table
 * of creators and kind tests. buildComponents creates, anchors and fills each control in row
 * order. It then sets the tab order from readingOrder, which recursively parts the boxes at their
 * widest free gap into columns or bands. differences lists each mismatch as a "name: what" string.
 */
#include "ui/formbuild.h"

#include "ui/application.h"
#include "ui/image.h"
#include "ui/paintedscrollbox.h"
#include "ui/recordimage.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace vx::ui {

// Each height is the larger of the row's minimum and the measured height of the sample text in
// that kind of box.
RowHeights measuredRows(RowHeights atLeast) {
    // Letters that reach up and down take a line's whole height.
    const std::string sample = "Mg";
    auto height = [&](TextBox kind, int least) {
        return std::max(least, neededSize(kind, sample).Y);
    };
    return {height(TextBox::button, atLeast.button),         height(TextBox::combo, atLeast.combo),
            height(TextBox::entryCombo, atLeast.entryCombo), height(TextBox::edit, atLeast.edit),
            height(TextBox::label, atLeast.label),           height(TextBox::check, atLeast.check)};
}

// The widest of the measured texts, never below atLeast; an empty list gives atLeast.
int widthFor(TextBox kind, std::initializer_list<std::string> texts, int atLeast,
             const std::string& font) {
    int w = atLeast;
    for (const std::string& t : texts) w = std::max(w, neededSize(kind, t, font).X);
    return w;
}

namespace {

template <class T> TControl* make(TForm& form, const ComponentRow& r, TControl* parent) {
    const Place& p = r.place;
    return form.add<T>(r.name, parent, p.left, p.top, p.width, p.height);
}

// A control of kind T and none of the kinds derived from it that rows name apart.
template <class T, class... Not> bool is(const TControl* c) {
    // Example: is<TEdit, TMaskEdit> accepts a TEdit but rejects a TMaskEdit, so an edit row does
    // not match a masked edit.
    return dynamic_cast<const T*>(c) && !(dynamic_cast<const Not*>(c) || ...);
}

struct KindOps {
    TControl* (*create)(TForm&, const ComponentRow&, TControl*);
    bool (*is)(const TControl*);
};

// By Kind, in its order.
constexpr KindOps kinds[] = {
    {make<TButton>, is<TButton>},
    {make<TLabel>, is<TLabel, TStaticText>},
    {make<TStaticText>, is<TStaticText>},
    {make<TCheckBox>, is<TCheckBox>},
    {make<TComboBox>, is<TComboBox>},
    {make<TListBox>, is<TListBox>},
    {make<TEdit>, is<TEdit, TMaskEdit>},
    {make<TMaskEdit>, is<TMaskEdit>},
    {make<TMemo>, is<TMemo>},
    {make<TTrackBar>, is<TTrackBar>},
    {make<TImage>, is<TImage, TRecordImage>},
    {make<TScrollBox>, is<TScrollBox, TPaintedScrollBox>},
    {make<TPaintedScrollBox>, is<TPaintedScrollBox>},
    {make<TRecordImage>, is<TRecordImage>},
};
// The table must hold exactly one entry per Kind value up to recordImage, in Kind's order, since
// r.kind indexes it directly.
static_assert(std::size(kinds) == size_t(Kind::recordImage) + 1);

// The state each kind takes from its row.
void apply(TControl* c, const ComponentRow& r) {
    // The tests are not exclusive, so a derived kind also takes each base kind's state: a
    // TMaskEdit gets its text at the TEdit step.
    if (auto* b = dynamic_cast<TButton*>(c)) b->setCaption(r.text);
    if (auto* l = dynamic_cast<TLabel*>(c)) l->setCaption(r.text);
    if (auto* k = dynamic_cast<TCheckBox*>(c)) {
        k->setCaption(r.text);
        k->setChecked(r.checked);
    }
    if (auto* e = dynamic_cast<TEdit*>(c)) e->setText(r.text);
    if (auto* m = dynamic_cast<TMemo*>(c)) {
        if (!r.text.empty()) m->setText(r.text);
        if (!r.font.empty()) m->setFontName(r.font);
    }
    if (auto* x = dynamic_cast<TComboBox*>(c)) {
        // Style is set before the items and the selection. itemIndex -1 clears the combo's
        // selection, while the list box below is only given an index of 0 or more.
        x->setStyle(r.style);
        if (!r.font.empty()) x->setFontName(r.font);
        for (const std::string& item : r.items) x->Items().Add(item);
        x->setItemIndex(r.itemIndex);
    }
    if (auto* x = dynamic_cast<TListBox*>(c)) {
        x->setMultiSelect(r.multiSelect);
        if (!r.font.empty()) x->setFontName(r.font);
        for (const std::string& item : r.items) x->Items().Add(item);
        if (r.itemIndex >= 0) x->setItemIndex(r.itemIndex);
    }
    if (auto* t = dynamic_cast<TTrackBar*>(c)) {
        // Every track bar built from rows is vertical; compare reports "range" for any other
        // orientation.
        t->setOrientation(trVertical);
        t->setReversed(r.range.reversed);
        t->setMax(r.range.max);
        t->setMin(r.range.min);
        t->setPosition(r.range.position);
    }
    if (!r.hint.empty()) c->setHint(r.hint);
    if (!r.enabled) c->setEnabled(false);
    if (!r.visible) c->setVisible(false);
}

std::string textOf(const TControl* c) {
    if (auto* b = dynamic_cast<const TButton*>(c)) return b->Caption();
    if (auto* l = dynamic_cast<const TLabel*>(c)) return l->Caption();
    if (auto* k = dynamic_cast<const TCheckBox*>(c)) return k->Caption();
    if (auto* e = dynamic_cast<const TEdit*>(c)) return e->Text();
    return "";
}

std::vector<std::string> itemsOf(const TControl* c) {
    std::vector<std::string> out;
    auto take = [&](const auto& items) {
        for (int i = 0; i < items.Count(); ++i) out.push_back(items[i]);
    };
    if (auto* x = dynamic_cast<const TComboBox*>(c)) take(x->Items());
    if (auto* x = dynamic_cast<const TListBox*>(c)) take(x->Items());
    return out;
}

// Where one control differs from its row.
void compare(const TControl* c, const ComponentRow& r, std::vector<std::string>& out) {
    auto differ = [&](const std::string& what) { out.push_back(r.name + ": " + what); };
    if (!kinds[size_t(r.kind)].is(c)) differ("another kind");
    const TControl* parent = c->Parent();
    // A control placed straight on the form, or one without a parent, counts as parent "", the
    // value rows use for the form itself.
    if ((parent && parent != c->Owner() ? parent->Name() : "") != r.parent) differ("parent");
    const Place& p = r.place;
    if (c->Left() != p.left || c->Top() != p.top || c->Width() != p.width ||
        c->Height() != p.height)
        differ("place");
    const Anchors a = c->anchors();
    if (a.left != r.anchors.left || a.top != r.anchors.top || a.right != r.anchors.right ||
        a.bottom != r.anchors.bottom)
        differ("anchors");
    if (!dynamic_cast<const TMemo*>(c) && textOf(c) != r.text) differ("text");
    if (itemsOf(c) != r.items) differ("items");
    if (c->Visible() != r.visible) differ("visible");
    if (c->Enabled() != r.enabled) differ("enabled");
    if (c->Hint() != r.hint) differ("hint");
    if (auto* k = dynamic_cast<const TCheckBox*>(c); k && k->Checked() != r.checked)
        differ("checked");
    if (auto* x = dynamic_cast<const TListBox*>(c)) {
        if (x->ItemIndex() != r.itemIndex) differ("item index");
        if (x->MultiSelect() != r.multiSelect) differ("multi-select");
        if (x->FontName() != r.font) differ("font");
    }
    if (auto* x = dynamic_cast<const TComboBox*>(c)) {
        if (x->ItemIndex() != r.itemIndex) differ("item index");
        if (x->Style() != r.style) differ("style");
        if (x->FontName() != r.font) differ("font");
    }
    if (auto* t = dynamic_cast<const TTrackBar*>(c);
        t &&
        (t->Min() != r.range.min || t->Max() != r.range.max || t->Position() != r.range.position ||
         t->Reversed() != r.range.reversed || t->Orientation() != trVertical))
        differ("range");
}

// Kinds whose controls take the keyboard focus (a scroll box through what it holds).
bool takesFocus(Kind k) {
    switch (k) {
    case Kind::label:
    case Kind::staticText:
    case Kind::image:
    case Kind::recordImage:
        return false;
    default:
        return true;
    }
}

// Along one axis: the boxes parted at the widest gap that none of them
// crosses (every gap that wide parts them), and that gap; one part and -1
// when no gap parts them.
struct Cut {
    std::vector<std::vector<const ComponentRow*>> parts;
    int gap = -1;
};

// Example along x: boxes [0,50), [60,100) and [130,200) have gaps 10 and 30, so the cut is {first,
// second}, {third} with gap 30. Boxes that touch give gap 0 and are still parted when no gap is
// wider.
Cut cutAlong(std::vector<const ComponentRow*> boxes, bool across) {
    auto from = [&](const ComponentRow* r) { return across ? r->place.left : r->place.top; };
    auto to = [&](const ComponentRow* r) {
        return from(r) + (across ? r->place.width : r->place.height);
    };
    std::stable_sort(boxes.begin(), boxes.end(), [&](const ComponentRow* a, const ComponentRow* b) {
        return from(a) < from(b);
    });
    // The gap before each box: -1 where a box before it reaches past its start.
    std::vector<int> gapBefore(boxes.size(), -1);
    Cut cut;
    // end is the furthest edge reached so far, so a box lying inside an earlier, longer one gets
    // no gap.
    int end = from(boxes.front());
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0 && from(boxes[i]) >= end) gapBefore[i] = from(boxes[i]) - end;
        cut.gap = std::max(cut.gap, gapBefore[i]);
        end = std::max(end, to(boxes[i]));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Every gap as wide as the widest starts a part, so three evenly spaced columns come out
        // as three parts at once.
        if (i == 0 || (cut.gap >= 0 && gapBefore[i] == cut.gap)) cut.parts.emplace_back();
        cut.parts.back().push_back(boxes[i]);
    }
    return cut;
}

void inReadingOrder(const std::vector<const ComponentRow*>& boxes, std::vector<std::string>& out) {
    if (boxes.size() <= 1) {
        for (const ComponentRow* r : boxes) out.push_back(r->name);
        return;
    }
    const Cut columns = cutAlong(boxes, true), bands = cutAlong(boxes, false);
    // Neither axis has a gap between any boxes, so no cut can part them.
    if (columns.parts.size() == 1 && bands.parts.size() == 1) {
        // Overlapping controls: top to bottom, then left to right.
        std::vector<const ComponentRow*> rest = boxes;
        std::stable_sort(rest.begin(), rest.end(),
                         [](const ComponentRow* a, const ComponentRow* b) {
                             return std::pair(a->place.top, a->place.left) <
                                    std::pair(b->place.top, b->place.left);
                         });
        for (const ComponentRow* r : rest) out.push_back(r->name);
        return;
    }
    // Columns win a tie: the focus finishes a column before it moves right.
    const Cut& cut = columns.gap >= bands.gap ? columns : bands;
    for (const auto& part : cut.parts) inReadingOrder(part, out);
}

} // namespace

// Only rows placed straight on the form, visible and able to take the focus are ordered; controls
// inside a scroll box stay out of the tab order.
std::vector<std::string> readingOrder(const std::vector<ComponentRow>& rows) {
    std::vector<const ComponentRow*> boxes;
    for (const ComponentRow& r : rows)
        if (r.parent.empty() && r.visible && takesFocus(r.kind)) boxes.push_back(&r);
    std::vector<std::string> out;
    inReadingOrder(boxes, out);
    return out;
}

void buildComponents(TForm& form, const std::vector<ComponentRow>& rows) {
    for (const ComponentRow& r : rows) {
        // A parent is looked up among the controls built so far, so its row must come first. A
        // name not yet built gives nullptr, which add takes as the form itself.
        TControl* parent = r.parent.empty() ? nullptr : form.FindComponent(r.parent);
        TControl* c = kinds[size_t(r.kind)].create(form, r, parent);
        // Anchors are set after add has placed and parented the control, so the gaps are measured
        // against the parent's size at this moment.
        c->setAnchors(r.anchors.left, r.anchors.top, r.anchors.right, r.anchors.bottom);
        apply(c, r);
        // The row's fills callback runs last and so sees the state that apply set.
        if (r.fills) r.fills(c);
    }
    std::vector<TControl*> order;
    for (const std::string& name : readingOrder(rows)) order.push_back(form.FindComponent(name));
    form.setTabOrder(std::move(order));
}

void buildMenus(TForm& form, const std::vector<MenuRow>& menus) {
    for (const MenuRow& m : menus) {
        auto* menu = form.add<TPopupMenu>(m.name);
        for (const MenuItemRow& i : m.items) {
            TMenuItem* item = menu->add(i.name, i.caption);
            if (!i.hint.empty()) item->setHint(i.hint);
            if (i.fills) i.fills(item);
        }
        // The owner control must already be built when buildMenus runs, since its lookup result is
        // used directly.
        form.FindComponent(m.owner)->setPopupMenu(menu);
        if (m.fills) m.fills(menu);
    }
}

std::vector<std::string> differences(const TForm& form, const std::vector<ComponentRow>& rows,
                                     const std::vector<MenuRow>& menus) {
    std::vector<std::string> out;
    std::set<std::string> described;
    for (const ComponentRow& r : rows) {
        described.insert(r.name);
        if (const TControl* c = form.FindComponent(r.name))
            compare(c, r, out);
        else
            out.push_back(r.name + ": missing");
    }
    // Walks the whole child tree from the form, so controls inside scroll boxes are checked too,
    // and reports each name that no row describes.
    std::function<void(const TControl&)> extra = [&](const TControl& parent) {
        for (const TControl* c : parent.children()) {
            if (!described.count(c->Name())) out.push_back(c->Name() + ": no row");
            extra(*c);
        }
    };
    extra(form);
    for (const MenuRow& m : menus) {
        const auto* menu = form.find<TPopupMenu>(m.name);
        const TControl* owner = form.FindComponent(m.owner);
        // A menu that is missing, whose owner is missing, or whose owner shows another menu gets
        // one line and no item checks.
        if (!menu || !owner || owner->PopupMenu() != menu) {
            out.push_back(m.name + ": missing or not on " + m.owner);
            continue;
        }
        // A count mismatch is reported once; items are then compared pairwise up to the shorter
        // list.
        if (menu->Items().size() != m.items.size()) out.push_back(m.name + ": items");
        for (size_t i = 0; i < std::min(menu->Items().size(), m.items.size()); ++i) {
            const TMenuItem& item = *menu->Items()[i];
            const MenuItemRow& row = m.items[i];
            if (item.Name() != row.name || item.Caption() != row.caption || item.Hint() != row.hint)
                out.push_back(m.name + "." + row.name + ": differs");
        }
    }
    return out;
}

// Example: screen 1920 by 1080, form 800 by 600, limits 1200 by 900: the form becomes 1200 by 900
// (the smaller of 1860 and 1200, and of 1000 and 900). A screen not more than 60 pixels larger
// than the form in either direction leaves it alone, and its position never changes.
void fitToScreen(TForm& form, int maxWidth, int maxHeight) {
    const TPoint screen = Application().screenSize();
    if (screen.X <= form.Width() + 60 || screen.Y <= form.Height() + 60) return;
    form.setBounds(form.Left(), form.Top(), std::min(screen.X - 60, maxWidth),
                   std::min(screen.Y - 80, maxHeight));
}

} // namespace vx::ui
