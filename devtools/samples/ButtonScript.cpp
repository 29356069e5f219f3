/*
 * Triggers the same event name with ShouldTrigger true or false; the filter in EventTest reads
 * that flag, so only the first message gets logged.
 */
#include "devtools/samples/ButtonScript.h"

#include "devtools/samples/EventTest.h"
#include "foundation/events/EventDispatcher.h"

namespace {
using Vorbex::Services::DevTools::Event::EventDispatcher;
} // namespace

void ButtonScript::TriggerAndShouldShow() {
    EventDispatcher::Trigger(EventTest::kEventName, EventTest::CustomEvent{true, "the message should be shown"});
}

void ButtonScript::TriggerAndShouldNotShow() {
    EventDispatcher::Trigger(EventTest::kEventName, EventTest::CustomEvent{false, "the message should not be shown"});
}
