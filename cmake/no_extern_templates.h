// Put before every Windows source by the compiler (-include, CMakeLists.txt).
// libstdc++ declares its prebuilt std::string and std::wstring extern, so one
// use links the library's copy of every member: 35 KB a type. With the
// declarations off, each program instantiates the members it calls and
// --gc-sections drops the rest. The header guards keep this value once set.
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
