// The launcher (or, with BENCH_EDITOR, the editor) exactly as its shell in win32/
// builds it, with the toolkit timed per call and the start-up marked, so the
// driver can split the time to the first window into its phases.
#include "bench/stamp.h"
#include "bench/timed_toolkit.h"
#include "win32/win32_toolkit.h"

#ifdef BENCH_EDITOR
#include "editor/editor_app.h"
#else
#include "launcher/launcher_form.h"
#endif

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    BENCH_MARK("entry");
#ifdef BENCH_EDITOR
    lorv::Win32Toolkit tk(instance, "LORVEDIT");
    BENCH_MARK("toolkit");
    bench::TimedToolkit timed(tk);
    lorv::EditorApp app(timed);
    app.Start();
#else
    lorv::Win32Toolkit tk(instance, "LORVANE");
    BENCH_MARK("toolkit");
    bench::TimedToolkit timed(tk);
    lorv::LauncherForm form(timed);
    form.Start();
#endif
    BENCH_MARK("started");
    return tk.RunMessageLoop();
}
