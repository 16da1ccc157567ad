/*
 * Holds a toolkit to its promises on sizes, text, keyboard focus, visibility, pictures and files,
 * in parameterised tests that run once per parameter value. A typical test opens a window with
 * ShownWindow, fills it with Add, then acts in one of two ways: through tk() as program code
 * would, or through driver as the user at the mouse and keyboard. It then reads the state back
 * through tk(), while handlers record what ran in a Count or a vector local to the test. Positions
 * and sizes are mostly written in pixels and turned into twips by Px, so the expected numbers hold
 * for different pixel sizes. Where a call must be refused as a programming error, it is passed as
 * a lambda to driver->ExpectFault.
 */
#include "tests/contract/toolkit_contract.h"

#include <vector>

namespace lorv::contract {

// Creates the window, checks that it got an id and shows it, since a new window starts hidden. The
// caller gets a window whose onResize may already have run, so a test that counts resizes has to
// take its starting count afterwards.
WindowId ToolkitContract::ShownWindow(double clientWidth, double clientHeight, bool menuKeys,
                                      WindowEvents events) {
    WindowSpec spec;
    spec.menuKeys = menuKeys;
    spec.caption = "Contract";
    spec.clientWidth = clientWidth;
    spec.clientHeight = clientHeight;
    // The spec wants twips, so 20 pixels from the left and top are multiplied by the twips per
    // pixel of each axis; at 15 twips per pixel that is 300.
    spec.left = 20 * tk().TwipsPerPixelX();
    spec.top = 20 * tk().TwipsPerPixelY();
    const WindowId w = tk().NewWindow(spec, std::move(events));
    // Googletest's ASSERT macros return without a value and so cannot be used in a function that
    // returns one. A failed creation is therefore recorded here and the test goes on with id 0.
    EXPECT_NE(w, 0);
    tk().ShowWindow(w, true);
    return w;
}

// Adds a control with the spec's defaults for all but kind, text, place and parent. A test that
// needs limits, several lines or a hidden start fills a ControlSpec itself. With a parent, the
// place is given relative to that frame, as the tests' small coordinates inside frames show.
ControlId ToolkitContract::Add(WindowId w, ControlKind kind, const std::string& text, Rect at, ControlEvents events,
                               ControlId parent) {
    ControlSpec spec;
    spec.kind = kind;
    spec.text = text;
    spec.at = at;
    spec.parent = parent;
    const ControlId c = tk().AddControl(w, spec, std::move(events));
    EXPECT_NE(c, 0);
    return c;
}

namespace {

// Counts how often a handler ran.
struct Count {
    // Handler() captures the address of this object, so a Count must stay where it is, neither
    // copied nor gone, for as long as a control or window can still run the handler.
    int n = 0;
    std::function<void()> Handler() {
        return [this] { ++n; };
    }
};

ControlEvents Changes(Count& count) { return OnChange(count.Handler()); }
ControlEvents Clicks(Count& count) { return OnClick(count.Handler()); }

// A rectangle in pixels of the toolkit, as twips.
Rect Px(const Toolkit& tk, double l, double t, double w, double h) {
    // The two axes have their own factors, so left and width go with the horizontal one, top and
    // height with the vertical one. Fractions pass through unrounded, which lets a test ask for
    // 10.4 pixels and see what the toolkit makes of it.
    const double tx = tk.TwipsPerPixelX(), ty = tk.TwipsPerPixelY();
    return {l * tx, t * ty, w * tx, h * ty};
}

}  // namespace

// --- Sizes -----------------------------------------------------------------------

// Whatever is set reads back in whole pixels, rounded to the nearest, halves
// away from zero; and what was read back sets to itself.
TEST_P(ToolkitContract, SizesAreWholePixelsAsApplied) {
    const WindowId w = ShownWindow();
    // Dividing 6000 and 4500 by the twips per pixel undoes what Px multiplies, so the client area
    // must come back as the very twips asked for, with its corner at 0, 0.
    EXPECT_EQ(tk().GetClientRect(w), Px(tk(), 0, 0, 6000 / tk().TwipsPerPixelX(), 4500 / tk().TwipsPerPixelY()));
    const ControlId b = Add(w, ControlKind::Button, "b", Px(tk(), 10, 10, 50, 20));
    // The rows take in both sides of a half and the halves themselves: 50.5 becomes 51, 0.49
    // becomes 0 and 0.5 becomes 1. Below zero a half goes away from zero too, so -2.5 becomes -3,
    // where adding a half and rounding down would give -2.
    const struct { Rect asked, applied; } rows[] = {
        {Px(tk(), 10.4, 20.6, 50.5, 19.5), Px(tk(), 10, 21, 51, 20)},
        {Px(tk(), 7.5, 0.49, 0.5, 0.4), Px(tk(), 8, 0, 1, 0)},
        {Px(tk(), -2.5, -0.6, 30, 30), Px(tk(), -3, -1, 30, 30)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.asked.left << " " << row.asked.top);
        tk().SetBounds(b, row.asked);
        EXPECT_EQ(tk().GetBounds(b), row.applied);
        // Feeding the applied bounds back must change nothing. If reading and setting rounded
        // differently, a layout that reads a control's place and sets it again would make the
        // control creep.
        tk().SetBounds(b, tk().GetBounds(b));
        EXPECT_EQ(tk().GetBounds(b), row.applied);
    }

    // Windows round by the same rule as controls: 300.5 by 200.4 pixels becomes 301 by 200, and
    // the position 30.5, 40.4 becomes 31, 40.
    tk().SetWindowSize(w, 300.5 * tk().TwipsPerPixelX(), 200.4 * tk().TwipsPerPixelY());
    tk().SetWindowPosition(w, 30.5 * tk().TwipsPerPixelX(), 40.4 * tk().TwipsPerPixelY());
    EXPECT_EQ(tk().GetWindowRect(w), Px(tk(), 31, 40, 301, 200));
}

// Inside a layout batch every read gives the value as it will be; the end
// state is that of the calls one by one. Batches nest.
TEST_P(ToolkitContract, ALayoutBatchReadsAsAppliedAndEndsTheSame) {
    const WindowId w = ShownWindow();
    const ControlId b = Add(w, ControlKind::Button, "b", Px(tk(), 10, 10, 50, 20));
    {
        // The batch lasts as long as this object's scope. The reads inside come before its end, so
        // they show whether the toolkit answers with the pending value, already rounded from 20.4
        // to 20.
        LayoutBatch outer(tk(), w);
        tk().SetBounds(b, Px(tk(), 20.4, 30, 60, 25));
        EXPECT_EQ(tk().GetBounds(b), Px(tk(), 20, 30, 60, 25));
        {
            LayoutBatch inner(tk(), w);
            tk().SetWindowSize(w, 320 * tk().TwipsPerPixelX(), 240 * tk().TwipsPerPixelY());
            tk().SetWindowPosition(w, 50 * tk().TwipsPerPixelX(), 60 * tk().TwipsPerPixelY());
        }
        // The inner batch has ended here but the outer one is still open, so ending a nested batch
        // must neither lose its window changes nor close the outer one.
        EXPECT_EQ(tk().GetWindowRect(w), Px(tk(), 50, 60, 320, 240));
        tk().SetBounds(b, Px(tk(), 5, 6, 70, 30));
    }
    // Pending events are handled before the last reads, so a late move or resize that upset the
    // batch's result would show up here.
    tk().DoEvents();
    EXPECT_EQ(tk().GetBounds(b), Px(tk(), 5, 6, 70, 30));
    EXPECT_EQ(tk().GetWindowRect(w), Px(tk(), 50, 60, 320, 240));
}

// --- Values and their changes ------------------------------------------------------

TEST_P(ToolkitContract, TextChangesRunOnChangeOncePerRealChange) {
    const WindowId w = ShownWindow();
    Count changes;
    ControlEvents events = Changes(changes);
    // An empty return withholds the input. Typing reaches the filter one character at a time, so
    // comparing with a lone slash is enough here.
    events.onTextIn = [](const std::string& in) { return in == "/" ? std::string() : in; };  // withheld
    const ControlId box = Add(w, ControlKind::TextBox, "design", Px(tk(), 10, 10, 200, 22), events);
    EXPECT_EQ(changes.n, 0) << "the design text is no change";
    tk().SetText(box, "a");
    tk().SetText(box, "a");
    EXPECT_EQ(changes.n, 1);
    driver->Type(box, "b/c");
    EXPECT_EQ(tk().GetText(box), "abc");
    // The count goes from 1 to 3: b and c each change the text, while the withheld slash leaves it
    // alone and so must not run onChange.
    EXPECT_EQ(changes.n, 3);
}

// Text from the user passes the box's filter, typed or pasted; text set from
// code does not. What the filter drops stays out; when it drops everything the
// box keeps its text.
TEST_P(ToolkitContract, TextInFilterSeesTypedAndPastedText) {
    const WindowId w = ShownWindow();
    std::vector<std::string> seen;
    ControlEvents events;
    // Records each piece of input before filtering it, so the test can tell both what the box
    // passed in and how it was cut up.
    events.onTextIn = [&seen](const std::string& in) {
        seen.push_back(in);
        std::string kept;
        for (char c : in)
            if (c != '/') kept += c;
        return kept;
    };
    const ControlId box = Add(w, ControlKind::TextBox, "", Px(tk(), 10, 10, 200, 22), events);
    tk().SetText(box, "a/b");
    // SetText put a slash into the box without asking the filter, so the filter guards only what
    // the user enters, not what the box may hold.
    EXPECT_TRUE(seen.empty());
    driver->Type(box, "c/");
    EXPECT_EQ(tk().GetText(box), "a/bc");
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "/"}));
    driver->Paste(box, "x/y");
    // The paste takes the place of the whole text, so a/bc becomes xy and not a/bcxy. It reaches
    // the filter in one piece, as the last entry of seen shows for the two slashes.
    EXPECT_EQ(tk().GetText(box), "xy");
    driver->Paste(box, "//");
    EXPECT_EQ(tk().GetText(box), "xy");
    EXPECT_EQ(seen.back(), "//");
}

