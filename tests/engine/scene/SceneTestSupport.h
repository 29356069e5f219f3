/*
 * Lets scene tests check the order of engine callbacks by writing them to one shared journal.
 * Probe components add a "label:Callback" line for the callbacks they note, tests may push lines
 * of their own in between, and the lookup helpers read the result. The SceneTest fixture clears
 * the journal and resets the frame loop around each test, so a test starts with no earlier lines
 * and moves time itself through Frame or Frames.
 */
#pragma once

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace SceneTests {

// What the probes saw, in order: "label:Callback".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Keeps journal order and matches the end of a line, so ":Start" gives the Start lines of all
// probes. The size check comes first because line.size() - suffix.size() would wrap around for a
// line shorter than the suffix.
inline std::vector<std::string> JournalOf(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& line : Journal()) {
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    }
    return out;
}

// Gives the place of the first match, so a repeated line is judged by its earliest entry. An
// absent line gives -1, which would pass a plain "comes before" comparison.
inline int IndexOf(const std::string& line) {
    auto found = std::find(Journal().begin(), Journal().end(), line);
    return found == Journal().end() ? -1 : static_cast<int>(found - Journal().begin());
}

inline int CountOf(const std::string& line) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
}

// Notes every callback; per-frame ones only when asked.
class Probe : public Engine::Behaviour {
public:
    explicit Probe(std::string label = "probe", bool perFrame = true) : label_(std::move(label)), perFrame_(perFrame) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Counted even when perFrame_ is false, so a quiet probe can still tell how many updates
        // it got.
        ++updates;
        if (perFrame_) Note("Update");
    }
    void LateUpdate() override {
        if (perFrame_) Note("LateUpdate");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (perFrame_) Note("FixedUpdate");
    }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    const std::string& Label() const { return label_; }
    int updates = 0;
    int fixedUpdates = 0;

private:
    void Note(const char* what) { Journal().push_back(label_ + ":" + what); }
    std::string label_;
    bool perFrame_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Application::ResetForTests();
        log = Engine::Log::CaptureForTests();
        Journal().clear();
    }
    void TearDown() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Log::ResetForTests();
        Journal().clear();
    }

    static void Frame(double deltaTime = 0.1) { Engine::FrameLoop::Step(deltaTime); }
    static void Frames(int count, double deltaTime = 0.1) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(deltaTime);
    }
    // The name serves as object name and journal label alike. Per-frame lines are off here, though
    // Probe's own default has them on.
    static Engine::Ref<Probe> MakeProbe(const std::string& name, bool perFrame = false) {
        return Engine::GameObject::Create(name)->AddComponent<Probe>(name, perFrame);
    }

    std::shared_ptr<Engine::CaptureLogSink> log;
};

} // namespace SceneTests
