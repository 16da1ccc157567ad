#include "win32/system_library.h"

#include "win32/resource.h"

namespace lorv::win {

namespace {

// Windows takes DLLs loaded by name from the system folder only.
bool searchRestricted = false;

HMODULE LoadFromSystemFolder(const wchar_t* name) {
    wchar_t path[MAX_PATH + 32];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || lstrlenW(name) > 30) return nullptr;
    path[n] = L'\\';
    lstrcpyW(path + n + 1, name);
    // Without the restriction, what the DLL imports is looked for in its own
    // folder first rather than in the program's.
    return searchRestricted ? LoadLibraryW(path) : LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// What a system DLL, or the code it runs, loads by bare name and Windows does
// not keep among its known DLLs on every version. Once a DLL of that name is
// loaded, a load by bare name takes it, wherever a planted copy lies. That
// covers the systems without SetDefaultDllDirectories, and the loads it does
// not reach: a delay-load helper or a COM server that passes a search path of
// its own. Each is loaded just before the DLL that would ask for it.
struct Companions {
    const wchar_t* dll;
    const wchar_t* loads[6];
};
constexpr Companions kCompanions[] = {
    // Every window: the visual styles, the desktop compositor, and the
    // blending the styles and the common controls draw with.
    {nullptr, {L"uxtheme.dll", L"dwmapi.dll", L"version.dll", L"msimg32.dll"}},
    {L"gdiplus.dll", {L"windowscodecs.dll", L"propsys.dll", L"msimg32.dll"}},
    {L"shell32.dll", {L"propsys.dll", L"shcore.dll", L"windowscodecs.dll"}},
    {L"comdlg32.dll", {L"winspool.drv", L"compstui.dll", L"propsys.dll", L"shcore.dll", L"msimg32.dll"}},
    {L"winmm.dll", {L"msacm32.dll", L"msacm32.drv", L"wdmaud.drv", L"midimap.dll"}},
};

void LoadCompanions(const wchar_t* dll) {
    for (const Companions& c : kCompanions) {
        if ((dll == nullptr) != (c.dll == nullptr) || (dll && lstrcmpiW(dll, c.dll) != 0)) continue;
        for (const wchar_t* name : c.loads)
            if (name) LoadFromSystemFolder(name);
    }
}

}  // namespace

void RestrictDllSearch() {
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    // Looked up: Windows 8 and later have them, 7 and Vista with KB2533623.
    using SetDefault = BOOL(WINAPI*)(DWORD);
    using SetDirectory = BOOL(WINAPI*)(LPCWSTR);
    const auto setDefault = reinterpret_cast<SetDefault>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
    const auto setDirectory = reinterpret_cast<SetDirectory>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDllDirectoryW")));  // XP SP1 and later
    if (setDirectory) setDirectory(L"");  // the current directory out of the search
    searchRestricted = setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    LoadCompanions(nullptr);
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    LoadCompanions(name);
    return LoadFromSystemFolder(name);
}

HMODULE LoadSideBySideGdiPlus() {
    LoadCompanions(L"gdiplus.dll");
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.hModule = GetModuleHandleW(nullptr);
    context.lpResourceName = MAKEINTRESOURCEW(IDR_GDIPLUS_MANIFEST);
    const HANDLE made = CreateActCtxW(&context);
    if (made == INVALID_HANDLE_VALUE) return nullptr;
    HMODULE dll = nullptr;
    ULONG_PTR cookie = 0;
    if (ActivateActCtx(made, &cookie)) {
        dll = LoadLibraryW(L"gdiplus.dll");
        DeactivateActCtx(0, cookie);
    }
    ReleaseActCtx(made);
    return dll;
}

}  // namespace lorv::win
