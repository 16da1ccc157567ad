// The toolkit's contract on the in-memory toolkit.
#include "tests/memory_toolkit/memory_toolkit.h"
#include "tests/contract/toolkit_contract.h"

#include <stdexcept>

namespace lorv::contract {
namespace {

// Lets the shared contract tests act as the user of the in-memory toolkit. Tk() and the simulated
// input reach the same object, so what a test does through one shows through the other.
class MemoryDriver : public Driver {
public:
    // The contract's folder exists before a test puts files in it. Calling the virtual Dir() here
    // runs this class's own version, which needs no member.
    MemoryDriver() { tk_.PutDirectory(Dir()); }
    Toolkit& Tk() override { return tk_; }
    void Click(ControlId c) override { tk_.Click(c); }
    void PressTab(WindowId w, bool shift) override { tk_.PressTab(w, shift); }
    void PressEnter(WindowId w) override { tk_.PressEnter(w); }
    void PressAlt(WindowId w, char letter) override { tk_.PressAlt(w, letter); }
    void PressMenuKey(WindowId w, MenuKey key) override { tk_.PressMenuKey(w, key); }
    void PressEscape(WindowId w) override { tk_.PressEscape(w); }
    void RightClick(ControlId c) override { tk_.RightClick(c); }
    void PressContextMenuKey(WindowId w) override { tk_.PressContextMenuKey(w); }
    void Type(ControlId box, const std::string& chars) override { tk_.Type(box, chars); }
    void Paste(ControlId box, const std::string& text) override { tk_.Paste(box, text); }
    ControlId Focused() override { return tk_.Focused(); }
    // Misuse must throw std::logic_error or a type derived from it; no exception, or another type,
    // fails the test.
    void ExpectFault(const std::function<void()>& misuse) override { EXPECT_THROW(misuse(), std::logic_error); }
    std::string Dir() override { return "C:\\CONTRACT"; }
    void PutFile(const std::string& path, const std::string& bytes) override { tk_.PutFile(path, bytes); }
    void PutBitmap(const std::string& path, int widthPx, int heightPx) override {
        tk_.PutBitmap(path, widthPx, heightPx);
    }
    void PutDirectory(const std::string& path) override { tk_.PutDirectory(path); }
    // The entry must already have been put there, because the result of the lookup is used at
    // once.
    void MakeReadOnly(const std::string& path) override { tk_.FindEntry(path)->readOnly = true; }

private:
    MemoryToolkit tk_;
};

LORV_TOOLKIT_CONTRACT(Memory, MemoryDriver);

}  // namespace
}  // namespace lorv::contract
