target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/member/MemberController.cpp
  ${PROJECT_SOURCE_DIR}/backend/member/MemberSession.cpp
)
