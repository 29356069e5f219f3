/*
 * Lets a typed number move money on one wallet. Start names the currency and wires the button; a
 * click hands the field's text to Apply, which parses it, checks its range and then calls Earn or
 * Pay by its sign. Parsing errors travel as exceptions up to Apply, which logs them.
 */
#include "shop/money/WalletModifierComponent.h"

#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/log/DovixLog.h"
#include "shop/money/MoneyController.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace Vorbex::Services::MetaGame::Money::Plexa {

using UI::Orlacon::DovixLog;

namespace {

// A whole number as a person types it: surrounding white space, an optional sign, digits.
std::int64_t ReadTypedNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. Without
    // the check two lines down, "+-5" would then pass as -5.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) throw FormatError();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) throw OverflowError();
    // Parsing stops at the first character that is no digit, so "12a" gives 12 with the end short
    // of the text; comparing the ends refuses it.
    if (error != std::errc() || end != text.data() + text.size()) throw FormatError();
    return value;
}

} // namespace

void WalletModifierComponent::Start() {
    // IAP has no wallet, so its button gets no listener and clicks do nothing.
    if (Currency == Shop::CURRENCY::IAP) {
        DovixLog::Log("Wallet modifiers cannot be setup for IAP");
        return;
    }
    if (CurrencyName) CurrencyName->SetText(Shop::ToString(Currency));
    if (!AddButton) return;
    const Engine::Ref<WalletModifierComponent> self(this);
    AddButton->OnClick().AddListener([self] {
        if (!self || !self->InputField) return;
        self->Apply(self->InputField->GetText());
    });
}

void WalletModifierComponent::Apply(const std::string& typed) const {
    try {
        const std::int64_t value = ReadTypedNumber(typed);
        // The magnitude of the smallest 32-bit number is no 32-bit number.
        const std::int64_t magnitude = value < 0 ? -value : value;
        // This check makes both narrowing casts below lossless.
        if (magnitude > std::numeric_limits<std::int32_t>::max()) throw OverflowError();
        if (value == 0) return;
        // A refused payment changes nothing, so the display stays as it was.
        if (value > 0) {
            MoneyController::Earn(Currency, static_cast<std::int32_t>(value), TransactionSource::NONE);
        } else {
            // Pay refuses negative amounts, so the sign is dropped here: a typed -50 pays 50.
            MoneyController::Pay(Currency, static_cast<std::int32_t>(magnitude), TransactionSource::NONE);
        }
    } catch (const std::exception& e) {
        DovixLog::LogError(e);
    }
}

} // namespace Vorbex::Services::MetaGame::Money::Plexa
