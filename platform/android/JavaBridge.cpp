/*
 * Keeps an in-memory picture of the Java side: a registry of classes by name, a log of records, a
 * queue of scripted failures, and the one activity with its vibrator. All of that sits in a single
 * static state, and GetState fills in the built-in objects whenever the activity is missing, both
 * at first use and after a reset. Work posted to the UI thread runs at once on the calling thread,
 * with a depth counter marking that it is under way.
 */
#include "platform/android/JavaBridge.h"

#include "platform/android/JavaClass.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Platform::Android {

namespace {

constexpr std::string_view kRunnableClass = "java.lang.Runnable";

// A counter rather than a flag, because a runnable may post another one: the depth goes 1, 2, then
// back to 1, and the outer runnable still counts as on the UI thread.
int uiThreadDepth = 0;

JavaException NoSuchMethod(std::string_view className, const std::string& method) {
    return JavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." + method);
}

// What is asked of it is in the bridge's records.
class VibratorStandIn : public JavaStandIn {
public:
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        // Tests the kind of the argument, not its value, so a duration of 0 is accepted as well.
        const bool duration = arguments.size() == 1 && arguments[0].Get<std::int64_t>();
        const bool pattern = arguments.size() == 2 && arguments[0].Get<std::vector<std::int64_t>>() &&
                             arguments[1].Get<std::int32_t>();
        if (method == "vibrate" && (duration || pattern)) return {};
        throw NoSuchMethod(JavaBridge::kVibratorClass, method);
    }
};

class ActivityStandIn : public JavaStandIn {
public:
    explicit ActivityStandIn(JavaObject vibrator) : vibrator_(std::move(vibrator)) {}
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        if (method == "getSystemService" && arguments.size() == 1 && arguments[0].Get<std::string>()) {
            if (*arguments[0].Get<std::string>() == JavaBridge::kVibratorService) return JavaValue(vibrator_);
            // An unknown service name gives an empty value instead of an exception; only a wrong
            // method or argument list throws.
            return {};
        }
        const JavaObject* runnable = arguments.size() == 1 ? arguments[0].Get<JavaObject>() : nullptr;
        if (method != "runOnUiThread" || !runnable || runnable->ClassName() != kRunnableClass) {
            throw NoSuchMethod(JavaBridge::kActivityClass, method);
        }
        // The runnable finishes before runOnUiThread returns, so its effects are visible to the
        // caller straight away.
        ++uiThreadDepth;
        try {
            runnable->Call("run");
        } catch (...) {
            // Undone on this path too; otherwise OnUiThread would keep answering true after a
            // runnable that threw.
            --uiThreadDepth;
            throw;
        }
        --uiThreadDepth;
        return {};
    }

private:
    JavaObject vibrator_;
};

class RunnableStandIn : public JavaStandIn {
public:
    explicit RunnableStandIn(std::function<void()> run) : run_(std::move(run)) {}
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        if (method != "run" || !arguments.empty()) {
            throw NoSuchMethod(kRunnableClass, method);
        }
        // An empty function is allowed and makes "run" do nothing; calling it unchecked would
        // throw std::bad_function_call.
        if (run_) run_();
        return {};
    }

private:
    std::function<void()> run_;
};

struct ScriptedFailure {
    std::string className;
    std::string method;
    std::string message;
};

} // namespace

struct JavaBridge::State {
    std::map<std::string, JavaClassStandIn, std::less<>> classes;
    std::vector<Record> records;
    std::vector<ScriptedFailure> failures;
    // Made on first use.
    std::optional<JavaObject> activity;
    std::optional<JavaObject> vibrator;
};

