// Pressing a preview button: the caption, link and height prompts.
#include "editor_fixture.h"

namespace lorv {
namespace {

constexpr auto kCancel = std::nullopt;
const char* const kBlankQuestion =
    "Do you want a Blank Link?\r\n\r\nA Button with a blank link will function\r\n"
    "as an Exit Button in the program";
const char* const kNoPathNote =
    "Just a note to say you must add a leading slash, \"/\" or \"\\\"\r\n\r\n"
    "UNLESS the button is to another INI File...\r\n"
    "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)";

class EditorEdit : public EditorTest {
protected:
    // Button 0 has a link and is 30 pixels high; button 1 has none.
    EditorEdit() {
        MenuFile m = ThreeButtonMenu();
        m.buttons[0].height = "30";
        m.buttons[1].link = "";
        StartWith(m);
        tk.messages.clear();  // the start-up's word on the missing logo
    }
    void Answer(std::initializer_list<std::optional<std::string>> answers) {
        tk.inputAnswers.assign(answers.begin(), answers.end());
    }
    std::vector<std::string> InputTitles() const {
        std::vector<std::string> out;
        for (const auto& in : tk.inputs) out.push_back(in.title);
        return out;
    }
};

TEST_F(EditorEdit, PromptsAsked) {
    Answer({"New", "\\new.exe", "28"});
    tk.Click(button(0));
    ASSERT_EQ(tk.inputs.size(), 3u);
    EXPECT_EQ(tk.inputs[0].prompt,
              "Type the Text for this Button\r\n\r\nMust be at least one character long\r\n"
              "Use the & Symbol to designate the keyboard shortcut");
    EXPECT_EQ(tk.inputs[0].title, "Button Text");
    EXPECT_EQ(tk.inputs[0].defaultText, "&Setup");
    EXPECT_EQ(tk.inputs[1].prompt, "Enter the Link for this Button\r\nCancel will blank");
    EXPECT_EQ(tk.inputs[1].title, "Link Information");
    EXPECT_EQ(tk.inputs[1].defaultText, "\\setup\\setup.exe");
    EXPECT_EQ(tk.inputs[2].prompt, "Enter the height (in pixels) of the Button");
    EXPECT_EQ(tk.inputs[2].title, "Button Height");
    EXPECT_EQ(tk.inputs[2].defaultText, "30");
    EXPECT_TRUE(tk.messages.empty());

    EXPECT_EQ(Text(button(0)), "New");
    EXPECT_EQ(app->Links()[0], "\\new.exe");
    EXPECT_EQ(app->Menu().Height(0), "28");
    EXPECT_TRUE(app->Dirty());
}

TEST_F(EditorEdit, CancelThroughoutKeepsCaptionLinkAndHeight) {
    Answer({kCancel, kCancel, kCancel});
    tk.messageAnswers = {Answer::No};
    tk.Click(button(0));
    EXPECT_EQ(Text(button(0)), "&Setup");
    EXPECT_EQ(app->Links()[0], "\\setup\\setup.exe");
    EXPECT_EQ(app->Menu().Height(0), "30");
    EXPECT_EQ(ButtonPx(0).height, 30);
    EXPECT_TRUE(app->Dirty());
    ASSERT_EQ(tk.messages.size(), 1u);
    EXPECT_EQ(tk.messages[0].text, kBlankQuestion);
    EXPECT_EQ(tk.messages[0].style, BoxStyle::YesNoQuestion);
    EXPECT_EQ(tk.messages[0].title, "Blank Link Confirmation");
}

TEST_F(EditorEdit, BlankLinkIsAskedForUntilTypedOrConfirmed) {
    Answer({kCancel, kCancel, kCancel, "", "lorvsub.ini", kCancel});
    tk.messageAnswers = {Answer::No, Answer::No, Answer::No};
    tk.Click(button(1));
    ASSERT_EQ(InputTitles(), (std::vector<std::string>{"Button Text", "Link Information",
                                                       "Link Information", "Link Information",
                                                       "Link Information", "Button Height"}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(tk.inputs[i].defaultText, "");
    ASSERT_EQ(tk.messages.size(), 3u) << "no note for a sub-menu name";
    EXPECT_EQ(app->Links()[1], "lorvsub.ini");
    EXPECT_FALSE(tk.GetStrikeThrough(button(1)));
}

TEST_F(EditorEdit, YesEmptiesTheLinkAndStrikesTheCaption) {
    ASSERT_FALSE(tk.GetStrikeThrough(button(0)));
    Answer({kCancel, kCancel, "30"});
    tk.messageAnswers = {Answer::Yes};
    tk.Click(button(0));
    EXPECT_EQ(app->Links()[0], "");
    EXPECT_TRUE(tk.GetStrikeThrough(button(0)));
}

// The note's advice, a leading slash, holds only for a path the shell would
// look for from the launcher's current directory.
TEST_F(EditorEdit, NoPathNoteOnlyWhereItsAdviceHolds) {
    const struct { const char* link; bool note; } rows[] = {
        {"\\docs\\a.pdf", false}, {"/docs/a.pdf", false}, {"%docs\\readme.txt", false},
        {"lorvsub.ini", false}, {"LORVMORE.INI", false}, {"http://example.org/", false},
        {"mailto:a@example.org", false}, {"C:\\dir\\doc.txt", false}, {"\\\\server\\share\\a.pdf", false},
        {"docs\\a.txt", true}, {"readme.txt", true}, {"www.example.org", true}, {" \\x.exe", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.link);
        tk.messages.clear();
        Answer({kCancel, r.link, kCancel});
        tk.Click(button(0));
        EXPECT_EQ(app->Links()[0], r.link);
        ASSERT_EQ(tk.messages.size(), r.note ? 1u : 0u);
        if (r.note) {
            EXPECT_EQ(tk.messages[0].text, kNoPathNote);
            EXPECT_EQ(tk.messages[0].style, BoxStyle::Question);
            EXPECT_EQ(tk.messages[0].title, "No Path Information!");
        }
    }
}

TEST_F(EditorEdit, CaptionTakenAsTyped) {
    Answer({" ", kCancel, kCancel});
    tk.Click(button(0));
    EXPECT_EQ(Text(button(0)), " ");
}

TEST_F(EditorEdit, HeightRoundsHalfToEven) {
    const struct { std::optional<std::string> answer; const char* height; } rows[] = {
        {"29.6", "30"}, {"30.5", "30"}, {"31.5", "32"}, {"0", "0"}, {" 40 ", "40"},
        {"32767", "32767"}, {kCancel, "32767"}, {"", "25"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.height);
        Answer({kCancel, kCancel, r.answer});
        tk.Click(button(0));
        EXPECT_EQ(app->Menu().Height(0), r.height);
    }
}

TEST_F(EditorEdit, RefusedHeightIsAskedAgainWithTheAnswerInItsField) {
    Answer({kCancel, "\\setup\\setup.exe", "tall", "-1", "32768", "40"});
    tk.Click(button(0));
    ASSERT_EQ(tk.inputs.size(), 6u);
    EXPECT_EQ(tk.inputs[3].defaultText, "tall");
    EXPECT_EQ(tk.inputs[4].defaultText, "-1");
    EXPECT_EQ(tk.inputs[5].defaultText, "32768");
    ASSERT_EQ(tk.messages.size(), 3u);
    for (const auto& m : tk.messages) {
        EXPECT_EQ(m.text, "The height must be a whole number of pixels from 0 to 32767.");
        EXPECT_EQ(m.style, BoxStyle::Plain);
        EXPECT_EQ(m.title, kTitle);
    }
    EXPECT_EQ(app->Menu().Height(0), "40");
}

// Refused as the launcher in this folder (C:\MENU) would refuse it, and asked
// again with the answer in the field; the blank-link question still gets the
// old link back.
TEST_F(EditorEdit, LinkTooLongIsAskedAgainWithTheAnswerInItsField) {
    const std::string tooLong = "%" + std::string(252, 'd'), longest = "%" + std::string(251, 'd');
    const std::string address = "http://x/" + std::string(892, 'd');
    Answer({kCancel, tooLong, address, longest, kCancel});
    tk.Click(button(0));
    ASSERT_EQ(tk.inputs.size(), 5u);
    EXPECT_EQ(tk.inputs[1].defaultText, "\\setup\\setup.exe");
    EXPECT_EQ(tk.inputs[2].defaultText, tooLong);
    EXPECT_EQ(tk.inputs[3].defaultText, address);
    ASSERT_EQ(tk.messages.size(), 2u) << "no note for a \"%\" link";
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(tk.messages[k].text,
                  "The link is too long.\r\nA path can have up to 259 characters, an Internet address up to 900.");
        EXPECT_EQ(tk.messages[k].style, BoxStyle::Plain);
        EXPECT_EQ(tk.messages[k].title, kTitle);
    }
    EXPECT_EQ(app->Links()[0], longest);
}

TEST_F(EditorEdit, NewHeightMovesTheButtonsBelow) {
    const double oneTop = ButtonPx(1).top, twoTop = ButtonPx(2).top;
    Answer({kCancel, kCancel, "45"});
    tk.Click(button(0));
    EXPECT_EQ(ButtonPx(0).height, 45);
    EXPECT_EQ(ButtonPx(1).top, oneTop + 15);
    EXPECT_EQ(ButtonPx(2).top, twoTop + 15);
    EXPECT_EQ(PreviewPx().height, ButtonPx(2).top + 30 + 16 + 6);
}

}  // namespace
}  // namespace lorv