TEST_P(ToolkitContract, TextsAndCaptionsReadBackAsSet) {
    const WindowId w = ShownWindow();
    tk().SetWindowCaption(w, "Main menu & more");
    EXPECT_EQ(tk().GetWindowCaption(w), "Main menu & more");
    // The text comes back with its ampersands as written, though they mark the mnemonic and a
    // doubled one stands for a plain ampersand. Code can thus read a caption and set it again
    // without losing its letter.
    const ControlId label = Add(w, ControlKind::Label, "Fish && &Chips", Px(tk(), 10, 10, 200, 20));
    EXPECT_EQ(tk().GetText(label), "Fish && &Chips");
    ControlSpec lines;
    lines.kind = ControlKind::TextBox;
    lines.multiLine = true;
    lines.text = "one\r\ntwo";
    lines.at = Px(tk(), 10, 40, 200, 60);
    const ControlId box = tk().AddControl(w, lines, {});
    EXPECT_EQ(tk().GetText(box), "one\r\ntwo");
    // The empty line between the two must survive, so line ends have to be kept one by one and not
    // merged.
    tk().SetText(box, "three\r\n\r\nfour");
    EXPECT_EQ(tk().GetText(box), "three\r\n\r\nfour");
}

// Windows ends a window's text at a NUL, so a program must not hand one over.
TEST_P(ToolkitContract, TextsEndAtANul) {
    using namespace std::string_literals;
    const WindowId w = ShownWindow();
    // The s suffix keeps the NUL and what follows it inside the std::string. A plain literal would
    // end at the NUL before the toolkit saw it, and the test would prove nothing.
    tk().SetWindowCaption(w, "Me\0nu"s);
    EXPECT_EQ(tk().GetWindowCaption(w), "Me");
    const ControlId button = Add(w, ControlKind::Button, "&Pic\0tures"s, Px(tk(), 10, 10, 200, 20));
    EXPECT_EQ(tk().GetText(button), "&Pic");
    tk().SetText(button, "Da\0ta"s);
    EXPECT_EQ(tk().GetText(button), "Da");
}