JavaBridge::State& JavaBridge::GetState() {
    static State state;
    // The activity doubles as the mark that the built-ins exist, so the vibrator and the three
    // class entries are set up along with it and not checked one by one.
    if (!state.activity) {
        // The engine made the activity and its services before the game ran: not among the game's records.
        state.vibrator = JavaObject::Adopt(std::string(kVibratorClass), std::make_shared<VibratorStandIn>());
        state.activity =
            JavaObject::Adopt(std::string(kActivityClass), std::make_shared<ActivityStandIn>(*state.vibrator));
        // Nothing builds another activity or vibrator.
        state.classes[std::string(kActivityClass)] = JavaClassStandIn{};
        state.classes[std::string(kVibratorClass)] = JavaClassStandIn{};
        JavaClassStandIn player;
        // Holds the same activity that CurrentActivity returns, so code that reads the static
        // field and code that asks the bridge get the same object.
        player.staticFields[std::string(kCurrentActivityField)] = JavaValue(*state.activity);
        state.classes[std::string(kPlayerClass)] = std::move(player);
    }
    return state;
}

void JavaBridge::RegisterClass(std::string className, JavaClassStandIn standIn) {
    // Replaces an earlier entry of that name. The built-in classes are already in the map by now,
    // so they can be replaced as well, until the next reset.
    GetState().classes[std::move(className)] = std::move(standIn);
}

bool JavaBridge::IsRegistered(std::string_view className) {
    const State& state = GetState();
    return state.classes.find(className) != state.classes.end();
}

JavaObject JavaBridge::CurrentActivity() { return *GetState().activity; }
JavaObject JavaBridge::Vibrator() { return *GetState().vibrator; }

JavaObject JavaBridge::Runnable(std::function<void()> run) {
    return JavaObject::Adopt(std::string(kRunnableClass), std::make_shared<RunnableStandIn>(std::move(run)));
}

bool JavaBridge::OnUiThread() { return uiThreadDepth > 0; }

void JavaBridge::FailNextCall(std::string className, std::string method, std::string message) {
    // The class need not be registered yet; the entry waits in the queue until TakeFailure matches
    // it or a reset drops it.
    GetState().failures.push_back({std::move(className), std::move(method), std::move(message)});
}

const std::vector<JavaBridge::Record>& JavaBridge::Records() { return GetState().records; }

std::size_t JavaBridge::Count(Record::Kind kind, std::string_view className, std::optional<std::string_view> member) {
    const auto& records = GetState().records;
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [&](const Record& r) {
        // Without a member, every record of that kind and class counts, whatever its member.
        return r.kind == kind && r.className == className && (!member || r.member == *member);
    }));
}

void JavaBridge::ResetForTests() {
    // Registered classes, records and pending failures all go. The next GetState call makes a new
    // activity and vibrator, so objects fetched earlier are no longer the current ones.
    GetState() = State{};
    uiThreadDepth = 0;
}

// The reference points into the map: it survives the registration of other classes, but not a
// reset.
const JavaClassStandIn& JavaBridge::FindClass(std::string_view className) {
    const State& state = GetState();
    const auto it = state.classes.find(className);
    if (it == state.classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    return it->second;
}

void JavaBridge::RequireNoArguments(std::string_view className, const std::vector<JavaValue>& arguments) {
    if (!arguments.empty()) {
        throw JavaException("java.lang.NoSuchMethodError: " + std::string(className) +
                            " has only a constructor without arguments");
    }
}

void JavaBridge::Note(Record record) {
    GetState().records.push_back(std::move(record));
}

// Each scripted failure works once, and the oldest match goes first: two queued for the same
// method are handed out by two successive calls, in the order they were scripted.
std::optional<std::string> JavaBridge::TakeFailure(std::string_view className, std::string_view method) {
    auto& failures = GetState().failures;
    const auto it = std::find_if(failures.begin(), failures.end(), [&](const ScriptedFailure& f) {
        return f.className == className && f.method == method;
    });
    if (it == failures.end()) return std::nullopt;
    // Moved out before the erase, which destroys the entry that holds it.
    std::string message = std::move(it->message);
    failures.erase(it);
    return message;
}

} // namespace Platform::Android
