target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/account/Account.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/AccountStages.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/DeviceCulture.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/Friendship.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/SelfUser.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/Session.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/SessionRequestSource.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/User.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/UserDataInfos.cpp
  ${PROJECT_SOURCE_DIR}/backend/account/Wallet.cpp
)