TEST_P(ToolkitContract, TextInAnyScriptReadsBackAndIsTyped) {
    const WindowId w = ShownWindow();
    tk().SetWindowCaption(w, "Меню 日本 Ελλάδα");
    EXPECT_EQ(tk().GetWindowCaption(w), "Меню 日本 Ελλάδα");
    std::vector<std::string> seen;
    ControlEvents events;
    // The filter gets UTF-8 text, so one character may be several bytes; the emoji is four bytes
    // here and a surrogate pair in UTF-16. It has to arrive whole, or the box would hold half a
    // character.
    events.onTextIn = [&seen](const std::string& in) {
        seen.push_back(in);
        return in == "日" ? std::string() : in;
    };
    const ControlId box = Add(w, ControlKind::TextBox, "Jörg", Px(tk(), 10, 10, 200, 22), events);
    EXPECT_EQ(tk().GetText(box), "Jörg");
    driver->Type(box, "a日😀Я");
    EXPECT_EQ(tk().GetText(box), "Jörga😀Я");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "日", "😀", "Я"})) << "one whole character at a time";
    // The same character that was withheld when typed gets through here, because the filter sees
    // the whole pasted text, which is not equal to that one character.
    driver->Paste(box, "Ελλάδα 日本");
    EXPECT_EQ(tk().GetText(box), "Ελλάδα 日本");
}

// One row of the limits test. For check boxes min and max are left at 0 and play no part, as their
// values run from 0 to 2 whatever the spec says.
struct LimitCase {
    const char* name;
    ControlKind kind;
    int min, max, initial;
    int created;         // the value as created
    int set, afterSet;   // a value set later, and what it reads back as
};

TEST_P(ToolkitContract, ValuesStayWithinTheirLimits) {
    const WindowId w = ShownWindow();
    // With its ends reversed, min 10 and max 0, a scroll bar still covers 0 to 10: 20 is cut to 10
    // and -3 to 0. The first row is the one where the later set changes nothing, since 5 and 7 are
    // both cut to 2.
    const LimitCase rows[] = {
        {"CheckBoxAboveTwo", ControlKind::CheckBox, 0, 0, 5, 2, 7, 2},
        {"CheckBoxBelowZero", ControlKind::CheckBox, 0, 0, -1, 0, 1, 1},
        {"ScrollBarAboveMax", ControlKind::HScrollBar, 0, 10, 20, 10, -4, 0},
        {"ScrollBarEndsReversed", ControlKind::HScrollBar, 10, 0, 20, 10, -3, 0},
        {"ScrollBarInside", ControlKind::HScrollBar, 1, 20, 7, 7, 20, 20},
    };
    for (const LimitCase& row : rows) {
        SCOPED_TRACE(row.name);
        Count changes;
        ControlSpec spec;
        spec.kind = row.kind;
        spec.min = row.min;
        spec.max = row.max;
        spec.value = row.initial;
        spec.at = Px(tk(), 10, 10, 200, 20);
        const ControlId c = tk().AddControl(w, spec, Changes(changes));
        EXPECT_EQ(tk().GetValue(c), row.created);
        tk().SetValue(c, row.set);
        EXPECT_EQ(tk().GetValue(c), row.afterSet);
        // What counts is the value after it was cut to the limits. Setting 7 on a check box that
        // already stands at 2 runs no onChange, while -4 on a scroll bar at 10 gives 0 and runs it
        // once.
        EXPECT_EQ(changes.n, row.afterSet != row.created ? 1 : 0);
        tk().SetValue(c, row.set);
        EXPECT_EQ(changes.n, row.afterSet != row.created ? 1 : 0) << "setting the same value again is no change";
        // The control's handler points at this round's Count, which ends with the loop body, so
        // the control is destroyed first. That also clears the place for the next row's control.
        tk().DestroyControl(c);
    }
}

