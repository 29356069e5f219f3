/*
 * Carries out the player's achievement actions: sending values and claiming the prizes of passed
 * thresholds. An action works on the local catalogue and shop and, beside that, tells the backend
 * by a request nobody waits for, so the caller's promise does not depend on that request. What the
 * backend answers is merged later, except in SetMultipleUserValues, which only logs it. A claim
 * clears the threshold's token and saves the achievement before the prize is granted, so one token
 * pays for one prize.
 */
#include "rewards/achievements/AchievementsController.h"

#include "backend/account/Account.h"
#include "backend/request/RequestHandler.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObjectClass.h"
#include "foundation/log/DovixLog.h"
#include "rewards/achievements/AchievementsCall.h"
#include "shop/controller/ShopController.h"
#include "shop/loader/ShopLoader.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements {

using Libs::JSON::JSONObject;
using Libs::JSON::JSONObjectClass;
using Model::AchievementReward;
using Model::AchievementsCatalogue;
using Shop::CURRENCY;
using Shop::ShopController;
using Shop::ShopLoader;
using Shop::ShopLoaderCall;
using Tools::Extensions::JSONExtensions;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

using AchievementPtr = AchievementsController::AchievementPtr;
using RewardPtr = AchievementsController::RewardPtr;
using RefList = AchievementsController::RefList;
using ValueMap = AchievementsController::ValueMap;
using ThresholdList = Model::Achievement::ThresholdList;
using JSONObjectPtr = std::shared_ptr<JSONObject>;
using ProductList = ShopController::ProductList;

