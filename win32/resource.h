#pragma once
// Resource ids shared by the .rc files and the C++.
#define IDI_PROGRAM 1
