#pragma once

#include "platform/android/JavaStandIn.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Android {

// Our stand-in for the engine's bridge to the Java side of an Android build. Java classes are stand-ins of ours
// registered under their class names (plug-ins register from the composition root, tests register their own).
// Three classes are always there: the engine's player class, whose static field "currentActivity" holds the one
// activity of the run, the activity's class, and the vibrator service's class. The activity's "getSystemService"
// with "vibrator" gives the one vibrator of the run (other services: null), whose "vibrate" takes a duration in
// milliseconds (long) or a pattern (long[]) with a repeat index (int) and returns nothing. The activity also takes
// "runOnUiThread" with a runnable: the stand-in's UI thread is the main thread, so the runnable runs at once. Every
// class handle and object made, every static field read and every call is recorded, in order, with its arguments.
// Main thread only.
class JavaBridge {
public:
    static constexpr std::string_view kPlayerClass = "com.jewelworkshop.engine.PlayerActivity";
    static constexpr std::string_view kActivityClass = "android.app.Activity";
    static constexpr std::string_view kCurrentActivityField = "currentActivity";
    static constexpr std::string_view kVibratorClass = "android.os.Vibrator";
    static constexpr std::string_view kVibratorService = "vibrator";

    // Registering a name again replaces its stand-in (objects already made keep theirs).
    static void RegisterClass(std::string className, JavaClassStandIn standIn);
    // A plug-in class of T objects built with no constructor arguments (others throw JavaException).
    template <class T>
    static void RegisterPlugin(std::string_view className) {
        JavaClassStandIn standIn;
        standIn.construct = [name = std::string(className)](const std::vector<JavaValue>& arguments) {
            RequireNoArguments(name, arguments);
            return std::shared_ptr<JavaStandIn>(std::make_shared<T>());
        };
        RegisterClass(std::string(className), std::move(standIn));
    }
    static bool IsRegistered(std::string_view className);
    // The activity the player class holds.
    static JavaObject CurrentActivity();
    // The vibrator service the activity gives.
    static JavaObject Vibrator();
    // A java.lang.Runnable whose "run" calls `run` (made by the engine: not recorded as an object).
    static JavaObject Runnable(std::function<void()> run);
    // Whether the caller runs inside the activity's "runOnUiThread", as Android's UI calls must.
    static bool OnUiThread();

    // --- the test's script -------------------------------------------------------------------------------------

    // The next call of `method` on an object of `className` throws JavaException(message) instead of reaching
    // the stand-in (once).
    static void FailNextCall(std::string className, std::string method, std::string message);

    struct Record {
        enum class Kind { Class, Object, StaticField, Call, StaticCall };
        Kind kind = Kind::Call;
        std::string className;
        // The object made or called; 0 for class handles and static fields.
        std::uint64_t objectId = 0;
        // The field or method; empty for class handles and objects made.
        std::string member;
        // The constructor's or the method's arguments.
        std::vector<JavaValue> arguments;
    };
    static const std::vector<Record>& Records();
    // How many records of this kind name this class (and this member, when given).
    static std::size_t Count(Record::Kind kind, std::string_view className,
                             std::optional<std::string_view> member = std::nullopt);

    // Only the two built-in classes, a new activity, nothing scripted or recorded.
    static void ResetForTests();

private:
    friend class JavaObject;
    friend class JavaClass;
    struct State;
    static State& GetState();
    // The registered class; throws JavaException("java.lang.ClassNotFoundException: ...") when there is none.
    static const JavaClassStandIn& FindClass(std::string_view className);
    static void Note(Record record);
    static void RequireNoArguments(std::string_view className, const std::vector<JavaValue>& arguments);
    // The scripted failure of this call, if any (taken once).
    static std::optional<std::string> TakeFailure(std::string_view className, std::string_view method);
};

} // namespace Platform::Android
