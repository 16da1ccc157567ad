// Save faults the SaveFailure table leaves out: a failed save of a menu that had
// no changes, and the temporary file an editor ended mid-save leaves behind.
#include "editor_fixture.h"

namespace lorv {
namespace {

const char* const kSaveFailed = "Unable to write, please check filename entered and try again";
const char* const kTemporary = "C:\\MENU\\~lorvedit0.tmp";
const char* const kTemporary1 = "C:\\MENU\\~lorvedit1.tmp";
const char* const kTemporary2 = "C:\\MENU\\~lorvedit2.tmp";

using EditorSaveFault = EditorTest;

// Dirty keeps its value either way: a failure must not turn a clean menu into
// one that EXIT asks about.
TEST_F(EditorSaveFault, CleanMenuStaysCleanAfterAFailedSave) {
    MakeFolderClean();
    StartWith(ThreeButtonMenu());
    ASSERT_FALSE(app->Dirty());
    tk.PutFile(kMenuPath, "old menu\r\n");
    tk.failWriteAfterBytes = 12;

    tk.Click(form().saveButton);
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, std::string(kSaveFailed) + "\r\n\r\nWindows says: the disk is full.");
    EXPECT_FALSE(app->Dirty());
    EXPECT_EQ(tk.Content(kMenuPath), "old menu\r\n");
    EXPECT_FALSE(tk.Exists(kTemporary));

    tk.Click(form().exitButton);
    EXPECT_TRUE(tk.ended);
    EXPECT_EQ(tk.messages.size(), 1u) << "EXIT asked about a menu with no changes";
}

// What an editor ended mid-save leaves behind, or something else under a
// temporary file's name, may be another editor's save under way: the save
// leaves it alone and goes through under a name of its own.
TEST_F(EditorSaveFault, TemporaryNamesTakenDoNotBlockASave) {
    MakeFolderClean();
    tk.PutFile(kTemporary, "half a me");
    tk.PutFile(kTemporary1, "read-only");
    tk.FindEntry(kTemporary1)->readOnly = true;
    tk.PutDirectory(kTemporary2);
    StartWith(ThreeButtonMenu());
    MakeDirty();

    tk.Click(form().saveButton);
    EXPECT_TRUE(tk.messages.empty());
    EXPECT_FALSE(app->Dirty());
    MenuFile saved = ThreeButtonMenu();
    saved.gap = 0;  // MakeDirty moved it from 4
    EXPECT_EQ(tk.Content(kMenuPath), WriteMenuFile(saved));
    EXPECT_EQ(tk.Content(kTemporary), "half a me");
    EXPECT_EQ(tk.Content(kTemporary1), "read-only");
    EXPECT_TRUE(tk.Exists(kTemporary2));
    EXPECT_FALSE(tk.Exists("C:\\MENU\\~lorvedit3.tmp"));
}

}  // namespace
}  // namespace lorv