namespace {

ShopLoaderCall PlayerCall(std::string_view route, JSONObjectPtr parameters) {
    // Player requests carry no data key and are pooled; the catalogue's own load has a key and is
    // not.
    return AchievementsCall(std::string(route), std::move(parameters), std::nullopt, false, true);
}

// The map as the backend reads it: one JSON text.
JSONObjectPtr MapForm(const ValueMap& values) {
    auto map = std::make_shared<JSONObject>();
    for (const auto& [id, value] : values) map->Add(id, value);
    auto form = std::make_shared<JSONObject>();
    // Values a = 5 and b = 7 go out as one field, "data", whose text is the object holding both,
    // not as two fields.
    form->Set("data", map->ToString());
    return form;
}

// A request nobody waits for: its failure reaches nobody.
template <class T, class OnAnswer>
void SendUnawaited(ShopLoaderCall call, OnAnswer onAnswer) {
    ShopLoader::GetOne<T>(std::move(call)).Then(std::move(onAnswer), [](const std::exception_ptr&) {});
}

JSONObjectPtr DataOf(const std::shared_ptr<JSONObjectClass>& answer) {
    // A missing answer becomes an empty object, so the readers of the data simply find no keys in
    // it.
    return answer ? answer->Data : std::make_shared<JSONObject>();
}

std::optional<std::int32_t> BackendValue(const JSONObjectPtr& data, const std::string& achievementId) {
    // No value is told apart from a value of 0: nullopt leaves the achievement alone, 0 is
    // applied.
    if (!data->Has("achievements")) return std::nullopt;
    const auto values = data->Get("achievements");
    if (!values->IsObject() || !values->AsObject()->Has(achievementId)) return std::nullopt;
    return values->Get(achievementId)->AsInt();
}

// The backend's value, applied as a set (never an increment).
void ApplyBackendValue(const AchievementPtr& achievement, std::int32_t value) {
    // Local work may already have counted the same step: if 7 became 10 here and the backend
    // answers 10, a set leaves 10 where an increment would give 20.
    achievement->UpdateUserValueAndCheckReward(value, false).Then([](bool) {}, [](const std::exception_ptr&) {});
}

std::optional<std::string> TextAt(const JSONObjectPtr& object, std::string_view key) {
    if (!object->Has(key)) return std::nullopt;
    return object->Get(key)->Value();
}

ProductList ProductsOf(const JSONObjectPtr& data) {
    if (!data->Has("products")) return {};
    // A list that cannot be converted counts as empty, like a missing one.
    return JSONExtensions::ConvertIntoList<Shop::ShopProduct>(data->Get("products")->AsArray()).value_or(ProductList{});
}

void UpdateProducts(const ProductList& products) {
    ShopController::UpdateProducts(products).Then([](const ProductList&) {}, [](const std::exception_ptr&) {});
}

void UpdateUserData(const std::shared_ptr<SelfUser>& user) {
    Account::UpdateUserData(user).Then([](const std::shared_ptr<SelfUser>&) {}, [](const std::exception_ptr&) {});
}

// The answer's profile (only one with entries) and products handed to the account and the shop.
void HandOnProfileAndProducts(const JSONObjectPtr& data, ProductList products) {
    // The profile is fetched first; if that fails, neither the answer's profile nor its products
    // are handed on.
    Account::GetProfile(false, false).Then(
        [data, products = std::move(products)](const std::shared_ptr<SelfUser>&) {
            if (data->Has("profile")) {
                const auto profile = data->Get("profile");
                // An empty profile object is passed over, so it does not replace the user's data
                // with blanks; the products still go on.
                if (profile->IsObject() && profile->Count() > 0)
                    UpdateUserData(JSONExtensions::ConvertInto<SelfUser>(profile->AsObject()));
            }
            UpdateProducts(products);
        },
        [](const std::exception_ptr&) {});
}

// "/achievements/send": the backend's value, and the tokens it issued for the thresholds now passed.
void MergeSendAnswer(const std::string& achievementId, const JSONObjectPtr& data) {
    AchievementsController::GetOne(achievementId, false)
        .Then(
            [achievementId, data](const AchievementPtr& achievement) {
                if (const auto value = BackendValue(data, achievementId)) ApplyBackendValue(achievement, *value);
                if (!data->Has("action_tokens") || !data->Get("action_tokens")->IsArray()) return;
                const auto tokens = data->Get("action_tokens")->AsArray();
                // An entry with "action_id", "action_token" and a "data" object whose "threshold"
                // is 2 registers both texts at threshold index 2. Entries that are not objects are
                // skipped.
                for (int i = 0; i < tokens->Count(); ++i) {
                    const auto entry = tokens->Get(i);
                    if (!entry->IsObject()) continue;
                    const auto token = entry->AsObject();
                    achievement->RegisterActionToken(TextAt(token, "action_id"), TextAt(token, "action_token"),
                                                     token->Get("data")->Get("threshold")->AsInt());
                }
                // Saved once, after the loop, so that the cached achievement carries the tokens a
                // later claim needs.
                achievement->Save(false);
            },
            [](const std::exception_ptr&) {});
}

// "/achievements/claim": the profile and the products as the backend now holds them.
void MergeClaimAnswer(const std::shared_ptr<AchievementReward>& reward) {
    if (!reward) return;
    if (reward->User) UpdateUserData(reward->User);
    // ClaimReward has its own, locally granted product to return; this brings the shop to the
    // backend's state.
    UpdateProducts(reward->Products);
}

// "/achievements/send/claim/multiple": each value set and saved, then the profile and the products.
void MergeSendClaimMultipleAnswer(const ValueMap& achievements, const JSONObjectPtr& data) {
    std::vector<Engine::Promise<void>> merges;
    for (const auto& entry : achievements) {
        // Copied, because the callbacks may run after the loop has moved on.
        const std::string id = entry.first;
        // Each merge swallows its own failure, so one unknown id does not keep the rest, or the
        // profile and products, from being applied.
        merges.push_back(AchievementsController::GetOne(id, false).Then(
            [id, data](const AchievementPtr& achievement) {
                const auto value = BackendValue(data, id);
                if (!value) return;
                ApplyBackendValue(achievement, *value);
                achievement->Save(false);
            },
            [](const std::exception_ptr&) {}));
    }
    auto products = ProductsOf(data);
    Engine::Promise<void>::All(std::move(merges)).Then([data, products = std::move(products)]() {
        HandOnProfileAndProducts(data, products);
    });
}

Engine::Promise<RewardPtr> GrantSequentially(const RefList& prizes) {
    return ShopController::GetCatalogue(false)
        .Then([prizes](const ShopController::CataloguePtr& catalogue) {
            return ShopController::UnlockMultipleShopProductSequential(catalogue, prizes, CURRENCY::NONE, nullptr, 0);
        })
        .Then([](const ProductList& products) {
            // The local profile is read only once the grants are done.
            return std::make_shared<AchievementReward>(products, Account::GetMyLocalProfile());
        });
}

// Spends the passed thresholds' tokens and collects their prizes in order.
RefList TakePrizes(const ThresholdList& passed) {
    RefList prizes;
    for (const auto& threshold : passed) {
        // This clears the token in memory only; both callers save the achievement afterwards, and
        // without that a reload from the cache could bring the token back.
        threshold->ClearActionToken();
        prizes.push_back(threshold->Prize);
    }
    return prizes;
}

std::string NameOf(const Model::Achievement& achievement) { return achievement.Name.value_or(std::string()); }

} // namespace

Engine::Promise<AchievementPtr> AchievementsController::GetOne(const std::string& achievementId, bool forceReset) {
    return AchievementsCatalogue::Get(false, forceReset, false)
        .Then([achievementId, forceReset](const CataloguePtr& catalogue) -> Engine::Promise<AchievementPtr> {
            if (const auto* held = catalogue->Achievements.Find(achievementId); held && *held)
                return Engine::Promise<AchievementPtr>::Resolved(*held);
            // A miss is retried once with a forced load, since the shared catalogue may lack the
            // achievement; the second call has forceReset set and rejects instead of trying again.
            if (!forceReset) return GetOne(achievementId, true);
            return Engine::Promise<AchievementPtr>::Rejected(
                std::runtime_error("Achievement " + achievementId + " not found"));
        });
}

