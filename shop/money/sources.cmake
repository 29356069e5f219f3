target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/money/AmountCurrencyComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/money/CURRENCY_METHODS.cpp
  ${PROJECT_SOURCE_DIR}/shop/money/MoneyController.cpp
  ${PROJECT_SOURCE_DIR}/shop/money/Transaction.cpp
  ${PROJECT_SOURCE_DIR}/shop/money/WalletComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/money/WalletModifierComponent.cpp
)
