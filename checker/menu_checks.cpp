#include "checker/checker_state.h"

#include "menu/launcher_rules.h"
#include "menu/layout.h"
#include "menu/letter_case.h"
#include "menu/logo_image.h"
#include "menu/menu_damage.h"
#include "menu/text_encoding.h"
#include "menu/wave_header.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace lorv::check {
namespace {

// What a caption shows once "&" marks are taken out.
std::string Shown(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        out += caption[i];
    }
    return out;
}

// What an "&" does to a caption that the author may not have meant: one before
// a blank makes the blank the Alt letter and is not shown; one at the end is not
// shown either. Empty when neither.
std::string AmpersandSlip(const std::string& caption) {
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (i + 1 == caption.size()) return "the \"&\" at its end is not shown";
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (caption[i + 1] == ' ' || caption[i + 1] == '\t')
            return "an \"&\" before a blank is not shown, and makes the blank the Alt letter";
    }
    return {};
}

// The bytes of a menu that is UTF-8 but for a few: the line of the first broken
// byte, and the first line whose UTF-8 the code page then spoils. Empty when the
// file is not such a mix.
struct MixedUtf8 {
    int badLine = 0;
    unsigned char badByte = 0;
    int spoiltLine = 0;
};
std::optional<MixedUtf8> FindMixedUtf8(const std::string& bytes) {
    const std::vector<std::string> lines = SplitMenuLines(bytes);
    MixedUtf8 mix;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        for (size_t i = 0; i < line.size();) {
            const size_t n = Utf8CharLength(line, i);
            if (n == 0 && mix.badLine == 0) {
                mix.badLine = static_cast<int>(l) + 1;
                mix.badByte = static_cast<unsigned char>(line[i]);
            } else if (n > 1 && mix.spoiltLine == 0) {
                mix.spoiltLine = static_cast<int>(l) + 1;
            }
            i += n ? n : 1;
        }
    }
    if (mix.badLine == 0 || mix.spoiltLine == 0) return std::nullopt;
    return mix;
}

}  // namespace

void Checker::CheckMenu(const Menu& menu) {
    const std::string shown = Show(menu.file);
    report_.menus.push_back(shown);
    const MenuRead& read = menu.read;
    const bool ends = menu.startUp;
    switch (read.state) {
    case MenuRead::State::Missing:
    case MenuRead::State::Unreadable: {
        if (menu.readFailed) return;
        std::string head;
        std::uint64_t size = 0;
        const bool sized = files_.ReadHead(read.path, 0, head, size);
        if (RulesFailedToRead()) return;
        if (sized && size > kMenuFileLimit)
            Add(shown, 0, Severity::Error, "the menu file is " + std::to_string(size >> 20) + " MB: not a menu file",
                ends);
        else
            Unreadable(menu.file, "the launcher's reader could not read it");
        return;
    }
    case MenuRead::State::Refused:
        Add(shown, read.result.line, Severity::Error,
            "more than 20 buttons: the launcher stops with \"" + std::string(kTooManyButtonsMessage) + "\"", ends);
        return;
    case MenuRead::State::Damaged: {
        // The launcher stops at the first; the author mends them all at once.
        std::vector<DamagedLine> damaged = ListDamagedLines(read.text);
        if (damaged.empty())
            damaged.push_back({read.result.line, read.result.damage,
                               DescribeMenuDamage(read.result.damage, read.result.line, read.result.linesRead)});
        for (const DamagedLine& d : damaged)
            Add(shown, d.line, Severity::Error, "the menu file is damaged. " + d.words, ends);
        return;
    }
    case MenuRead::State::Read: break;
    }
    CheckMixedUtf8(menu, shown);
    if (!menu.readFailed) CheckLogo(menu, shown);
    checking_ = menu.file;
    CheckButtons(shown, read.text, read.result.menu);
    CheckWayBack(menu, shown);
}

// lorvread.txt asks for a button back in every sub-menu: without one, the end
// user who went in can only close the menu.
void Checker::CheckWayBack(const Menu& menu, const std::string& shown) {
    if (menu.startUp || menu.openedBy.empty()) return;
    const std::string back = menu.openedBy.back();
    for (const MenuButton& b : menu.read.result.menu.file.buttons)
        if (ResolveLink(b.link, programDirectory_).kind == LinkKind::SubMenu && Lower(b.link) == Lower(back)) return;
    Add(shown, 0, Severity::Warning,
        "no button leads back to " + Quoted(back) + ", which opens this menu: the end user can only close the "
        "menu here; give it a button that links to " + Quoted(back));
}

