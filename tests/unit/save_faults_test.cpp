// Save faults the SaveFailure table leaves out: a failed save of a menu that had
// no changes, and the temporary file an editor ended mid-save leaves behind.
#include "editor_fixture.h"

namespace lorv {
namespace {

const char* const kSaveFailed = "Unable to write, please check filename entered and try again";
const char* const kTemporary = "C:\\MENU\\~lorvedit.tmp";

using EditorSaveFault = EditorTest;

// Dirty keeps its value either way: a failure must not turn a clean menu into
// one that EXIT asks about.
TEST_F(EditorSaveFault, CleanMenuStaysCleanAfterAFailedSave) {
    StartWith(ThreeButtonMenu());
    ASSERT_FALSE(app->Dirty());
    tk.PutFile(kMenuPath, "old menu\r\n");
    tk.failWriteAfterBytes = 12;

    tk.Click(form().saveButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, kSaveFailed);
    EXPECT_FALSE(app->Dirty());
    EXPECT_EQ(tk.Content(kMenuPath), "old menu\r\n");
    EXPECT_FALSE(tk.Exists(kTemporary));

    tk.Click(form().exitButton);
    EXPECT_TRUE(tk.ended);
    EXPECT_EQ(tk.messages.size(), 1u) << "EXIT asked about a menu with no changes";
}

// An editor ended between writing its temporary file and moving it leaves the
// file there; the next save writes over it and moves it as usual.
TEST_F(EditorSaveFault, TemporaryLeftByAnEndedEditorIsWrittenOver) {
    tk.PutFile(kTemporary, "half a me");
    StartWith(ThreeButtonMenu());
    MakeDirty();

    tk.Click(form().saveButton);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_FALSE(app->Dirty());
    EXPECT_FALSE(tk.Exists(kTemporary));
    MenuFile saved = ThreeButtonMenu();
    saved.gap = 0;  // MakeDirty moved it from 4
    EXPECT_EQ(tk.Content(kMenuPath), WriteMenuFile(saved));
}

}  // namespace
}  // namespace lorv
