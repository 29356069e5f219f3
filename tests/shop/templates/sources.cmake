target_sources(jewel_shop_tests PRIVATE
)
