/*
 * Turns one showing of the rate-us dialog into a promise. InitRateUS creates the pop-up, gives it
 * the store link, subscribes to the shared answer event and returns a pending promise; CallBack
 * then drops the subscription and resolves it. SetAppLink has to come before InitRateUS, which
 * copies the link into the pop-up.
 */
#include "monetization/rating/NativeRateUS.h"

#include "monetization/rating/AndroidRateUsPopUp.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Rating {

NativeRateUS::NativeRateUS(std::string title, std::string message)
    : NativeRateUS(std::move(title), std::move(message), "Rate app", "Later", "No, thanks") {}

NativeRateUS::NativeRateUS(std::string title, std::string message, std::string yes, std::string later,
                           std::string no)
    : title(std::move(title)), message(std::move(message)), yes(std::move(yes)), later(std::move(later)),
      no(std::move(no)) {}

NativeRateUS::~NativeRateUS() = default;

void NativeRateUS::SetAppLink(std::string link) { appLink = std::move(link); }

Engine::Promise<MESSAGE_STATE> NativeRateUS::InitRateUS() {
    const auto popup = AndroidRateUsPopUp::Create(title, message, yes, later, no);
    popup->appLink = appLink;
    // One subscription per request.
    Unsubscribe();
    // The captured shared pointer keeps this request alive until Unsubscribe; shared_from_this
    // throws when no shared_ptr owns the object.
    subscription_ = AndroidRateUsPopUp::onRateUSPopupComplete().Subscribe(
        [self = shared_from_this()](MESSAGE_STATE state) { self->CallBack(state); });
    // Made anew for each call, because CallBack ignores answers once the promise is settled.
    promise = Engine::Promise<MESSAGE_STATE>();
    return promise;
}

void NativeRateUS::CallBack(MESSAGE_STATE state) {
    if (!promise.IsPending()) return;
    // Answered for good: the event lets go of this request.
    Unsubscribe();
    promise.Resolve(state);
}

void NativeRateUS::Unsubscribe() {
    // Token 0 stands for no subscription, so a repeated call does nothing.
    if (subscription_ != 0) AndroidRateUsPopUp::onRateUSPopupComplete().Unsubscribe(subscription_);
    subscription_ = 0;
}

} // namespace Vorbex::Services::MetaGame::Rating