void Checker::CheckMixedUtf8(const Menu& menu, const std::string& shown) {
    std::string bytes;
    std::uint64_t size = 0;
    const bool read = files_.ReadHead(menu.read.path, kMenuFileLimit, bytes, size);
    if (RulesFailedToRead() || !read) return;
    const DecodedText decoded = DecodeText(bytes, *request_.ansi);
    if (decoded.encoding == TextEncoding::Utf8Bom) {
        // Marked as UTF-8: each broken byte shows as the replacement character.
        const auto mix = FindMixedUtf8(bytes);
        if (!mix) return;
        Add(shown, mix->badLine, Severity::Warning,
            "line " + std::to_string(mix->badLine) + " holds the byte " + Hex(mix->badByte) +
                ", which is not UTF-8 though the file is marked as UTF-8: the launcher and the editor show " +
                Quoted(SplitMenuLines(decoded.text)[mix->badLine - 1]) + ". Save the file as UTF-8 throughout");
        return;
    }
    if (decoded.encoding != TextEncoding::Ansi) return;
    const auto mix = FindMixedUtf8(bytes);
    if (!mix) return;
    const std::string spoilt = SplitMenuLines(bytes)[mix->spoiltLine - 1];
    Add(shown, mix->badLine, Severity::Warning,
        "line " + std::to_string(mix->badLine) + " holds the byte " + Hex(mix->badByte) +
            ", which is not UTF-8, though the file's other accented text is: the launcher and the editor then "
            "read the whole file in the ANSI code page, and line " + std::to_string(mix->spoiltLine) + " shows " +
            Quoted(request_.ansi->ToUtf8(spoilt)) + " instead of " + Quoted(spoilt) +
            ". Save the file as UTF-8 throughout");
}

void Checker::CheckLogo(const Menu& menu, const std::string& shown) {
    const LauncherMenu& m = menu.read.result.menu;
    const std::string& logo = m.file.logo;
    const bool ends = menu.startUp;
    const std::string say = menu.startUp ? "the launcher stops with \"" + LogoMissingMessage(logo) + "\""
                                         : "the launcher keeps the previous picture and says the logo is missing";
    if (menu.logo.Shown()) {
        // At start-up only a bare name is also looked for beside the launcher.
        if (menu.startUp && HasDirectory(logo))
            Add(shown, 2, Severity::Warning,
                "the logo " + Quoted(logo) + " names a folder, so the launcher looks for it from its current "
                "directory only, which is its own folder only when it was started from there: put the logo "
                "beside lorvane.exe");
        if (menu.logo.image.picture.warning != PictureNote::None)
            Add(shown, 2, Severity::Warning,
                "the logo " + Quoted(logo) + " shows, but " + PictureNoteText(menu.logo.image.picture.warning) +
                    "; another program may refuse the picture");
        CheckSharperTwin(shown, menu);
        CheckWindowSize(shown, m, menu.logo.image.width, menu.logo.image.height);
        return;
    }
    if (StartsWithDrive(logo)) {
        Add(shown, 2, Severity::Error,
            "the logo " + Quoted(logo) + " names drive " + logo.substr(0, 2) + ", not the folder" +
                (menu.startUp ? ", so it shows only on a machine set up so; elsewhere " : ": ") + say,
            ends);
        return;
    }
    if (!menu.logo.anyFile) {
        Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " is not in the folder: " + say, ends);
        return;
    }
    Add(shown, 2, Severity::Error, "the logo " + Quoted(logo) + " " + DescribeLogoFault(menu.logo.image) + ": " + say,
        ends);
}

// The copy for displays above 100 % is used only when it is exactly twice the
// logo's size; otherwise such displays show the logo scaled up, softly.
void Checker::CheckSharperTwin(const std::string& shown, const Menu& menu) {
    const SharperTwin twin = FindSharperTwin(files_, menu.logo);
    if (RulesFailedToRead()) return;
    const std::string twinName = SharperTwinName(menu.read.result.menu.file.logo);
    const std::string name = Quoted(twinName);
    // Only the name the logo's own gives is looked for: "logo@2x.png" beside
    // "logo.bmp" is never read.
    const std::size_t stem = twin.path.rfind("@2x") + 3, nameStem = twinName.rfind("@2x") + 3;
    for (const char* other : {".bmp", ".png", ".jpg", ".jpeg", ".gif"}) {
        const std::string path = twin.path.substr(0, stem) + other;
        if (Lower(path) != Lower(twin.path) && FilePresent(files_, path))
            Add(shown, 2, Severity::Note,
                Quoted(twinName.substr(0, nameStem) + other) + " is not used: the logo's sharper copy is " + name +
                    ", of the logo's own kind");
    }
    if (!twin.present) return;
    const std::string instead = ": displays above 100 % show the logo scaled up instead";
    const LogoImage& logo = menu.logo.image;
    if (!twin.read) {
        Add(shown, 2, Severity::Warning, "the logo's sharper copy " + name + " cannot be read" + instead);
    } else if (!twin.image.Shown()) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + name + " " + DescribeLogoFault(twin.image) + instead);
    } else if (!IsSharperTwin(logo, twin.image)) {
        Add(shown, 2, Severity::Warning,
            "the logo's sharper copy " + name + " is " + std::to_string(twin.image.width) + " x " +
                std::to_string(twin.image.height) + " pixels, not twice the logo's " + std::to_string(logo.width) +
                " x " + std::to_string(logo.height) + instead);
    }
}

