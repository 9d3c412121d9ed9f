// A combo box that takes typed text: the selected entry's own text typed
// again is typed text like any other. No entry is selected afterwards and
// the change handler runs, so a handler that reads the selected entry finds
// none.
#include "mainwindow_fixture.h"

#include "ui/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vx;

namespace {

// Typed over the selected entry ".mbf": the same text, another entry's,
// one of no entry, nothing. Each gives the same result.
TEST(UiComboBox, TheSelectedEntryTypedAgainIsTypedText) {
    for (const std::string typed : {".mbf", ".mlf", ".xyz", ""}) {
        ui::TComboBox combo;
        combo.Items().assign({".mlf", ".mbf"});
        int changes = 0, indexSeen = 99;
        combo.OnChange = [&] {
            ++changes;
            indexSeen = combo.ItemIndex();
        };
        combo.userSelect(1);
        ASSERT_EQ(changes, 1);
        combo.userSetText(typed);
        EXPECT_EQ(changes, 2) << "\"" << typed << "\"";
        EXPECT_EQ(indexSeen, -1) << "\"" << typed << "\"";
        EXPECT_EQ(combo.ItemIndex(), -1) << "\"" << typed << "\"";
        EXPECT_EQ(combo.Text(), typed);
        // Picking the entry from the list again is a choice again.
        combo.userSelect(1);
        EXPECT_EQ(changes, 3) << "\"" << typed << "\"";
        EXPECT_EQ(combo.ItemIndex(), 1);
    }
}

class RetypedTest : public vxtest::MainWindowTest {};

// The map box's handler shows the index it finds: none for the map's own
// name typed again.
TEST_F(RetypedTest, TheMapsNameTypedAgainSelectsNoMap) {
    TForm1& f = create();
    f.mapchoice->userSelect(2);
    ASSERT_EQ(f.mapchoiceitemindex->Caption(), "2");
    f.mapchoice->userSetText("lndmrks2");
    EXPECT_EQ(f.mapchoice->ItemIndex(), -1);
    EXPECT_EQ(f.mapchoiceitemindex->Caption(), "-1");
}

// The rotation box stores the entry chosen, and nothing for typed text: the
// shown entry typed again leaves the record's rotation as it is.
TEST_F(RetypedTest, TheShownRotationTypedAgainStoresNothing) {
    auto [lat, lon] = vxtest::mapMiddle(4);
    landmark r = vxtest::makeLandmark("turned", lat, lon);
    r.rota = 45.6f;
    standardData({r});
    TForm1& f = create();
    f.loadpic->click();
    ASSERT_EQ(f.LMrotation->Text(), "46");
    f.edLM->click();
    f.LMrotation->userSetText("46");
    EXPECT_EQ(f.LMrotation->ItemIndex(), -1);
    EXPECT_EQ(+lmfile.rec(1).rota, 45.6f) << "typed text stores nothing";
    // Chosen from the list, the same entry is stored.
    for (int i = 0; i < f.LMrotation->Items().Count(); ++i)
        if (f.LMrotation->Items()[i] == "46") {
            f.LMrotation->userSelect(i);
            break;
        }
    EXPECT_EQ(+lmfile.rec(1).rota, 46.0f);
    EXPECT_TRUE(dlg->errors.empty());
}

} // namespace
