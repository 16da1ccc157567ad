// The menu core per call, natively: the two readers and the writer on a
// 20-button menu, and the layout of 20 buttons. These bound what the programs
// can spend on menu logic; the rest of their start-up is the window system.
#include "menu/layout.h"
#include "menu/menu_file.h"
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

lorv::MenuFile TwentyButtons() {
    lorv::MenuFile m;
    m.caption = "Twenty buttons";
    m.logo = "logo.bmp";
    m.gap = 4;
    m.exitFlag = "1";
    for (int i = 0; i < lorv::kMaxButtons; ++i)
        m.buttons.push_back({"Button &" + std::to_string(i + 1),
                             i % 5 == 0 ? "" : "\\setup\\program" + std::to_string(i) + ".exe",
                             i % 3 == 0 ? "30" : "25"});
    return m;
}

void WriteMenu20(benchmark::State& state) {
    const lorv::MenuFile menu = TwentyButtons();
    for (auto _ : state) benchmark::DoNotOptimize(lorv::WriteMenuFile(menu));
}
BENCHMARK(WriteMenu20);

// From the menu's text to the values, line by line, as the programs do.
void ReadLauncherMenu20(benchmark::State& state) {
    const std::string text = lorv::WriteMenuFile(TwentyButtons());
    for (auto _ : state) {
        const lorv::LauncherReadResult r = lorv::ReadLauncherMenu(text);
        if (r.status != lorv::LauncherReadStatus::Ok || r.menu.file.buttons.size() != 20)
            state.SkipWithError("the launcher's reader did not take the 20-button menu");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(ReadLauncherMenu20);

void ReadEditorMenu20(benchmark::State& state) {
    const std::string text = lorv::WriteMenuFile(TwentyButtons());
    for (auto _ : state) {
        lorv::EditorMenu m;
        lorv::ReadEditorMenu(text, m);
        if (m.count != 20) state.SkipWithError("the editor's reader did not count 20 buttons");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(ReadEditorMenu20);

void LayoutMenuWindow20(benchmark::State& state) {
    lorv::LayoutInput in;
    in.screenWidth = 1024 * 15.0;
    in.screenHeight = 768 * 15.0;
    in.pictureWidth = 204 * 15.0;
    in.pictureHeight = 64 * 15.0;
    in.heights.assign(20, 25);
    in.gap = 4;
    in.frameAllowance = 240;
    for (auto _ : state) benchmark::DoNotOptimize(lorv::LayoutMenuWindow(in));
}
BENCHMARK(LayoutMenuWindow20);

}  // namespace

BENCHMARK_MAIN();
