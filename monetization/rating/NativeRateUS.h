#pragma once

#include "engine/core/Event.h"
#include "engine/promise/Promise.h"
#include "monetization/rating/MESSAGE_STATE.h"

#include <memory>
#include <string>

namespace Vorbex::Services::MetaGame::Rating {

// One rate-us request: the dialog's texts, the store link the rate button opens, and the answer to come.
// Made with std::make_shared: while it waits, the plug-in's answer event holds it.
class NativeRateUS : public std::enable_shared_from_this<NativeRateUS> {
public:
    // Buttons "Rate app", "Later", "No, thanks".
    NativeRateUS(std::string title, std::string message);
    NativeRateUS(std::string title, std::string message, std::string yes, std::string later, std::string no);
    ~NativeRateUS();
    NativeRateUS(const NativeRateUS&) = delete;
    NativeRateUS& operator=(const NativeRateUS&) = delete;

    void SetAppLink(std::string link);
    // Shows the dialog and gives a new pending promise, settled by the next answer of the plug-in (to this dialog
    // or any other still open: the plug-in's answer names no dialog).
    Engine::Promise<MESSAGE_STATE> InitRateUS();
    // Settles the promise with the answer when it is still pending.
    void CallBack(MESSAGE_STATE state);

    std::string title;
    std::string message;
    std::string yes;
    std::string later;
    std::string no;
    std::string appLink;
    Engine::Promise<MESSAGE_STATE> promise;

private:
    void Unsubscribe();
    Engine::SubscriptionToken subscription_ = 0;
};

} // namespace Vorbex::Services::MetaGame::Rating
