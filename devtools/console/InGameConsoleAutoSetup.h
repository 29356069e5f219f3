#pragma once

// The debug console is for staff testers: once per launch, after the first scene, its open button and frame
// counter are hidden from everybody else.
class InGameConsoleAutoSetup {
public:
    // The start-up hook (after the first scene has loaded). The check is made without a player id, which no
    // staff entry matches, so the console's parts are always hidden here.
    static void SetupIfNeeded();
    // One frame from now: the active "Button Log" object and the first active frame counter's object are
    // deactivated; missing or inactive ones are left alone, nothing is destroyed. Returns at once.
    static void HideAllConsoleRelatedStuff();
};
