#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <thread>
#include <vector>

// The session logger's test scene: buttons that write lines from the main thread and from short-lived threads,
// a long run of warnings, and raised errors for the engine to log.
class OnlineLoggerTest : public Engine::Behaviour {
public:
    OnlineLoggerTest() = default;
    // A copy starts no threads of its own and writes nothing yet.
    OnlineLoggerTest(const OnlineLoggerTest& other) : Engine::Behaviour(other), anim(other.anim) {}
    ~OnlineLoggerTest() override;

    void OnClickSendLogs();
    // Warnings "LOG WARNING 0" to nb - 1, waiting a frame after each multiple of step.
    Engine::Routine WriteLogs(std::int32_t nb, std::int32_t step);
    void OnClickNullRef();
    void OnClickIndexOutOfRange();
    void OnClickThrowException();
    void OnClickDivideByZero() {}
    void OnClickStackOverflow() {}

    // Waits for the logging threads, so none outlives its component.
    void OnDestroy() override;

    Engine::Ref<Engine::Animator> anim;
    Engine::Coroutine writeLogsRoutine;

private:
    void JoinThreads();

    std::vector<std::thread> threads_;
};