Engine::Promise<bool> AchievementsController::SendUserValue(const std::string& achievementId, std::int32_t userValue,
                                                            bool isIncrement) {
    auto form = std::make_shared<JSONObject>();
    form->Set("key", achievementId);
    form->Add("value", userValue);
    // The backend gets userValue as it was given, together with the flag, not the local total.
    form->Add("increment", std::make_shared<Libs::JSON::JSONBool>(isIncrement));
    SendUnawaited<JSONObjectClass>(PlayerCall(kSendRoute, form),
                                   [achievementId](const std::shared_ptr<JSONObjectClass>& answer) {
                                       MergeSendAnswer(achievementId, DataOf(answer));
                                   });

    // Runs whether or not the request succeeds; the result tells whether the local update passed a
    // threshold, not what the backend thinks.
    return GetOne(achievementId, false).Then([userValue, isIncrement](const AchievementPtr& achievement) {
        return achievement->UpdateUserValueAndCheckReward(userValue, isIncrement).Then([achievement](bool passed) {
            achievement->Save(false);
            return passed;
        });
    });
}

Engine::Promise<bool> AchievementsController::SetMultipleUserValues(const ValueMap& achievementsJson) {
    DovixLog::LogWarning(LogSource::Achievements, std::string(kNotForNow));
    // The answer is only logged; unlike in SendUserValue, no value or token from it is merged.
    DevTools::Request::RequestHandler::Post(std::string(kSendMultipleRoute), MapForm(achievementsJson), true)
        .Then(
            [](const DevTools::Request::RequestHandler::ResponsePtr& response) {
                DovixLog::Log(LogSource::Achievements, response ? response->ToJSON()->ToString() : std::string());
            },
            [](const std::exception_ptr& error) { DovixLog::Log(LogSource::Achievements, error); });

    // Ids are looked up directly instead of through GetOne, so an unknown one is logged and
    // skipped without a forced reload.
    return AchievementsCatalogue::Get(false, false, false).Then([achievementsJson](const CataloguePtr& catalogue) {
        std::vector<Engine::Promise<bool>> updates;
        for (const auto& [id, value] : achievementsJson) {
            const auto* held = catalogue->Achievements.Find(id);
            if (!held || !*held) {
                DovixLog::Log(LogSource::Achievements, std::string(kNotFoundWithKey) + id);
                continue;
            }
            updates.push_back((*held)->UpdateUserValueAndCheckReward(value, false));
        }
        return Engine::Promise<bool>::All(std::move(updates)).Then([catalogue](const std::vector<bool>& passed) {
            // One save for the whole catalogue, after the last update has finished.
            catalogue->Save(false);
            for (const bool any : passed)
                if (any) return true;
            return false;
        });
    });
}

Engine::Promise<RewardPtr> AchievementsController::ClaimReward(const std::string& achievementId,
                                                               CURRENCY compensationCurrency) {
    return GetOne(achievementId, false).Then([compensationCurrency](const AchievementPtr& achievement)
                                                 -> Engine::Promise<RewardPtr> {
        std::shared_ptr<Model::AchievementThreshold> claimable;
        for (const auto& threshold : achievement->Thresholds.value_or(ThresholdList{})) {
            // The first threshold with both texts wins, in list order; the player's value is not
            // compared here, the token alone decides.
            if (threshold->ActionId && threshold->ActionToken) {
                claimable = threshold;
                break;
            }
        }
        if (!claimable) {
            DovixLog::Log(LogSource::Achievements, std::string(kNoRewardAvailable));
            return Engine::Promise<RewardPtr>::Rejected(std::runtime_error(std::string(kNoRewardAvailable)));
        }
        auto form = std::make_shared<JSONObject>();
        // The texts and the prize are copied out before the token is cleared.
        form->Set("action_id", *claimable->ActionId);
        form->Set("action_token", *claimable->ActionToken);
        const auto prize = claimable->Prize;
        claimable->ClearActionToken();
        // Saved before anything is sent or granted. With tokens on the thresholds 10 and 20, the
        // first call takes 10, the second 20, and a third is rejected.
        achievement->Save(false);

        SendUnawaited<AchievementReward>(PlayerCall(kClaimRoute, form), &MergeClaimAnswer);

        // The prize is granted locally without waiting for the claim's answer; MergeClaimAnswer
        // brings in the backend's products when it comes.
        return ShopController::GetCatalogue(false)
            .Then([prize, compensationCurrency](const ShopController::CataloguePtr& catalogue) {
                return catalogue->AddProductQuantity(prize, true, compensationCurrency, false);
            })
            .Then([](const ShopController::ProductPtr& product) {
                return std::make_shared<AchievementReward>(product, Account::GetMyLocalProfile());
            });
    });
}

