/*
 * Holds the frame loop's thread id in one atomic, which starts as the first caller's id and is
 * replaced by each MarkCurrent.
 */
#include "engine/core/MainThread.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
} // namespace

void MainThread::MarkCurrent() { MainId().store(std::this_thread::get_id()); }
bool MainThread::IsCurrent() { return MainId().load() == std::this_thread::get_id(); }
std::thread::id MainThread::Id() { return MainId().load(); }

} // namespace Engine
