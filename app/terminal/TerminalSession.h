#pragma once

#include <string>
#include <string_view>

namespace Jewel::App::Terminal {

// The terminal as a full screen: raw keys, the alternate screen and a hidden cursor while it is open, and the
// terminal put back as it was on every way out (Close, normal exit, an interrupt or termination signal, a crash
// signal, std::terminate). One session per process.
class TerminalSession {
public:
    // True when standard input and output are both terminals.
    static bool Available();

    // Enters the full screen; false (nothing changed) when the terminal cannot be set up.
    bool Open();
    // Puts the terminal back; safe to call more than once.
    void Close();
    ~TerminalSession() { Close(); }

    bool IsOpen() const { return open_; }

    // The terminal's size in cells (80 × 24 when it cannot be asked).
    static void Size(int& columns, int& rows);
    // True once after each change of the terminal's size.
    static bool TakeResized();

    // What arrived on standard input since the last call, without waiting.
    std::string ReadAvailable();
    void Write(std::string_view bytes);

private:
    bool open_ = false;
};

} // namespace Jewel::App::Terminal