void Checker::CheckWindowSize(const std::string& shown, const LauncherMenu& m, long long logoWidth,
                              long long logoHeight) {
    const WindowFit fit = FitOnSmallestScreen(m, logoWidth, logoHeight);
    if (!fit.fits)
        Add(shown, 0, Severity::Warning,
            "the window is " + std::to_string(fit.width) + " x " + std::to_string(fit.height) +
                " pixels and does not fit a 1024 x 768 screen");
}

void Checker::CheckButtons(const std::string& shown, std::string_view text, const LauncherMenu& m) {
    const std::vector<MenuButton>& buttons = m.file.buttons;
    std::map<std::string, int> mnemonics;  // letter -> first button with it
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int button = static_cast<int>(i) + 1;
        const int captionLine = LineOf(static_cast<int>(i), ButtonLine::Caption);
        const MenuButton& b = buttons[i];
        if (Shown(b.caption).find_first_not_of(" \t") == std::string::npos) {
            Add(shown, captionLine, Severity::Warning, "button " + std::to_string(button) + " shows no caption");
        } else if (const std::string slip = AmpersandSlip(b.caption); !slip.empty()) {
            Add(shown, captionLine, Severity::Warning,
                "button " + std::to_string(button) + "'s caption " + Quoted(b.caption) + " shows as " +
                    Quoted(Shown(b.caption)) + ": " + slip + "; write \"&&\" to show one \"&\"");
        }
        const std::string letter = AltLetter(b.caption);
        if (!letter.empty()) {
            const auto [first, added] = mnemonics.emplace(letter, button);
            if (!added)
                Add(shown, captionLine, Severity::Warning,
                    "buttons " + std::to_string(first->second) + " and " + std::to_string(button) +
                        " share the Alt letter " + Quoted(letter) + ": Alt+" + letter +
                        " then moves between them instead of pressing one");
        }
        CheckLink(shown, LineOf(static_cast<int>(i), ButtonLine::Link), button, b.link);
    }
    // The launcher's list ends at the first empty caption and reads no further:
    // an author's notes below it, or buttons, harm nothing, but never show.
    if (m.terminated) {
        const int end = EndLineAfter(static_cast<int>(buttons.size()));
        EditorMenu editor;
        ReadEditorMenu(text, editor);
        const bool editorEndsThere = editor.entries == buttons.size();
        MenuLines after(text);
        std::string_view line;
        while (after.Taken() < static_cast<size_t>(end) && after.Next(line)) {
        }
        while (after.Next(line)) {
            if (line.empty()) continue;
            Add(shown, static_cast<int>(after.Taken()), Severity::Warning,
                "line " + std::to_string(after.Taken()) + " comes after the end of the menu (the empty caption "
                "on line " + std::to_string(end) + "): the launcher ignores it and every line after it; " +
                    (editorEndsThere ? "the editor shows no button for them and saves them as they are"
                                     : "the editor reads on, three lines to a button, and shows them as buttons"));
            break;
        }
    }
}

void Checker::CheckSound(const std::string& name, const char* when) {
    const Lookup found = view_.Find(folder_, name);
    if (!Listed(found)) return;
    DiscPath at = folder_;
    at.push_back(name);
    if (found.state != Lookup::State::Found || found.directory) {
        Add(Show(at), 0, Severity::Note, name + " is not in the folder: the system's default sound plays " + when);
        return;
    }
    std::string head;
    std::uint64_t size = 0;
    if (const std::string why = view_.ReadHead(found.path, kSoundHeadLimit, head, size); !why.empty()) {
        Unreadable(found.path, why);
        return;
    }
    const WaveInfo wave = CheckWaveHeader(head, size);
    if (wave.problem != WaveProblem::None)
        Add(Show(found.path), 0, Severity::Warning,
            "the sound " + DescribeWaveProblem(wave) + ": the launcher cannot play it " + when);
}

}  // namespace lorv::check