Engine::Promise<RewardPtr> AchievementsController::SendUserValueAndClaim(const std::string& achievementId,
                                                                         std::int32_t userValue, bool increment,
                                                                         bool claimFromScratch) {
    return GetOne(achievementId, false)
        .Then([achievementId, userValue, increment, claimFromScratch](const AchievementPtr& achievement) {
            return achievement->UpdateUserValueAndGetThresholds(userValue, increment, claimFromScratch)
                .Then([achievementId, achievement](const ThresholdList& passed) -> Engine::Promise<RewardPtr> {
                    // Saved before the check for prizes, so the value is kept even when the call
                    // ends in a rejection.
                    achievement->Save(false);
                    auto form = std::make_shared<JSONObject>();
                    form->Set("key", achievementId);
                    // The value held after the update is sent, so no increment flag is needed: 3
                    // added to 7 goes out as 10.
                    form->Add("value", achievement->UserValue);
                    SendUnawaited<JSONObjectClass>(PlayerCall(kSendClaimRoute, form),
                                                   [](const std::shared_ptr<JSONObjectClass>& answer) {
                                                       const auto data = DataOf(answer);
                                                       HandOnProfileAndProducts(data, ProductsOf(data));
                                                   });
                    if (passed.empty()) {
                        // A rejection here means only that there is no prize to claim; the value
                        // has been stored and sent.
                        return Engine::Promise<RewardPtr>::Rejected(
                            std::runtime_error(std::string(kNoWaitingReward) + NameOf(*achievement)));
                    }
                    const RefList prizes = TakePrizes(passed);
                    // The second save stores the cleared tokens, ahead of the grant.
                    achievement->Save(false);
                    return GrantSequentially(prizes);
                });
        })
        .Then([](const RewardPtr& reward) { return Engine::Promise<RewardPtr>::Resolved(reward); },
              [](const std::exception_ptr& error) {
                  // Failures from the steps above are logged in this one place and passed on
                  // unchanged.
                  DovixLog::Log(LogSource::Achievements, error);
                  return Engine::Promise<RewardPtr>::Rejected(error);
              });
}

Engine::Promise<RewardPtr> AchievementsController::SetUserValueAndClaimMultiple(const ValueMap& achievements) {
    SendUnawaited<JSONObjectClass>(PlayerCall(kSendClaimMultipleRoute, MapForm(achievements)),
                                   [achievements](const std::shared_ptr<JSONObjectClass>& answer) {
                                       MergeSendClaimMultipleAnswer(achievements, DataOf(answer));
                                   });
    // The prizes of all the achievements are gathered first and then granted in one sequence; the
    // backend request runs beside this.
    return GetAchievementPrizesSequential(achievements, nullptr, 0).Then(&GrantSequentially);
}

Engine::Promise<RefList> AchievementsController::GetAchievementPrizesSequential(const ValueMap& achievements,
                                                                                std::shared_ptr<RefList> prizes,
                                                                                std::size_t index) {
    // The first call passes no list; the later steps share this one, so each adds to what came
    // before.
    if (!prizes) prizes = std::make_shared<RefList>();
    // Ends the recursion; an empty map resolves at once with no prizes.
    if (index >= achievements.size()) return Engine::Promise<RefList>::Resolved(*prizes);
    const auto& [id, value] = achievements.At(index);
    // An id that GetOne cannot find rejects the whole chain.
    return GetOne(id, false)
        .Then([value](const AchievementPtr& achievement) {
            // The achievement travels with its thresholds because the next step has to save it.
            return achievement->UpdateUserValueAndGetThresholds(value, false, false)
                .Then([achievement](const ThresholdList& passed) { return std::make_pair(achievement, passed); });
        })
        .Then([achievements, prizes, index](const std::pair<AchievementPtr, ThresholdList>& result) {
            const auto& [achievement, passed] = result;
            achievement->Save(false);
            if (!passed.empty()) {
                for (const auto& prize : TakePrizes(passed)) prizes->push_back(prize);
                achievement->Save(false);
            } else {
                // Having no prize is logged, not treated as a failure, so the chain goes on.
                DovixLog::Log(LogSource::Achievements, std::make_exception_ptr(std::runtime_error(
                                                           std::string(kNoReward) + NameOf(*achievement))));
            }
            // The next achievement starts only when this one is done. If a gives two prizes, b
            // none and c one, the list is a's two, then c's, and it is resolved at index 3.
            return GetAchievementPrizesSequential(achievements, prizes, index + 1);
        });
}

} // namespace Vorbex::Services::MetaGame::Achievements