// A click never leads into the greyed state; onClick sees the new state.
TEST_P(ToolkitContract, CheckBoxClickTogglesBetweenClearAndChecked) {
    const WindowId w = ShownWindow();
    std::vector<int> seen;
    // Declared before the control exists because the handler captures it by reference. By the time
    // a click runs the handler, the variable holds the real id.
    ControlId check = 0;
    check = Add(w, ControlKind::CheckBox, "&Exit", Px(tk(), 10, 10, 200, 20),
                OnClick([&] { seen.push_back(tk().GetValue(check)); }));
    driver->Click(check);
    driver->Click(check);
    tk().SetValue(check, 2);
    driver->Click(check);
    // The clicks lead from 0 to 1, from 1 to 0 and from the greyed 2 to 0. Only three entries are
    // seen, so setting the value from code ran no onClick.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
}

// --- Keyboard ------------------------------------------------------------------------

// Tab visits the shown, enabled controls that take the focus, in creation
// order, including those inside a shown frame, and wraps round.
TEST_P(ToolkitContract, TabFollowsCreationOrder) {
    const WindowId w = ShownWindow();
    const ControlId first = Add(w, ControlKind::Button, "First", Px(tk(), 10, 10, 80, 24));
    const ControlId box = Add(w, ControlKind::TextBox, "", Px(tk(), 10, 40, 80, 22));
    Add(w, ControlKind::Label, "Label", Px(tk(), 10, 70, 80, 20));
    const ControlId off = Add(w, ControlKind::CheckBox, "Off", Px(tk(), 10, 100, 80, 20));
    tk().SetEnabled(off, false);
    const ControlId bar = Add(w, ControlKind::HScrollBar, "", Px(tk(), 10, 130, 80, 17));
    const ControlId hidden = Add(w, ControlKind::Button, "Hidden", Px(tk(), 10, 160, 80, 24));
    tk().SetVisible(hidden, false);
    const ControlId frame = Add(w, ControlKind::Frame, "Frame", Px(tk(), 100, 10, 150, 80));
    const ControlId inFrame = Add(w, ControlKind::Button, "In", Px(tk(), 10, 20, 80, 24), {}, frame);
    const ControlId hiddenFrame = Add(w, ControlKind::Frame, "Hidden frame", Px(tk(), 100, 100, 150, 80));
    // This button is itself neither hidden nor disabled; it must be skipped only because the frame
    // around it is hidden.
    Add(w, ControlKind::Button, "In hidden", Px(tk(), 10, 20, 80, 24), {}, hiddenFrame);
    tk().SetVisible(hiddenFrame, false);
    const ControlId last = Add(w, ControlKind::DefaultButton, "Last", Px(tk(), 10, 190, 80, 24));

    tk().SetFocus(first);
    std::vector<ControlId> forward;
    // Five presses are one full round of the stops: box, bar, the button in the frame, last, and
    // back to first. The label, the frames themselves and the hidden or disabled controls take
    // none.
    for (int i = 0; i < 5; ++i) {
        driver->PressTab(w, false);
        forward.push_back(driver->Focused());
    }
    EXPECT_EQ(forward, (std::vector<ControlId>{box, bar, inFrame, last, first}));
    // True means backwards, as with Shift held. From the first stop it wraps to the last, then
    // goes on to the button inside the frame.
    driver->PressTab(w, true);
    EXPECT_EQ(driver->Focused(), last);
    driver->PressTab(w, true);
    EXPECT_EQ(driver->Focused(), inFrame);
}

