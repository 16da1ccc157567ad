#pragma once
// What toolkit.h promises, as one GoogleTest suite written once and run on
// every toolkit: natively on the in-memory toolkit, and under Wine on the Win32
// toolkit with real windows and real keystrokes. Where the two disagree the
// Win32 toolkit is right and the in-memory one is mended.
//
// A toolkit joins with a Driver, which acts as the user would and prepares the
// files the tests read, and LORV_TOOLKIT_CONTRACT(Name, ItsDriver).
#include "menu/tab_order.h"
#include "menu/toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lorv::contract {

class Driver {
public:
    virtual ~Driver() = default;
    virtual Toolkit& Tk() = 0;

    // --- The user. Each returns once the toolkit has handled what it did.
    virtual void Click(ControlId c) = 0;                  // a mouse click
    virtual void PressTab(WindowId w, bool shift) = 0;
    virtual void PressEnter(WindowId w) = 0;
    virtual void PressAlt(WindowId w, char letter) = 0;
    virtual void PressMenuKey(WindowId w, MenuKey key) = 0;  // Up, Down, Home, End
    virtual void PressEscape(WindowId w) = 0;
    virtual void RightClick(ControlId c) = 0;             // a right click of the mouse
    virtual void PressContextMenuKey(WindowId w) = 0;     // Shift+F10 on the focused control
    virtual void Type(ControlId box, const std::string& chars) = 0;  // into the focused box
    virtual void Paste(ControlId box, const std::string& text) = 0;  // over the box's whole text
    virtual ControlId Focused() = 0;                      // 0: none of the toolkit's controls

    // A use of the toolkit that is a fault of the program (an id that names no
    // control): the in-memory toolkit throws std::logic_error for the test to
    // see, the Win32 toolkit ends the program.
    virtual void ExpectFault(const std::function<void()>& misuse) = 0;

    // --- Files, in a folder of the test's own.
    virtual std::string Dir() = 0;  // no trailing "\"
    virtual void PutFile(const std::string& path, const std::string& bytes) = 0;
    virtual void PutBitmap(const std::string& path, int widthPx, int heightPx) = 0;
    virtual void PutDirectory(const std::string& path) = 0;
    virtual void MakeReadOnly(const std::string& path) = 0;
};

using DriverFactory = std::function<std::unique_ptr<Driver>()>;

class ToolkitContract : public testing::TestWithParam<DriverFactory> {
protected:
    void SetUp() override { driver = GetParam()(); }
    void TearDown() override { driver.reset(); }

    Toolkit& tk() { return driver->Tk(); }
    // A shown window with a client area of the given twips.
    WindowId ShownWindow(double clientWidth = 6000, double clientHeight = 4500, bool menuKeys = false,
                         WindowEvents events = {});
    ControlId Add(WindowId w, ControlKind kind, const std::string& text, Rect at, ControlEvents events = {},
                  ControlId parent = 0);
    std::string Path(const std::string& name) { return driver->Dir() + "\\" + name; }

    std::unique_ptr<Driver> driver;
};

}  // namespace lorv::contract

// Runs the suite on the toolkit that DriverType drives; the tests are named after it.
#define LORV_TOOLKIT_CONTRACT(Name, DriverType)                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                                         \
        Name, ToolkitContract,                                                                        \
        testing::Values(::lorv::contract::DriverFactory([] { return std::make_unique<DriverType>(); })), \
        [](const auto&) { return std::string(#Name); })
