/*
 * Starts the burst only when the animator and both ends exist.
 */
#include "game/visuals/TestMagneticMoney.h"

void TestMagneticMoney::Animate() {
    if (collectedMoneyAnimator && start && end) collectedMoneyAnimator->Animate(start->Position(), *end, count);
}