TEST_P(ToolkitContract, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    const WindowId w = ShownWindow();
    Count plain, byDefault;
    const ControlId button = Add(w, ControlKind::Button, "Plain", Px(tk(), 10, 10, 80, 24), Clicks(plain));
    const ControlId box = Add(w, ControlKind::TextBox, "", Px(tk(), 10, 40, 80, 22));
    const ControlId check = Add(w, ControlKind::CheckBox, "Check", Px(tk(), 10, 70, 80, 20));
    const ControlId save = Add(w, ControlKind::DefaultButton, "Save", Px(tk(), 10, 100, 80, 24), Clicks(byDefault));

    tk().SetFocus(button);
    driver->PressEnter(w);
    EXPECT_EQ(plain.n, 1);
    EXPECT_EQ(byDefault.n, 0);
    // Each of the two controls gets one Enter, and as neither is a push button, both presses go to
    // the default button and bring its count to 2.
    for (ControlId focused : {box, check}) {
        tk().SetFocus(focused);
        driver->PressEnter(w);
    }
    EXPECT_EQ(byDefault.n, 2);
    EXPECT_EQ(tk().GetValue(check), 0) << "Enter does not toggle a check box";
    tk().SetVisible(save, false);
    tk().SetFocus(box);
    driver->PressEnter(w);
    EXPECT_EQ(byDefault.n, 2) << "a hidden default button is not pressed";
    // With the default button hidden, Enter does not fall back on some other button either, so the
    // plain one keeps the single press it got while focused.
    EXPECT_EQ(plain.n, 1);
}

TEST_P(ToolkitContract, AltLetterActsOnTheCaptionsMnemonic) {
    const WindowId w = ShownWindow();
    Count saved, chips, hiddenClicks, offClicks;
    const ControlId save = Add(w, ControlKind::Button, "&Save", Px(tk(), 10, 10, 80, 24), Clicks(saved));
    const ControlId check = Add(w, ControlKind::CheckBox, "&Exit when done", Px(tk(), 10, 40, 150, 20));
    Add(w, ControlKind::Label, "&Name", Px(tk(), 10, 70, 80, 20));
    const ControlId name = Add(w, ControlKind::TextBox, "&Text", Px(tk(), 100, 70, 80, 22));
    const ControlId fish = Add(w, ControlKind::Button, "Fish && &Chips", Px(tk(), 10, 100, 120, 24), Clicks(chips));
    const ControlId hidden = Add(w, ControlKind::Button, "&Hidden", Px(tk(), 10, 130, 80, 24), Clicks(hiddenClicks));
    tk().SetVisible(hidden, false);
    const ControlId off = Add(w, ControlKind::Button, "&Off", Px(tk(), 10, 160, 80, 24), Clicks(offClicks));
    tk().SetEnabled(off, false);

    tk().SetFocus(fish);
    // The small s finds the capital in the caption and the later capital E works too, so case does
    // not matter. The press both clicks the button and moves the focus to it.
    driver->PressAlt(w, 's');
    EXPECT_EQ(saved.n, 1);
    EXPECT_EQ(driver->Focused(), save);
    driver->PressAlt(w, 'E');
    EXPECT_EQ(tk().GetValue(check), 1);
    EXPECT_EQ(driver->Focused(), check);
    driver->PressAlt(w, 'n');
    EXPECT_EQ(driver->Focused(), name) << "a label's letter goes to the control after it";
    driver->PressAlt(w, 'c');
    EXPECT_EQ(chips.n, 1) << "\"&&\" is a plain ampersand";
    driver->PressAlt(w, 'h');
    driver->PressAlt(w, 'o');
    driver->PressAlt(w, 't');
    // The counters never go down, so a sum of 0 means that neither button was clicked.
    EXPECT_EQ(hiddenClicks.n + offClicks.n, 0);
    EXPECT_EQ(driver->Focused(), fish) << "neither a hidden or disabled control nor a text box's text answers";
}

// In a window with menu keys, Up and Down go from push button to push button
// and round at the ends, Home and End to the first and last; text boxes, check
// boxes and hidden or disabled buttons are passed over. Esc runs onEscape.
TEST_P(ToolkitContract, MenuKeysMoveAmongThePushButtons) {
    Count escapes;
    WindowEvents events;
    events.onEscape = escapes.Handler();
    const WindowId w = ShownWindow(6000, 4500, true, std::move(events));
    std::vector<ControlId> b;
    for (int i = 0; i < 5; ++i) b.push_back(Add(w, ControlKind::Button, "B", Px(tk(), 10, 10 + 30 * i, 80, 24)));
    const ControlId box = Add(w, ControlKind::TextBox, "", Px(tk(), 100, 10, 80, 22));
    Add(w, ControlKind::CheckBox, "Check", Px(tk(), 100, 40, 80, 20));
    tk().SetVisible(b[1], false);
    tk().SetEnabled(b[3], false);

    tk().SetFocus(b[0]);
    std::vector<ControlId> seen;
    // With b[1] hidden and b[3] disabled, the stops are 0, 2 and 4. Three times Down gives 2, 4,
    // 0, twice Up gives 4, 2, and then End gives 4 and Home 0.
    for (MenuKey key : {MenuKey::Down, MenuKey::Down, MenuKey::Down, MenuKey::Up, MenuKey::Up, MenuKey::End,
                        MenuKey::Home}) {
        driver->PressMenuKey(w, key);
        seen.push_back(driver->Focused());
    }
    EXPECT_EQ(seen, (std::vector<ControlId>{b[2], b[4], b[0], b[4], b[2], b[4], b[0]}));
    tk().SetFocus(box);
    driver->PressMenuKey(w, MenuKey::Down);
    EXPECT_EQ(driver->Focused(), b[0]) << "from a text box Down goes to the first button";
    EXPECT_EQ(escapes.n, 0);
    driver->PressEscape(w);
    EXPECT_EQ(escapes.n, 1);

    // A second window without menu keys or an onEscape of its own. Its Esc must not reach the
    // first window's handler, so the count stays at 1.
    const WindowId plain = ShownWindow();
    const ControlId first = Add(plain, ControlKind::Button, "First", Px(tk(), 10, 10, 80, 24));
    Add(plain, ControlKind::Button, "Second", Px(tk(), 10, 40, 80, 24));
    tk().SetFocus(first);
    driver->PressMenuKey(plain, MenuKey::Down);
    driver->PressMenuKey(plain, MenuKey::End);
    EXPECT_EQ(driver->Focused(), first) << "without menu keys the arrows leave the focus alone";
    driver->PressEscape(plain);
    EXPECT_EQ(escapes.n, 1);
}

