// The Tab key moves the focus through each window in reading order: the
// order comes from where the form's rows place their controls.
#include "loview_fixture.h"
#include "taborders.h"

#include "ui/formbuild.h"

#include <gtest/gtest.h>

namespace vxtest {

namespace {

using vx::ui::ComponentRow;
using vx::ui::Kind;

// Builds a row with designated initializers and every other field at its default, so a case sets
// only kind, name and place.
ComponentRow at(Kind kind, const std::string& name, int left, int top, int width, int height) {
    return {.kind = kind, .name = name, .place = {left, top, width, height}};
}
ComponentRow button(const std::string& name, int left, int top, int width, int height) {
    return at(Kind::button, name, left, top, width, height);
}

// Null controls show as (none), so a gap in an order shows in the comparison.
std::vector<std::string> namesOf(const std::vector<vx::ui::TControl*>& controls) {
    std::vector<std::string> out;
    for (const vx::ui::TControl* c : controls) out.push_back(c ? c->Name() : "(none)");
    return out;
}

// One case: its description, the rows of a form, and the names in the order expected.
struct OrderCase {
    const char* what;
    std::vector<ComponentRow> rows;
    std::vector<std::string> order;
};

} // namespace

TEST(ReadingOrder, GoesDownEachColumnBeforeTheNext) {
    // Changed after building: a hidden button, and one whose parent is a1, must each take no turn
    // in the second case.
    ComponentRow hidden = button("hidden", 50, 20, 100, 44);
    hidden.visible = false;
    ComponentRow inside = button("inside", 2, 2, 10, 10);
    inside.parent = "a1";
    // In the first case, a1 and a2 form a column left of b1 to b3, so a2 comes before b1, and the
    // memo under both comes last. Touching boxes in the grid case still make two columns.
    const OrderCase cases[] = {
        {"two columns, a pair side by side, a memo under both",
         {button("a1", 0, 0, 100, 20), button("b1", 110, 0, 100, 20), button("a2", 0, 22, 100, 20),
          button("b2", 110, 22, 48, 20), button("b3", 162, 22, 48, 20),
          at(Kind::memo, "memo", 0, 60, 210, 40)},
         {"a1", "a2", "b1", "b2", "b3", "memo"}},
        {"labels, pictures, hidden controls and what a control holds take no turn",
         {button("a1", 0, 20, 100, 20), button("b1", 110, 20, 100, 20),
          button("a2", 0, 42, 100, 20), button("b2", 110, 42, 100, 20),
          at(Kind::label, "label", 50, 20, 100, 44), at(Kind::image, "picture", 40, 30, 100, 10),
          hidden, inside},
         {"a1", "a2", "b1", "b2"}},
        {"a row of bars over a list narrower than two of them: the bars first",
         {at(Kind::vtrack, "bar1", 0, 0, 34, 200), at(Kind::vtrack, "bar2", 36, 0, 34, 200),
          at(Kind::vtrack, "bar3", 72, 0, 34, 200), at(Kind::vtrack, "bar4", 108, 0, 34, 200),
          at(Kind::list, "list", 0, 240, 70, 100)},
         {"bar1", "bar2", "bar3", "bar4", "list"}},
        {"a grid of touching boxes: column by column",
         {button("tl", 0, 0, 50, 20), button("tr", 50, 0, 50, 20), button("bl", 0, 20, 50, 20),
          button("br", 50, 20, 50, 20)},
         {"tl", "bl", "tr", "br"}},
        {"controls that overlap: top to bottom, then left to right",
         {button("q", 50, 10, 100, 50), button("p", 0, 0, 100, 50), button("r", 20, 10, 10, 10)},
         {"p", "r", "q"}},
    };
    // readingOrder is given the rows alone; each case prints its description on failure.
    for (const OrderCase& c : cases) EXPECT_EQ(vx::ui::readingOrder(c.rows), c.order) << c.what;
}

// The main form is checked as constructed, before create(); the viewer only after create(),
// through v().
TEST_F(LoviewTest, EachWindowsTabOrderIsItsReadingOrder) {
    vx::TForm1 form;
    EXPECT_EQ(namesOf(form.TabOrder()), mainWindowTabOrder);
    create();
    EXPECT_EQ(namesOf(v().TabOrder()), viewerTabOrder);
}

} // namespace vxtest
