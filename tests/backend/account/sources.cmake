target_sources(jewel_backend_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/backend/account/AccountTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/account/FriendshipTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/account/ProfileTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/account/SessionTest.cpp
)