// When its control is hidden, disabled or destroyed, the focus goes on to the
// next tab stop, as if the control had been tabbed past.
TEST_P(ToolkitContract, FocusMovesOnWhenItsControlGoes) {
    const WindowId w = ShownWindow();
    std::vector<ControlId> b;
    for (int i = 0; i < 4; ++i) b.push_back(Add(w, ControlKind::Button, "B", Px(tk(), 10, 10 + 30 * i, 80, 24)));
    const ControlId frame = Add(w, ControlKind::Frame, "Frame", Px(tk(), 100, 10, 150, 80));
    const ControlId inFrame = Add(w, ControlKind::Button, "In", Px(tk(), 10, 20, 80, 24), {}, frame);
    const ControlId after = Add(w, ControlKind::Button, "After", Px(tk(), 100, 100, 80, 24));

    tk().SetFocus(b[1]);
    tk().SetVisible(b[1], false);
    EXPECT_EQ(driver->Focused(), b[2]);
    tk().SetEnabled(b[2], false);
    EXPECT_EQ(driver->Focused(), b[3]);
    // The focus sits on a button inside the frame and only the frame is hidden, so the toolkit
    // must notice that a parent took the focused control out of sight.
    tk().SetFocus(inFrame);
    tk().SetVisible(frame, false);
    EXPECT_EQ(driver->Focused(), after);
    tk().DestroyControl(after);
    EXPECT_EQ(driver->Focused(), b[0]) << "past the last stop it wraps to the first";

    // Destroyed together, the focus passes each of them: b[0] would hand it to b[3].
    const ControlId later = Add(w, ControlKind::Button, "Later", Px(tk(), 100, 130, 80, 24));
    // The focus is on b[0] at this point and b[1], b[2] and the framed button are no stops any
    // more, so later is the one stop that remains.
    tk().DestroyControls({b[0], b[3]});
    EXPECT_EQ(driver->Focused(), later);
    driver->ExpectFault([&] { tk().GetText(b[3]); });
}

// The context menu's event: a right click on the control, Shift+F10 on the
// focused one; a hidden control takes no click, and a control without the event
// leaves the others' alone.
TEST_P(ToolkitContract, ContextMenuEventFromTheMouseAndTheKeyboard) {
    const WindowId w = ShownWindow();
    Count first, second;
    ControlEvents a, b;
    a.onContextMenu = first.Handler();
    b.onContextMenu = second.Handler();
    const ControlId one = Add(w, ControlKind::Button, "One", Px(tk(), 10, 10, 100, 25), a);
    const ControlId two = Add(w, ControlKind::Button, "Two", Px(tk(), 10, 40, 100, 25), b);
    const ControlId plain = Add(w, ControlKind::Button, "Plain", Px(tk(), 10, 70, 100, 25));
    // The mouse picks the control under it, whatever has the focus; the keyboard variant below
    // depends on the focus alone.
    driver->RightClick(two);
    EXPECT_EQ(first.n, 0);
    EXPECT_EQ(second.n, 1);
    tk().SetFocus(one);
    driver->PressContextMenuKey(w);
    EXPECT_EQ(first.n, 1);
    EXPECT_EQ(second.n, 1);
    driver->RightClick(plain);
    tk().SetVisible(two, false);
    driver->RightClick(two);
    EXPECT_EQ(first.n, 1);
    EXPECT_EQ(second.n, 1);
}

// --- Controls that go --------------------------------------------------------------

TEST_P(ToolkitContract, AFrameTakesItsControlsAlong) {
    const WindowId w = ShownWindow();
    const ControlId frame = Add(w, ControlKind::Frame, "Frame", Px(tk(), 10, 10, 200, 100));
    const ControlId inside = Add(w, ControlKind::Button, "In", Px(tk(), 10, 20, 80, 24), {}, frame);
    const ControlId outside = Add(w, ControlKind::Button, "Out", Px(tk(), 10, 120, 80, 24));
    {
        SCOPED_TRACE("only a frame holds controls");
        // The parent given is a button, which the toolkit must treat as a fault of the caller and
        // not answer with a control placed elsewhere.
        driver->ExpectFault([&] { Add(w, ControlKind::Button, "x", Px(tk(), 0, 0, 10, 10), {}, outside); });
    }
    tk().DestroyControl(frame);
    // Destroying the frame ends the ids of the controls inside it as well, so code that keeps such
    // an id must drop it along with the frame's.
    driver->ExpectFault([&] { tk().GetText(inside); });
    driver->ExpectFault([&] { tk().GetText(frame); });
    EXPECT_EQ(tk().GetText(outside), "Out");
}

