/*
 * Switches the terminal into raw full-screen mode and back. Open saves the terminal attributes in
 * file-level state, applies raw input and installs the exit, terminate and signal hooks. Close and
 * the exit and crash hooks go through Restore, which restoreNeeded limits to one run per Open. The
 * resize handler just sets a flag, which TakeResized collects later from normal code.
 */
#include "app/terminal/TerminalSession.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace Jewel::App::Terminal {
namespace {

constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[2J\x1b[H";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Kept where the signal handlers can reach them; they only use async-signal-safe calls on them.
termios savedAttributes{};
std::atomic<bool> restoreNeeded{false};
std::atomic<bool> resized{false};
std::terminate_handler previousTerminate = nullptr;

void WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop continues from where it stopped; an
        // error or a zero result drops the rest silently.
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void Restore() {
    // The exchange lets just the first caller through. Later calls are normal: after OnTerminate
    // has restored, abort raises SIGABRT and OnFatalSignal comes here again, and the atexit call
    // follows a Close.
    if (!restoreNeeded.exchange(false)) return;
    WriteAll(kLeave, sizeof kLeave - 1);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedAttributes);
}

void OnResize(int) { resized.store(true); }

// A crash: put the terminal back, then die as the signal would have.
void OnFatalSignal(int signal) {
    Restore();
    // With the default action back in place, raising the signal again ends the process the usual
    // way instead of re-entering this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate() {
    Restore();
    if (previousTerminate) previousTerminate();
    std::abort();
}

} // namespace

bool TerminalSession::Available() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

bool TerminalSession::Open() {
    if (open_ || !Available()) return open_;
    if (::tcgetattr(STDIN_FILENO, &savedAttributes) != 0) return false;
    termios raw = savedAttributes;
    // Keys one at a time without echo; ISIG stays, so Ctrl-C is still an interrupt.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    // With VMIN and VTIME both zero, read returns at once when no input is waiting; the loop in
    // ReadAvailable needs this to end.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    // Set only once raw mode is in effect, so a failed Open leaves Restore nothing to undo.
    restoreNeeded.store(true);
    open_ = true;
    std::atexit(Restore);
    previousTerminate = std::set_terminate(OnTerminate);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, OnFatalSignal);
    std::signal(SIGWINCH, OnResize);
    WriteAll(kEnter, sizeof kEnter - 1);
    return true;
}

void TerminalSession::Close() {
    if (!open_) return;
    open_ = false;
    Restore();
    std::signal(SIGWINCH, SIG_DFL);
}

void TerminalSession::Size(int& columns, int& rows) {
    winsize size{};
    // A successful call can still report zero columns or rows, so that case takes the default size
    // too.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 24;
    }
}

// Reading clears the flag, so several resizes between two calls are reported as one.
bool TerminalSession::TakeResized() { return resized.exchange(false); }

std::string TerminalSession::ReadAvailable() {
    std::string bytes;
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

void TerminalSession::Write(std::string_view bytes) { WriteAll(bytes.data(), bytes.size()); }

} // namespace Jewel::App::Terminal
