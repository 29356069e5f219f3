/*
 * Looks up the wallet and the ring book in the scene at each call; without a wallet the book stays
 * untouched too.
 */
#include "game/console/CheatController.h"

#include "engine/scene/Object.h"
#include "game/ringbook/RingbookManager.h"
#include "game/wallet/PlayerWallet.h"

namespace Tirvane {

void CheatController::Execute() {
    const auto wallet = Engine::Object::FindObjectOfType<PlayerWallet>();
    if (!wallet) return;
    wallet->GoMaxLevel();
    if (const auto book = Engine::Object::FindObjectOfType<Ringbook::RingbookManager>()) book->UnlockAll();
}

} // namespace Tirvane