TEST_P(ToolkitContract, AButtonMayDestroyItselfInItsClick) {
    const WindowId w = ShownWindow();
    ControlId button = 0;
    bool ran = false;
    button = Add(w, ControlKind::Button, "Go", Px(tk(), 10, 10, 80, 24), OnClick([&] {
                     tk().DestroyControl(button);
                     // Set after the control is gone, through the handler's own captures. The
                     // toolkit therefore has to keep a running handler alive until it returns,
                     // even when its control is destroyed meanwhile.
                     ran = true;
                 }));
    driver->Click(button);
    tk().DoEvents();
    EXPECT_TRUE(ran);
    driver->ExpectFault([&] { tk().GetText(button); });
}

// --- Shown and hidden ----------------------------------------------------------------

TEST_P(ToolkitContract, WindowsStartHiddenAndControlsAsAsked) {
    WindowSpec spec;
    spec.clientWidth = 3000;
    spec.clientHeight = 3000;
    const WindowId w = tk().NewWindow(spec, {});
    // Everything below needs the window, so the test stops here if there is none.
    ASSERT_NE(w, 0);
    EXPECT_FALSE(tk().IsWindowVisible(w));
    ControlSpec hidden;
    hidden.kind = ControlKind::Button;
    hidden.visible = false;
    hidden.enabled = false;
    const ControlId b = tk().AddControl(w, hidden, {});
    EXPECT_FALSE(tk().IsVisible(b));
    EXPECT_FALSE(tk().IsEnabled(b));
    tk().ShowWindow(w, true);
    EXPECT_TRUE(tk().IsWindowVisible(w));
    tk().SetVisible(b, true);
    tk().SetEnabled(b, true);
    EXPECT_TRUE(tk().IsVisible(b));
    EXPECT_TRUE(tk().IsEnabled(b));
    tk().SetStrikeThrough(b, true);
    EXPECT_TRUE(tk().GetStrikeThrough(b));
    tk().ShowWindow(w, false);
    EXPECT_FALSE(tk().IsWindowVisible(w));
}

// A switch holds the window's paint while it makes its buttons: the window stays
// as it was, what was made shows once it is let go, and a hidden window stays hidden.
TEST_P(ToolkitContract, HeldPaintLeavesTheWindowAsItWas) {
    const WindowId shown = ShownWindow();
    tk().HoldPaint(shown, true);
    EXPECT_TRUE(tk().IsWindowVisible(shown));
    const ControlId made = Add(shown, ControlKind::Button, "New", Px(tk(), 10, 10, 80, 24), {});
    tk().HoldPaint(shown, false);
    EXPECT_TRUE(tk().IsWindowVisible(shown));
    EXPECT_TRUE(tk().IsVisible(made));
    EXPECT_EQ(tk().GetBounds(made), Px(tk(), 10, 10, 80, 24));

    WindowSpec spec;
    spec.clientWidth = 3000;
    spec.clientHeight = 3000;
    const WindowId hidden = tk().NewWindow(spec, {});
    tk().HoldPaint(hidden, true);
    tk().HoldPaint(hidden, false);
    // One release more than there were holds must do nothing, and above all must not show a window
    // that was hidden.
    tk().HoldPaint(hidden, false);
    EXPECT_FALSE(tk().IsWindowVisible(hidden));
    tk().ShowWindow(hidden, true);
    EXPECT_TRUE(tk().IsWindowVisible(hidden));
}

TEST_P(ToolkitContract, StateChangesReachOnResize) {
    WindowSpec spec;
    spec.clientWidth = 3000;
    spec.clientHeight = 3000;
    spec.minimizeBox = true;
    Count resized;
    const WindowId w = tk().NewWindow(spec, WindowEvents{resized.Handler(), nullptr, nullptr, nullptr, nullptr, nullptr});
    tk().ShowWindow(w, true);
    tk().DoEvents();
    // Showing the window may already have run onResize, so the test compares with the count at
    // this point and asks only for more, not for an exact number of calls.
    const int before = resized.n;
    tk().SetWindowState(w, WindowState::Minimized);
    EXPECT_EQ(tk().GetWindowState(w), WindowState::Minimized);
    EXPECT_GT(resized.n, before);
    tk().SetWindowState(w, WindowState::Normal);
    EXPECT_EQ(tk().GetWindowState(w), WindowState::Normal);
}

// --- Pictures ----------------------------------------------------------------------

