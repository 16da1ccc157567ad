#pragma once
// The menu being edited: what the author sees and changes, and the file it was
// read from. The editor's windows show this model and change it; Save writes
// SaveBytes() and nothing else.
//
// Values are held as the file holds them: a height "25x", a gap "four", a NUL
// inside a caption. The controls show what they can (TextForControl, and a gap
// in the scroll bar's range), and a value goes back to the file as it was read
// until the author sets another one. A value the author sets is written as the
// launcher reads that value: the gap and exit flag as whole decimal numbers (the
// height prompt takes nothing else), a text with a blank for each line break.
//
// Save writes the file as it was read with only the author's changes put in:
//   - nothing changed: every byte read, whatever the encoding, the line ends or
//     the lines after the end of the menu;
//   - otherwise every line keeps its text and its own line end unless the author
//     changed that value. A line the editor adds ends like the file's first line.
//     The end of the menu (the two empty lines after the last button) and every
//     line after it stay as read while the number of buttons is the number read;
//     with another number the buttons are followed by two empty lines and then the
//     lines that stood after the end of the menu. The text is written in the
//     encoding read while every character fits (EncodeForSave).
#include "menu/menu_file.h"
#include "menu/menu_writer.h"
#include "menu/text_encoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace lorv {

class EditedMenu {
public:
    // A new menu: the editor's values before any file is read.
    EditedMenu();

    // Takes a menu file's bytes with the editor's reader, over the values held.
    void Read(std::string bytes, const AnsiCodePage& ansi);
    bool WasRead() const { return read_.has_value(); }
    const std::string& TextRead() const;  // empty for a new menu

    const std::string& Caption() const { return now_.caption.text; }
    const std::string& Logo() const { return now_.logo.text; }
    int Gap() const { return now_.gap; }            // pixels, 0 to kMaxGap, as the editor shows it
    const std::string& GapLine() const { return now_.gapLine.text; }  // as the file holds it
    int ExitFlag() const { return now_.exitFlag; }  // 0, 1 or 2 (2 a greyed box)
    int Count() const { return now_.count; }        // 1 to kMaxButtons
    // Slots 0 to kMaxButtons - 1; those from Count() on are kept but not saved.
    MenuButton Button(int slot) const;
    const std::string& Height(int slot) const { return now_.slots[slot].height.text; }
    ButtonLinks Links() const;

    // The gap and exit flag set to the value shown leave their lines as read.
    void SetCaption(const std::string& caption);
    void SetLogo(const std::string& logo);
    void SetGap(int gap);
    void SetExitFlag(int flag);
    void SetCount(int count);
    void SetButtonCaption(int slot, const std::string& caption);
    void SetButtonLink(int slot, const std::string& link);
    void SetButtonHeight(int slot, const std::string& height);

    // The column's order. The slot moved, put in or taken out is one of the
    // first Count(); put in needs room for one more, taking out leaves one.
    void MoveButton(int from, int to);
    void InsertButton(int at);  // a fresh "Blank Button" at `at`
    void DeleteButton(int at);

    // Any value other than it was when the menu was read or made.
    bool Changed() const { return !(now_ == start_); }
    // The text and the bytes Save writes.
    std::string SaveText() const;
    std::string SaveBytes(const AnsiCodePage& ansi) const;

private:
    using Line = WrittenLine;
    struct Slot {
        Line caption, link, height;
        bool operator==(const Slot& o) const { return caption == o.caption && link == o.link && height == o.height; }
    };
    struct Values {
        Line caption, logo, gapLine, exitLine, reserved1, reserved2;
        int gap = 0, exitFlag = 0, count = 1;
        std::array<Slot, kMaxButtons> slots;
        Line extraLink;  // the link entry after a 20th button; never saved
        bool operator==(const Values& o) const;
    };
    static Slot FreshSlot();
    void Set(Line& line, const std::string& text);

    Values now_, start_;  // start_: as read or made

    struct AsRead {
        std::string bytes;
        DecodedText decoded;
        FileAsRead lines;  // of decoded.text, which it is given at each save
    };
    std::optional<AsRead> read_;
};

}  // namespace lorv
