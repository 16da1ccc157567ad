#include "checker/report_window.h"

namespace lorv::check {
namespace {

// Design size in pixels: wide enough for most findings on one line.
constexpr double kWidth = 720, kHeight = 420, kMargin = 8, kButtonWidth = 88, kButtonHeight = 26;

// The text box wants CR LF between lines.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

ReportWindow ShowReportWindow(Toolkit& tk, const std::string& report, std::function<void()> onClose,
                              const std::string& caption) {
    const double tx = tk.TwipsPerPixelX(), ty = tk.TwipsPerPixelY();
    ReportWindow r;
    WindowSpec spec;
    spec.caption = caption;
    spec.border = Border::FixedSingle;
    spec.minimizeBox = true;
    spec.clientWidth = kWidth * tx;
    spec.clientHeight = kHeight * ty;
    spec.left = (tk.ScreenWidth() - spec.clientWidth) / 2;
    spec.top = (tk.ScreenHeight() - spec.clientHeight) / 2;
    WindowEvents events;
    events.onCloseBox = onClose;
    r.window = tk.NewWindow(spec, std::move(events));

    ControlSpec text;
    text.kind = ControlKind::TextBox;
    text.text = WithCrLf(report);
    text.multiLine = true;
    text.vScroll = true;
    text.readOnly = true;
    text.at = {kMargin * tx, kMargin * ty, (kWidth - 2 * kMargin) * tx,
               (kHeight - 3 * kMargin - kButtonHeight) * ty};
    r.text = tk.AddControl(r.window, text, {});

    ControlSpec close;
    close.kind = ControlKind::DefaultButton;
    close.text = "Close";
    close.at = {(kWidth - kMargin - kButtonWidth) * tx, (kHeight - kMargin - kButtonHeight) * ty,
                kButtonWidth * tx, kButtonHeight * ty};
    ControlEvents clicked;
    clicked.onClick = std::move(onClose);
    r.close = tk.AddControl(r.window, close, std::move(clicked));

    tk.ShowWindow(r.window, true);
    tk.SetFocus(r.close);
    return r;
}

void SetReportText(Toolkit& tk, const ReportWindow& window, const std::string& report) {
    tk.SetText(window.text, WithCrLf(report));
}

}  // namespace lorv::check
