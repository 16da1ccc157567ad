#include "win32/system_library.h"

#include "win32/resource.h"

namespace lorv::win {

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t path[MAX_PATH + 32];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || lstrlenW(name) > 30) return nullptr;
    path[n] = L'\\';
    lstrcpyW(path + n + 1, name);
    return LoadLibraryW(path);
}

HMODULE LoadSideBySideGdiPlus() {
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
