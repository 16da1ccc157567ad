// The input box: a real dialog built in memory. Prompt at the top left, OK and
// Cancel at the right, the answer field along the bottom with the default
// answer selected, and Browse under Cancel when the caller has a file to pick.
// Ids: prompt 1001, field 1000, OK IDOK, Cancel IDCANCEL, Browse 1002.
#include "win32/win32_toolkit.h"

#include "win32/toolkit_classes.h"

#include <algorithm>
#include <vector>

namespace lorv {
namespace {

constexpr int kFieldId = 1000, kPromptId = 1001, kBrowseId = 1002;

// A DLGTEMPLATE and its items, laid out as DialogBoxIndirect reads them.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, short cx, short cy, const wchar_t* font, WORD points) {
        Dword(style);
        Dword(0);
        countAt_ = words_.size();
        Word(0);
        Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Word(0);  // title: set later, in the ANSI code page
        Word(points);
        Text(font);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text = L"",
              DWORD exStyle = 0) {
        while (words_.size() % 2) Word(0);  // items start on a DWORD
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(exStyle);
        Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)),
            Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF), Word(atom);
        Text(text);  // the prompt and the answer are set later, in the ANSI code page
        Word(0);     // no creation data
        ++words_[countAt_];
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const wchar_t* s) {
        do Word(static_cast<WORD>(*s));
        while (*s++);
    }
    std::vector<WORD> words_;
    size_t countAt_ = 0;
};

struct InputState {
    const std::string* prompt;
    const std::string* title;
    const std::string* defaultText;
    const std::function<std::string(const std::string&)>* browse;
    std::string answer;
};

void MoveBy(HWND dlg, int id, int dy, int dh) {
    HWND item = GetDlgItem(dlg, id);
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(HWND_DESKTOP, dlg, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(item, nullptr, r.left, r.top + dy, r.right - r.left, r.bottom - r.top + dh,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A prompt longer than the space for it pushes the field down and the dialog taller.
void FitPrompt(HWND dlg, const std::string& prompt) {
    HWND label = GetDlgItem(dlg, kPromptId);
    RECT area;
    GetClientRect(label, &area);
    HDC dc = GetDC(label);
    RECT need = area;
    {
        win::Selected font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
        DrawTextW(dc, win::Wide(prompt).c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
    ReleaseDC(label, dc);
    const int maxGrow = GetSystemMetrics(SM_CYSCREEN) / 2;
    const int grow = std::min(maxGrow, static_cast<int>(need.bottom - area.bottom));
    if (grow <= 0) return;
    MoveBy(dlg, kPromptId, 0, grow);
    MoveBy(dlg, kFieldId, grow, 0);
    RECT outer;
    GetWindowRect(dlg, &outer);
    SetWindowPos(dlg, nullptr, outer.left, outer.top - grow / 2, outer.right - outer.left,
                 outer.bottom - outer.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK InputProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        auto* st = reinterpret_cast<InputState*>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetWindowTextW(dlg, win::Wide(*st->title).c_str());
        SetDlgItemTextW(dlg, kPromptId, win::Wide(*st->prompt).c_str());
        SetDlgItemTextW(dlg, kFieldId, win::Wide(*st->defaultText).c_str());
        FitPrompt(dlg, *st->prompt);
        HWND field = GetDlgItem(dlg, kFieldId);
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        return FALSE;  // the focus is set
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            auto* st = reinterpret_cast<InputState*>(GetWindowLongPtrW(dlg, DWLP_USER));
            st->answer = win::WindowText(GetDlgItem(dlg, kFieldId));
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wp) == kBrowseId && HIWORD(wp) == BN_CLICKED) {
            auto* st = reinterpret_cast<InputState*>(GetWindowLongPtrW(dlg, DWLP_USER));
            HWND field = GetDlgItem(dlg, kFieldId);
            const std::string picked = (*st->browse)(win::WindowText(field));
            if (!picked.empty()) SetWindowTextW(field, win::Wide(picked).c_str());
            SetFocus(field);
            SendMessageW(field, EM_SETSEL, 0, -1);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(dlg, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

std::optional<std::string> Win32Toolkit::InputBox(const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText,
                                                  const std::function<std::string(const std::string&)>& browse) {
    // Sizes in dialog units of the 8-point dialog font.
    DialogTemplate t(DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     250, 92, L"MS Shell Dlg", 8);
    t.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 180, 56, kPromptId, 0x0082);
    t.Item(ES_AUTOHSCROLL | WS_TABSTOP, 7, 72, 236, 13, kFieldId, 0x0081, L"", WS_EX_CLIENTEDGE);
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 194, 7, 49, 14, IDOK, 0x0080, L"OK");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 194, 25, 49, 14, IDCANCEL, 0x0080, L"Cancel");
    if (browse) t.Item(BS_PUSHBUTTON | WS_TABSTOP, 194, 43, 49, 14, kBrowseId, 0x0080, L"&Browse...");

    // The active form owns the box; every other form is disabled too, so the
    // box is modal to the whole program as a message box is.
    HWND owner = GetActiveWindow();
    if (!WindowOfHwnd(owner)) owner = nullptr;
    std::vector<HWND> disabled;
    for (const auto& w : windows_)
        if (w && w->hwnd && w->hwnd != owner && IsWindowEnabled(w->hwnd)) {
            EnableWindow(w->hwnd, FALSE);
            disabled.push_back(w->hwnd);
        }

    const std::string& shownTitle = title.empty() ? programTitle_ : title;
    InputState st{&prompt, &shownTitle, &defaultText, &browse, {}};
    const INT_PTR r = DialogBoxIndirectParamW(instance_, t.get(), owner, &InputProc, reinterpret_cast<LPARAM>(&st));
    for (HWND h : disabled) EnableWindow(h, TRUE);
    if (r != IDOK) return std::nullopt;
    return st.answer;
}

}  // namespace lorv
