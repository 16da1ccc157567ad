#pragma once
// What a form asks the toolkit for: a window of some border and size, and the
// controls on it, each with the events it reports. Positions and sizes are in
// twips, as everywhere in the toolkit (toolkit.h).
#include "menu/layout.h"
#include "menu/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace lorv {

using WindowId = int;   // 0 is no window
using ControlId = int;  // 0 is no control

enum class Border {
    FixedToolWindow,  // thin frame, small caption, close box only; not resizable
    FixedSingle,      // normal caption; not resizable; minimize box as asked
};

enum class WindowState { Normal, Minimized, Maximized };

struct WindowSpec {
    std::string caption;
    Border border = Border::FixedSingle;
    bool minimizeBox = false;
    double clientWidth = 0, clientHeight = 0;  // design size of the client area
    double left = 0, top = 0;                  // design position of the outer frame
    int icon = 0;                              // resource id of the window icon, 0 none
    bool menuKeys = false;                     // Up, Down, Home and End move the focus among
                                               // the push buttons (MenuKeyTarget)
};

struct WindowEvents {
    std::function<void()> onResize;       // state or size changed
    std::function<void()> onCloseBox;     // close box or window menu; the window stays
                                          // unless the handler acts (hide, end...)
    std::function<void()> onScaleChanged; // moved to a display of another DPI: its controls
                                          // kept their twips; the window's place is the form's
    std::function<void()> onEscape;       // Esc pressed in the window; nothing when unset
    std::function<void()> onNextPane;     // F6 or Shift+F6: to the program's other window
    std::function<void()> onHelp;         // F1
};

enum class ControlKind {
    Button,
    DefaultButton,  // pressed by Enter anywhere in its window
    Label,
    TextBox,
    CheckBox,
    HScrollBar,
    Picture,        // sizes itself to the bitmap loaded into it
    Frame,          // titled panel; controls created with it as parent live inside it
};

enum class Align { Left, Right, Center };

struct ControlSpec {
    ControlKind kind = ControlKind::Button;
    std::string text;            // caption or initial text
    Rect at;                     // relative to the parent's client area
    ControlId parent = 0;        // 0: the window; otherwise a Frame
    bool visible = true;
    bool enabled = true;
    // Labels
    Align align = Align::Left;
    std::uint32_t color = 0xFFFFFFFFu;  // 0x00BBGGRR; all bits set: the system colour
    bool underline = false;
    std::string fontName;        // empty: the system's dialog font
    double fontPoints = 0;
    // Text boxes
    bool multiLine = false;
    bool vScroll = false;
    bool readOnly = false;
    // Check boxes
    bool textLeft = false;       // caption to the left of the box
    // Scroll bars (also the initial value of a check box: 0, 1, 2 greyed)
    int min = 0, max = 0, smallStep = 1, largeStep = 1, value = 0;
    // The frame stands above its sibling controls.
    bool onTop = false;
};

struct ControlEvents {
    std::function<void()> onClick;         // buttons, labels, check boxes (after the state toggles)
    std::function<void()> onChange;        // text boxes: every change; scroll bars: value changed,
                                           // never while a thumb is being dragged
    // Text boxes: text coming in from the user or another program (a typed
    // character, a paste, text another program sets); returns what comes in, so
    // what it drops is withheld. Text set from code does not pass here.
    std::function<std::string(const std::string&)> onTextIn;
    // A right click on the control, or Shift+F10 or the menu key while it has
    // the focus: the place for a pop-up menu (Toolkit::PopupMenu).
    std::function<void()> onContextMenu;
};

// The character after the first single "&" of a caption, or 0: Alt with that
// letter acts on the control. "&&" stands for a plain "&". The caption is UTF-8
// and the character may be of any script.
inline char32_t MnemonicOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return CharacterAt(caption, i + 1);
    }
    return 0;
}

// The events of a control that only reports clicks, or only changes.
inline ControlEvents OnClick(std::function<void()> handler) {
    ControlEvents events;
    events.onClick = std::move(handler);
    return events;
}
inline ControlEvents OnChange(std::function<void()> handler) {
    ControlEvents events;
    events.onChange = std::move(handler);
    return events;
}

}  // namespace lorv
