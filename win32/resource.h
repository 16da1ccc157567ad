#pragma once
// Resource ids shared by the .rc files and the C++.
#define IDI_PROGRAM 1
// The manifest GDI+ is loaded through where the system folder has none (system_library.cpp).
#define IDR_GDIPLUS_MANIFEST 101