// A picture takes the bitmap's size and keeps its place; a file that does not
// load leaves the picture and its size as they were.
TEST_P(ToolkitContract, PictureTakesTheSizeOfItsBitmap) {
    const WindowId w = ShownWindow();
    const ControlId picture = Add(w, ControlKind::Picture, "", Px(tk(), 5, 7, 30, 30));
    driver->PutBitmap(Path("logo.bmp"), 37, 21);
    // Two kinds of failure are tried: a file that exists under a bitmap's name but holds text, and
    // one that does not exist. In both the picture must keep the 37 by 21 pixels of the bitmap
    // loaded before.
    driver->PutFile(Path("text.bmp"), "This is not a picture.\r\n");
    ASSERT_TRUE(tk().LoadPicture(picture, Path("logo.bmp")));
    EXPECT_EQ(tk().GetBounds(picture), Px(tk(), 5, 7, 37, 21));
    for (const char* bad : {"text.bmp", "missing.bmp"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(tk().LoadPicture(picture, Path(bad)));
        EXPECT_EQ(tk().GetBounds(picture), Px(tk(), 5, 7, 37, 21));
    }
}

// --- Files ---------------------------------------------------------------------------

TEST_P(ToolkitContract, FilesAreWrittenWholeAndReplacedInOneStep) {
    std::string bytes, why;
    EXPECT_FALSE(tk().ReadFile(Path("menu.ini"), bytes, why));
    EXPECT_FALSE(why.empty()) << "the system's reason";
    // The reason has to be a single line, so that a caller can put it into a message or a log line
    // as it is.
    EXPECT_EQ(why.find_first_of("\r\n"), std::string::npos) << why;
    const int h = tk().CreateFileForWrite(Path("menu.ini"));
    ASSERT_NE(h, 0);
    EXPECT_TRUE(tk().WriteToFile(h, "one\r\n"));
    EXPECT_TRUE(tk().WriteToFile(h, "two\r\n"));
    EXPECT_TRUE(tk().CloseFile(h));
    EXPECT_FALSE(tk().CloseFile(h)) << "a handle closes once";
    ASSERT_TRUE(tk().ReadFile(Path("menu.ini"), bytes));
    EXPECT_EQ(bytes, "one\r\ntwo\r\n");

    driver->PutFile(Path("menu.tmp"), "new");
    // The source comes first and the target second. The source is used up: the target holds its
    // bytes afterwards and the source's name is no longer found.
    EXPECT_TRUE(tk().ReplaceFileWith(Path("menu.tmp"), Path("menu.ini")));
    ASSERT_TRUE(tk().ReadFile(Path("menu.ini"), bytes));
    EXPECT_EQ(bytes, "new");
    EXPECT_EQ(tk().FindFile(Path("menu.tmp")), "");
    EXPECT_TRUE(tk().RemoveFile(Path("menu.ini")));
    EXPECT_EQ(tk().FindFile(Path("menu.ini")), "");
}

// A read-only file or a directory is neither written, replaced nor removed.
TEST_P(ToolkitContract, ReadOnlyFilesAndDirectoriesRefuseEveryWrite) {
    driver->PutFile(Path("kept.ini"), "old");
    driver->MakeReadOnly(Path("kept.ini"));
    driver->PutDirectory(Path("folder.ini"));
    driver->PutFile(Path("menu.tmp"), "new");
    // Both rounds use the same menu.tmp, so the second can only test a real replace if the refused
    // first one left the source in place.
    for (const char* target : {"kept.ini", "folder.ini"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(tk().CreateFileForWrite(Path(target)), 0);
        EXPECT_FALSE(tk().ReplaceFileWith(Path("menu.tmp"), Path(target)));
        EXPECT_FALSE(tk().RemoveFile(Path(target)));
    }
    std::string bytes;
    ASSERT_TRUE(tk().ReadFile(Path("kept.ini"), bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(tk().FindFile(Path("menu.tmp")), "menu.tmp") << "a refused replace keeps its source";
    // 0 is what a refused CreateFileForWrite returns, so a caller that missed the refusal still
    // gets a failed write.
    EXPECT_FALSE(tk().WriteToFile(0, "x"));
}

TEST_P(ToolkitContract, FindFileNamesTheFirstFileThatMatches) {
    driver->PutFile(Path("a.ini"), "");
    driver->PutFile(Path("abc"), "");
    driver->PutDirectory(Path("sub.ini"));
    EXPECT_EQ(tk().FindFile(Path("A.INI")), "a.ini") << "names match in any case, as stored";
    // The question mark stands for one character, so a.ini fits and sub.ini would not, even if it
    // were a file.
    EXPECT_EQ(tk().FindFile(Path("?.ini")), "a.ini");
    EXPECT_EQ(tk().FindFile(Path("sub.ini")), "") << "directories never match";
    EXPECT_EQ(tk().FindFile(Path("sub.ini") + "\\"), "");
    EXPECT_EQ(tk().FindFile(Path("missing.ini")), "");
    EXPECT_EQ(tk().FindFile(Path("abc")), "abc") << "a short name is found; what counts as there is the model's";
}

}  // namespace lorv::contract
